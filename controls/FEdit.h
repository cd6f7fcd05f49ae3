#pragma once
// TFEdit: the one-line edit field that holds every number of the program.
//
// A value v is shown as v / TextDeg with CharText decimals (SetInText), and the
// text reads back as number(text) * TextDeg (GetOutText). The user may type
// anything: nothing is checked on entry, and reading never changes the text.

#include <QLineEdit>

class TFEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(double TextDeg READ textDeg WRITE setTextDeg)
  Q_PROPERTY(double InOutText READ GetOutText WRITE setInOutText)
  Q_PROPERTY(int CharText READ charText WRITE setCharText)

public:
  explicit TFEdit(QWidget* owner = nullptr);

  // Shows x / TextDeg with CharText decimals. TextDeg 0 raises fault::EFloatFault
  // (division by zero; invalid operation when x is 0 too) and leaves the
  // text as it was.
  void SetInText(double x);

  // Sets the whole text as the program sets it: shown from its first
  // character, whatever the field's width, so that a long number is read
  // from its sign and leading digits, not from its tail. (QLineEdit::setText
  // leaves the cursor at the end and scrolls to it.) Typing and editing by
  // the user are untouched.
  void ShowText(const QString& text);

  // The number at the start of the text times TextDeg; 0 when none.
  double GetOutText();

  double textDeg() const { return scale_; }
  void setTextDeg(double scale) { scale_ = scale; }
  int charText() const { return decimals_; }
  // Negative counts are taken as 0.
  void setCharText(int decimals) { decimals_ = decimals < 0 ? 0 : decimals; }
  void setInOutText(double x) { SetInText(x); }

  // The value the last GetOutText parsed, before scaling.
  double LastValueRead() const { return last_value_read_; }

protected:
  // Tab (and a shortcut) into the field selects its whole text, as in any
  // line edit, but keeps the cursor at the start of the selection rather than
  // at its end: a long number stays shown from its sign instead of scrolling
  // to its tail, and typing still replaces the whole text.
  void focusInEvent(QFocusEvent* event) override;

private:
  double last_value_read_ = 0.0;
  double scale_ = 1.0;
  int decimals_ = 0;
};

// The field's entry on the palette of Qt Designer.
struct TPaletteEntry {
  const char* class_name;
  const char* include_file;
  const char* page;
};

// Offers TFEdit to a visual form designer on the palette page "My Component".
// The Designer plugin calls it; the running program never does.
TPaletteEntry Register();
