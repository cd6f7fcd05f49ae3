#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/ButtonPictures.h"
#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindowFiles.h"
#include "app/SecondaryWindows.h"
#include "app/VectorWindow.h"
#include "controls/FEdit.h"
#include "controls/VectorClipboard.h"
#include "conversions/FramePages.h"
#include "fault/FloatFault.h"
#include "platform/Application.h"
#include "platform/SaveDialog.h"
#include "platform/WindowFont.h"

#include <QPalette>
#include <QShowEvent>

#include <array>

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

// Pixel sizes of the title fonts.
constexpr int kPanelTitlePixelSize = 18;
constexpr int kMatrixTitlePixelSize = 17;

// Button pictures: 16 x 16, the exit button's 18 x 18.
constexpr int kPicturePixels = 16;
constexpr int kExitPicturePixels = 18;

void SetPicture(QAbstractButton* button, TButtonPicture picture, int pixels = kPicturePixels) {
  button->setIcon(ButtonPicture(picture, pixels));
  button->setIconSize(QSize(pixels, pixels));
}

// Fills the vector window with the fields' texts exactly as they stand (no
// parsing, no reformatting), one per line, under the frame's caption.
void ShowVectorWindow(const QString& caption, const TVectorFields& fields) {
  TOKBottomDlg* window = VectorWindow();
  window->show();
  window->raise();
  window->activateWindow();
  window->setWindowTitle(caption);
  window->Memo1->clear();
  for (TFEdit* field : fields) window->Memo1->appendPlainText(field->text());
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  // The font first, so that the controls are made and laid out in it once.
  setFont(FormFont());
  {
    // Every line edit lays out its empty text once in the application's
    // font while it is being made, before it takes the form's; with the
    // form's font as the application's for that moment, no face of another
    // family is loaded at start-up. Other windows keep the application's.
    const TApplicationFontScope form_font(FormFont());
    setupUi(this);
  }

  for (QLabel* title : {Label8, Label1, Label2}) title->setFont(TitleFont(kPanelTitlePixelSize));
  Label27->setFont(TitleFont(kMatrixTitlePixelSize));
  TabSheet3->setFont(FormFont());
  Label61->setFont(FormFont());
  QPalette warning = Label61->palette();
  warning.setColor(QPalette::WindowText, Qt::red);
  Label61->setPalette(warning);

  for (QAbstractButton* convert : {Transfer1Btn, Transfer2Btn, Transfer3Btn, Transfer4Btn, Transfer5Btn,
                                   Transfer6Btn, Transfer7Btn, Transfer8Btn})
    SetPicture(convert, TButtonPicture::Convert);
  Transfer2Btn->setLayoutDirection(Qt::RightToLeft);  // its picture stands right of the caption
  for (QAbstractButton* run : {BtnOrbRun, DateRunBtn, BtnRunPN}) SetPicture(run, TButtonPicture::Run);
  for (QAbstractButton* show : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
    SetPicture(show, TButtonPicture::ShowVector);
  SetPicture(BtnFormClose, TButtonPicture::Exit, kExitPicturePixels);
  SetPicture(BtnOProg, TButtonPicture::About);
  SetPicture(BitBtn5, TButtonPicture::Save);

  // Each state vector pastes and copies whole.
  for (const TVectorGroup& group : kVectorGroups) new TVectorClipboard(FieldsOf(*this, group), this);

  ConnectShellHandlers();
  ConnectMatrixHandlers();
  ConnectOrbitHandlers();
  ConnectFrameHandlers();
  ConnectFileHandlers();
  ConnectTableHandlers();
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  RunHandler([this] { FormShow(this); });
}

void TForm1::OnClick(QAbstractButton* button, void (TForm1::*handler)(QObject*)) {
  connect(button, &QAbstractButton::clicked, this, Guarded(this, handler, button));
}

void TForm1::OnToggle(QAbstractButton* box, void (TForm1::*handler)(QObject*)) {
  connect(box, &QAbstractButton::toggled, this, Guarded(this, handler, box));
}

void TForm1::ConnectShellHandlers() {
  OnClick(DateRunBtn, &TForm1::DateRunBtnClick);
  OnClick(BitBtn1, &TForm1::BitBtn1Click);
  OnClick(BitBtn2, &TForm1::BitBtn2Click);
  OnClick(BitBtn3, &TForm1::BitBtn3Click);
  OnClick(BitBtn4, &TForm1::BitBtn4Click);
  OnClick(BtnOProg, &TForm1::BtnOProgClick);
  OnClick(BtnFormClose, &TForm1::BtnFormCloseClick);
}

matem::TCalendarTime TForm1::ReadDate() {
  const TFields<6> f = FieldsOf(*this, kDateFields);
  matem::TCalendarTime date;
  date.year = ReadField(f[0]);
  date.month = ReadField(f[1]);
  date.day = ReadField(f[2]);
  date.hour = ReadField(f[3]);
  date.minute = ReadField(f[4]);
  date.second = ReadField(f[5]);
  return date;
}

// The Julian date at 0h UT of the date and the epoch time in Julian
// centuries; the time of day enters neither.
void TForm1::DateRunBtnClick(QObject*) {
  const conversions::TJulianDate day = conversions::JulianDateOfDay(ReadDate());
  WriteField(FEdit_JD, day.jd);
  WriteField(FEdit_Tstar, day.T);
}

// The About window, modeless; brought to the front when already shown.
void TForm1::BtnOProgClick(QObject*) {
  TForm2* window = AboutWindow();
  window->show();
  window->raise();
  window->activateWindow();
}

void TForm1::BitBtn1Click(QObject*) { ShowVectorWindow(QStringLiteral("АСК"), FieldsOf(*this, kAbsoluteVector)); }

void TForm1::BitBtn2Click(QObject*) {
  ShowVectorWindow(QStringLiteral("ГВСК"), FieldsOf(*this, kGreenwichVector));
}

void TForm1::BitBtn3Click(QObject*) { ShowVectorWindow(QStringLiteral("ГИСК"), FieldsOf(*this, kFrozenVector)); }

void TForm1::BitBtn4Click(QObject*) { ShowVectorWindow(QStringLiteral("J2000"), FieldsOf(*this, kJ2000Vector)); }

// The two files, written and read by MainWindowFiles.h.

void TForm1::ConnectFileHandlers() {
  SaveDialogNP = new TSaveDialog(this);
  OnClick(BitBtn5, &TForm1::BitBtn5Click);
}

// Runs once, when the window is first shown, before the user can act.
void TForm1::FormShow(QObject*) { LoadAutosave(this, AutosavePath()); }

// Leaves the program by the exit button: saves, then closes. A value that
// cannot be kept stops here with the window open and the old file intact; a
// file that cannot be written is reported, and the program closes anyway.
void TForm1::BtnFormCloseClick(QObject*) {
  try {
    SaveAutosave(this, AutosavePath());
  } catch (const fault::EFloatFault& fault) {
    throw fault.WithConsequence(fault::EFaultConsequence::AutosaveNotWritten);
  }
  close();
}

// Writes the results report to a file the user names.
void TForm1::BitBtn5Click(QObject*) {
  if (!SaveDialogNP->Execute()) return;
  SaveReport(*this, SaveDialogNP->FileName());
}
