#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/ButtonPictures.h"
#include "app/ElementSetPaste.h"
#include "app/FieldAccess.h"
#include "app/EopSetting.h"
#include "app/FieldGroups.h"
#include "app/IauWindow.h"
#include "app/MainWindowFiles.h"
#include "app/OpmFiles.h"
#include "app/OrbitWindow.h"
#include "app/PastedElementSet.h"
#include "app/SecondaryWindows.h"
#include "app/TableToMainWindow.h"
#include "app/VectorWindow.h"
#include "app/WindowPlacement.h"
#include "controls/FEdit.h"
#include "controls/VectorClipboard.h"
#include "conversions/FramePages.h"
#include "conversions/OrbitPanel.h"
#include "fault/FloatFault.h"
#include "platform/Application.h"
#include "platform/SaveDialog.h"
#include "platform/WindowFont.h"
#include "table/TableWindow.h"

#include <QCheckBox>
#include <QMenu>
#include <QPalette>
#include <QShowEvent>

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

using conversions::TScreenState;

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

  for (QAbstractButton* convert :
       {Transfer1Btn, Transfer2Btn, Transfer3Btn, Transfer4Btn, Transfer5Btn, Transfer6Btn, Transfer7Btn, Transfer8Btn})
    SetPicture(convert, TButtonPicture::Convert);
  Transfer2Btn->setLayoutDirection(Qt::RightToLeft);  // its picture stands right of the caption
  for (QAbstractButton* run : {BtnOrbRun, DateRunBtn, BtnRunPN}) SetPicture(run, TButtonPicture::Run);
  for (QAbstractButton* show : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) SetPicture(show, TButtonPicture::ShowVector);
  SetPicture(BtnFormClose, TButtonPicture::Exit, kExitPicturePixels);
  SetPicture(BtnOProg, TButtonPicture::About);
  SetPicture(BitBtn5, TButtonPicture::Save);

  // Each state vector pastes and copies whole; an element set pasted into
  // any of them fills the date panel and the absolute vector, and is kept
  // until one of those fields changes.
  std::vector<TFEdit*> pasted;
  for (TFEdit* field : FieldsOf(*this, kAbsoluteVector)) pasted.push_back(field);
  for (TFEdit* field : FieldsOf(*this, kDateFields)) pasted.push_back(field);
  PastedSet = new TPastedElementSet(pasted, this);
  // Each also opens and saves an orbit parameter message (OPM).
  constexpr std::array<table::EWindowVector, 4> kWindowVectors{table::EWindowVector::Absolute,
                                                               table::EWindowVector::Greenwich,
                                                               table::EWindowVector::J2000,
                                                               table::EWindowVector::Frozen};
  for (std::size_t k = 0; k < kVectorGroups.size(); ++k) {
    auto* clipboard = new TVectorClipboard(FieldsOf(*this, kVectorGroups[k]), this);
    clipboard->SetOtherPaste([this](std::string_view text) { return PasteElementSet(*this, text); });
    clipboard->SetMoreEntries([this, vector = kWindowVectors[k]](QMenu& menu) { AddOpmEntries(*this, vector, menu); });
  }

  ConnectShellHandlers();
  ConnectMatrixHandlers();
  ConnectOrbitHandlers();
  ConnectFrameHandlers();
  ConnectFileHandlers();
  ConnectTableHandlers();
  ConnectOrbitWindowHandlers();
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

void TForm1::BitBtn2Click(QObject*) { ShowVectorWindow(QStringLiteral("ГВСК"), FieldsOf(*this, kGreenwichVector)); }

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

// The orbit panel: state vector to elements (Transfer1Btn), elements to
// state vector (Transfer2Btn), the inactive elements alone (BtnOrbRun), and
// the three input-mode pairs of check boxes.
//
// Fields are read and written in a fixed order, each through ReadField and
// WriteField, so that a fault stops the handler with exactly the fields
// written before it changed.
void TForm1::ConnectOrbitHandlers() {
  OnClick(Transfer1Btn, &TForm1::Transfer1BtnClick);
  OnClick(Transfer2Btn, &TForm1::Transfer2BtnClick);
  OnClick(BtnOrbRun, &TForm1::BtnOrbRunClick);
  // toggled, not clicked: a box set from code (the autosave load) must run
  // its handler exactly as a click does, and only when its state changes.
  OnToggle(Check1, &TForm1::Check1Click);
  OnToggle(Check2, &TForm1::Check2Click);
  OnToggle(Check3, &TForm1::Check3Click);
  OnToggle(Check4, &TForm1::Check4Click);
  OnToggle(Check5, &TForm1::Check5Click);
  OnToggle(Check6, &TForm1::Check6Click);
}

void TForm1::Transfer1BtnClick(QObject* /*Sender*/) {
  const double Rz = ReadField(FEdit_Rz);
  const conversions::TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));

  // Every field is written only after the conversion has succeeded.
  const conversions::TScreenElements el = conversions::StateToElements(absolute, Rz);
  WriteField(FEdit_A, el.A);
  WriteField(FEdit_e, el.e);
  WriteField(FEdit_i, el.i);
  WriteField(FEdit_omega, el.omega);
  WriteField(FEdit_niu, el.niu);
  WriteField(FEdit_Eniu, el.Eniu);
  WriteField(FEdit_w, el.w);
  WriteField(FEdit_u, el.u);
  WriteField(FEdit_Ha, el.Ha);
  WriteField(FEdit_Hp, el.Hp);
}

// Pair after pair, each derived field written before the next pair is read,
// so that a fault in a later pair leaves the earlier ones written.
conversions::TCompletedElements TForm1::CompleteElements() {
  const double Rz = ReadField(FEdit_Rz);

  conversions::TSizeAndShape size;
  if (Check1->isChecked()) {
    const double A = ReadField(FEdit_A);
    const double e = ReadField(FEdit_e);
    size = conversions::SizeFromAxis(A, e, Rz);
    WriteField(FEdit_Hp, size.Hp);
    WriteField(FEdit_Ha, size.Ha);
  } else {
    const double Hp = ReadField(FEdit_Hp);
    const double Ha = ReadField(FEdit_Ha);
    size = conversions::SizeFromHeights(Ha, Hp, Rz);
    WriteField(FEdit_A, size.A);
    WriteField(FEdit_e, size.e);
  }

  conversions::TAnomalies anomalies;
  if (Check3->isChecked()) {
    anomalies = conversions::AnomaliesFromTrue(ReadField(FEdit_niu), size.e);
    WriteField(FEdit_Eniu, anomalies.Eniu);
  } else {
    anomalies = conversions::AnomaliesFromEccentric(ReadField(FEdit_Eniu), size.e);
    WriteField(FEdit_niu, anomalies.niu);
  }

  // With the true anomaly typed or just derived.
  conversions::TAnglesFromNode angles;
  if (Check5->isChecked()) {
    angles = conversions::AnglesFromPerigee(ReadField(FEdit_w), anomalies.niu);
    WriteField(FEdit_u, angles.u);
  } else {
    angles = conversions::AnglesFromLatitude(ReadField(FEdit_u), anomalies.niu);
    WriteField(FEdit_w, angles.w);
  }
  return {size.A, size.e, size.Ha, size.Hp, anomalies.niu, anomalies.Eniu, angles.w, angles.u};
}

void TForm1::Transfer2BtnClick(QObject* /*Sender*/) {
  const double i = ReadField(FEdit_i);
  const conversions::TCompletedElements completed = CompleteElements();
  const double omega = ReadField(FEdit_omega);
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), conversions::ElementsToState(completed, i, omega));
}

void TForm1::BtnOrbRunClick(QObject* /*Sender*/) { CompleteElements(); }

namespace {

// The rule of every input-mode pair, for box `x` whose partner is `y`: the
// pair is kept opposite and only the fields of the checked box are enabled.
// Setting `y` runs y's own handler first (toggled fires on a change); that
// one finds `x` already opposite, sets nothing, and applies the same enabled
// states, so the pair ends consistent whichever box was set.
void ApplyPairRule(QCheckBox* x, QCheckBox* y, std::initializer_list<TFEdit*> xFields,
                   std::initializer_list<TFEdit*> yFields) {
  const bool xChecked = x->isChecked();
  y->setChecked(!xChecked);
  for (TFEdit* field : xFields) field->setEnabled(xChecked);
  for (TFEdit* field : yFields) field->setEnabled(!xChecked);
}

}  // namespace

void TForm1::Check1Click(QObject* /*Sender*/) {
  ApplyPairRule(Check1, Check2, {FEdit_A, FEdit_e}, {FEdit_Ha, FEdit_Hp});
}
void TForm1::Check2Click(QObject* /*Sender*/) {
  ApplyPairRule(Check2, Check1, {FEdit_Ha, FEdit_Hp}, {FEdit_A, FEdit_e});
}
void TForm1::Check3Click(QObject* /*Sender*/) { ApplyPairRule(Check3, Check4, {FEdit_niu}, {FEdit_Eniu}); }
void TForm1::Check4Click(QObject* /*Sender*/) { ApplyPairRule(Check4, Check3, {FEdit_Eniu}, {FEdit_niu}); }
void TForm1::Check5Click(QObject* /*Sender*/) { ApplyPairRule(Check5, Check6, {FEdit_w}, {FEdit_u}); }
void TForm1::Check6Click(QObject* /*Sender*/) { ApplyPairRule(Check6, Check5, {FEdit_u}, {FEdit_w}); }

// The frame conversions of the pages "J2000", "ГВСК" and "ГИСК": each
// handler reads its fields, calls conversions/ and writes its fields, in
// that order.

void TForm1::ConnectFrameHandlers() {
  OnClick(Transfer3Btn, &TForm1::Transfer3BtnClick);
  OnClick(Transfer4Btn, &TForm1::Transfer4BtnClick);
  OnClick(Transfer5Btn, &TForm1::Transfer5BtnClick);
  OnClick(Transfer6Btn, &TForm1::Transfer6BtnClick);
  OnClick(Transfer7Btn, &TForm1::Transfer7BtnClick);
  OnClick(Transfer8Btn, &TForm1::Transfer8BtnClick);
}

// J2000 to the absolute frame, by the precession-nutation matrix of 0h UT of
// the date.
void TForm1::Transfer3BtnClick(QObject*) {
  const matem::TMatrix pn = conversions::PrecessionNutationOfDay(ReadDate());
  const TScreenState j2000 = ReadScreenState(FieldsOf(*this, kJ2000Vector));
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), conversions::J2000ToAbsolute(pn, j2000));
}

// The absolute frame to J2000.
void TForm1::Transfer4BtnClick(QObject*) {
  const matem::TMatrix pn = conversions::PrecessionNutationOfDay(ReadDate());
  const TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));
  WriteScreenState(FieldsOf(*this, kJ2000Vector), conversions::AbsoluteToJ2000(pn, absolute));
}

// The Greenwich rotating frame to the absolute frame.
void TForm1::Transfer5BtnClick(QObject*) {
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState greenwich = ReadScreenState(FieldsOf(*this, kGreenwichVector));
  const TScreenState absolute = conversions::GreenwichToAbsolute(angle, greenwich);
  WriteSiderealPieces(FieldsOf(*this, kSiderealFields), angle);
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), absolute);
}

// The absolute frame to the Greenwich rotating frame, with latitude,
// longitude and height over the sphere of the Earth-radius field.
void TForm1::Transfer6BtnClick(QObject*) {
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));
  WriteSiderealPieces(FieldsOf(*this, kSiderealFields), angle);
  const conversions::TGreenwichState greenwich = conversions::AbsoluteToGreenwichState(angle, absolute);
  WriteScreenState(FieldsOf(*this, kGreenwichVector), greenwich.shown);
  // From the vector in metres, not from the rounded field texts. A zero
  // position stops here: latitude, longitude and height keep their values.
  const conversions::TScreenPlace place = conversions::PlaceOverSphere(greenwich.positionMetres, ReadField(FEdit_Rz));
  WriteField(FEdit_H, place.height);
  WriteField(FEdit_fi, place.latitude);
  WriteField(FEdit_lamda, place.longitude);
}

// The Greenwich frozen frame to the absolute frame; FEdit_T is the time since
// freezing, the date panel the moment of the state vector.
void TForm1::Transfer7BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState frozen = ReadScreenState(FieldsOf(*this, kFrozenVector));
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), conversions::FrozenToAbsolute(angle, sinceFreezing, frozen));
}

// The absolute frame to the Greenwich frozen frame.
void TForm1::Transfer8BtnClick(QObject*) {
  const double sinceFreezing = ReadField(FEdit_T);
  const matem::TSiderealAngle angle = conversions::SiderealAngleOfDate(ReadDate());
  const TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));
  WriteScreenState(FieldsOf(*this, kFrozenVector), conversions::AbsoluteToFrozen(angle, sinceFreezing, absolute));
}

// The page "Прецессия и Нутация".
void TForm1::ConnectMatrixHandlers() { OnClick(BtnRunPN, &TForm1::BtnRunPNClick); }

// The precession-nutation matrix of 0h UT of the date in the date panel: the
// time of day does not enter it. The nine elements are written column by
// column; the head (the sidereal time) is not shown here, and the Julian
// date and epoch-time fields are left as they are.
void TForm1::BtnRunPNClick(QObject*) {
  const matem::TMatrix m = conversions::PrecessionNutationOfDay(ReadDate());
  const std::array<std::array<double, kMatrixOrder>, kMatrixOrder> rows{
      {{m.a11, m.a12, m.a13}, {m.a21, m.a22, m.a23}, {m.a31, m.a32, m.a33}}};
  const TFields<9> fields = FieldsOf(*this, kMatrixFields);
  for (std::size_t column = 0; column < kMatrixOrder; ++column)
    for (std::size_t row = 0; row < kMatrixOrder; ++row)
      WriteField(fields[row * kMatrixOrder + column], rows[row][column]);
}

// The button «Таблица…»: opens the table window, one for the main window,
// modeless, brought to the front when shown again.
void TForm1::ConnectTableHandlers() {
  BtnTable->setIcon(ButtonPicture(TButtonPicture::Table, kPicturePixels));
  BtnTable->setIconSize(QSize(kPicturePixels, kPicturePixels));
  connect(BtnTable, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BtnTableClick, BtnTable));
  BtnIau->setIcon(ButtonPicture(TButtonPicture::Globe, kPicturePixels));
  BtnIau->setIconSize(QSize(kPicturePixels, kPicturePixels));
  connect(BtnIau, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BtnIauClick, BtnIau));
}

// The button «Системы координат IAU…»: opens the IAU window, one for the main
// window, made when first opened, modeless, brought to the front when shown
// again.
void TForm1::BtnIauClick(QObject*) {
  auto* window = findChild<TIauWindow*>();
  if (!window) {
    window = new TIauWindow(this, this);
    window->adjustSize();  // its size laid out, so that it is centred as it will show
    CentreOver(window, this);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

TEopSetting& TForm1::EarthOrientationSetting() {
  if (!eopSetting_) eopSetting_ = std::make_unique<TEopSetting>();
  return *eopSetting_;
}

void TForm1::SetEarthOrientationSetting(std::unique_ptr<TEopSetting> setting) { eopSetting_ = std::move(setting); }

iau::TEarthOrientation TForm1::IauEarthOrientation() {
  if (auto* window = findChild<TIauWindow*>()) return window->EarthOrientation();
  return EarthOrientationSetting().Data();
}

// Each press takes the Earth radius, the input modes, the date and the time
// since freezing from this window's fields anew.
void TForm1::BtnTableClick(QObject*) {
  auto* window = findChild<TTableWindow*>();
  if (!window) {
    window = new TTableWindow(table::MainWindowLink(this), this);
    CentreOver(window, this);
  }
  window->TakeMainWindowSettings();
  window->show();
  window->raise();
  window->activateWindow();
}

// The button «Орбита…»: the orbit window, one for the main window, made on
// the first press; it follows the fields by itself from then on.
void TForm1::ConnectOrbitWindowHandlers() {
  SetPicture(BtnOrbit, TButtonPicture::Orbit);
  OnClick(BtnOrbit, &TForm1::BtnOrbitClick);
}

void TForm1::BtnOrbitClick(QObject*) {
  auto* window = findChild<TOrbitWindow*>();
  if (!window) {
    window = new TOrbitWindow(this);
    CentreOver(window, this);
  }
  window->show();
  window->raise();
  window->activateWindow();
}
