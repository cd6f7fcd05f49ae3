#pragma once
// The main window's two files: the autosave file, which carries the fields
// and input modes from one run to the next, and the results report.
//
// The autosave file lies in the folder that was current when the program
// started, whatever folder the program's current directory is later: it is
// read when the main window is first shown and written by the exit button.

#include <QString>

class TForm1;

// The autosave file's name in the start-up folder.
inline constexpr char kAutosaveFileName[] = "autosave.prj";

// The autosave file's absolute path. The start-up folder is taken from the
// current directory at the first call (the main window's show handler makes
// it before any dialog can run), or from SetStartFolder.
QString AutosavePath();

// Sets the start-up folder and returns the previous one (empty before the
// first AutosavePath). Tests use it to keep their files apart.
QString SetStartFolder(const QString& folder);

// Writes the autosave file `file_name` from `form`'s fields and check boxes.
// Every value is taken and checked first: a field value that cannot be kept
// (beyond the double range, or a date value with no 32-bit integer) raises
// fault::EFloatFault naming the field, and the file is not touched. Then the file
// is replaced whole or not at all; when that fails, a message gives the path
// and the reason.
void SaveAutosave(TForm1* form, const QString& file_name);

// Sets `form`'s fields and check boxes from the autosave file `file_name`,
// line by line; the boxes Check1 to Check6 in that order, each through its
// handler. A field or box whose value cannot be read keeps its current
// state. A missing or unreadable file changes nothing and says nothing.
void LoadAutosave(TForm1* form, const QString& file_name);

// Writes the results report `file_name` from `form`'s four state vectors and
// the matrix. Every value is taken and checked first: one that cannot be
// kept raises fault::EFloatFault naming the field, and the file is not
// touched. Then the file is replaced whole or not at all; when that fails, a
// message gives the path and the reason.
void SaveReport(const TForm1& form, const QString& file_name);
