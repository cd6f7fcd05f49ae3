#pragma once
// «Открыть OPM…» and «Сохранить как OPM…» of the state vectors' context
// menu: an orbit parameter message into the vector of the frame it names
// (EME2000 into «J2000», TOD into «АСК») with its epoch in the date panel
// (UTC), and a vector («J2000» or «АСК») with the date panel's date out as
// one, KVN, or XML when the name ends in ".xml". The message is read and
// made without Qt (tablecore/OpmVector.h); here the fields are read and
// written, the file chosen and replaced whole, and a refusal shown.

#include "tablecore/OpmVector.h"

#include <QString>

class QMenu;
class TForm1;

// Adds the two entries to the context menu of the vector `vector`.
void AddOpmEntries(TForm1& form, table::EWindowVector vector, QMenu& menu);

// Asks for a file and opens it; OpenOpmFile opens `path`. False, with the
// reason shown and no field changed, when the message is not taken.
void OpenOpm(TForm1& form);
bool OpenOpmFile(TForm1& form, const QString& path);

// Asks for a file name and saves the vector; SaveOpmTo saves to `path`.
void SaveOpm(TForm1& form, table::EWindowVector vector);
bool SaveOpmTo(TForm1& form, table::EWindowVector vector, const QString& path);
