#pragma once
// The About window (Form2) and the vector window (OKBottomDlg) are made the
// first time a handler needs them, not at start-up: most sessions never open
// them, and making them costs start-up time and memory. Until then their
// globals are null, unless a caller made and set them itself (the tests do).

class TForm2;
class TOKBottomDlg;

// Form2, made on the first call.
TForm2* AboutWindow();

// OKBottomDlg, made on the first call.
TOKBottomDlg* VectorWindow();

// Deletes the windows that the two calls above made and clears their
// globals: at exit, while the application object still exists.
void DeleteSecondaryWindows();
