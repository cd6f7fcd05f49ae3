#pragma once
// TIauWindow, «Системы координат IAU»: the main window's date (as UTC) and
// its J2000 or АСК vector in the IAU frames GCRS, ITRS and TEME, the ITRS
// position as WGS 84 latitude, longitude and height, and how far the
// program's Greenwich rotating frame (ГВСК) lies from the ITRS there.
//
// Every vector of the window is editable: its «Перевод» converts it to the
// others and writes the J2000 vector back into the main window (and the АСК
// vector too when the window takes the АСК vector). So is the place: its
// «Перевод» (or Enter in one of its fields) makes the ITRS position of it,
// with the ITRS velocity as it stands, and then the others as the ITRS
// column's «Перевод» does. The numbers are
// orbconv-batch's, digit for digit: the window calls the row library's
// conversions (rows/IauFrameSet.h) and shows each result with the digits
// the batch converter's --decimals window gives it.
//
// The Earth orientation data are the main window's setting (an IERS file,
// app/EopSetting.h); ΔUT1, xp and yp typed here replace the file's.

#include "rows/IauFrameSet.h"

#include <QWidget>

#include <array>
#include <functional>
#include <variant>

class QLabel;
class QPushButton;
class QRadioButton;
class TEopSetting;
class TFEdit;
class TForm1;

class TIauWindow : public QWidget {
  Q_OBJECT

public:
  // The window of `form`, whose date and vectors it reads and writes and
  // whose Earth orientation setting it shows.
  explicit TIauWindow(TForm1* form, QWidget* parent = nullptr);
  ~TIauWindow() override;

  using TVectorFields = std::array<TFEdit*, 6>;

  // Handlers, each with the sender.
  // «Из главного окна»: the main window's date and chosen vector, converted.
  void BtnFromMainClick(QObject* Sender);
  // A column's «Перевод»: that vector to the others, J2000 to the main window.
  void BtnJ2000Click(QObject* Sender);
  void BtnGcrsClick(QObject* Sender);
  void BtnItrsClick(QObject* Sender);
  void BtnTemeClick(QObject* Sender);
  // The place's «Перевод», and Enter in its fields: latitude, longitude and
  // height to the ITRS position, the ITRS velocity kept, then as BtnItrsClick.
  void BtnPlaceClick(QObject* Sender);
  // «Файл…»: asks for an IERS file and remembers it; «Без файла» forgets it.
  void BtnEopFileClick(QObject* Sender);
  void BtnEopNoneClick(QObject* Sender);

  // The Earth orientation data the conversions take: the setting's file
  // with the typed values in place of its own. Throws what reading the file
  // or a value beyond its bound throws.
  iau::TEarthOrientation EarthOrientation();

  // The date line, the file's span and the warnings, as they stand now.
  void ShowDataState();

  // The controls, named by role.
  QRadioButton* SourceJ2000 = nullptr;
  QRadioButton* SourceAsk = nullptr;
  QPushButton* BtnFromMain = nullptr;
  QLabel* DateLabel = nullptr;
  TVectorFields J2000{}, Gcrs{}, Itrs{}, Teme{};
  QPushButton* BtnJ2000 = nullptr;
  QPushButton* BtnGcrs = nullptr;
  QPushButton* BtnItrs = nullptr;
  QPushButton* BtnTeme = nullptr;
  TFEdit* FEdit_Latitude = nullptr;
  TFEdit* FEdit_Longitude = nullptr;
  TFEdit* FEdit_Height = nullptr;
  QPushButton* BtnPlace = nullptr;
  TFEdit* FEdit_Dr = nullptr;
  TFEdit* FEdit_Dv = nullptr;
  QLabel* EopFileLabel = nullptr;
  QLabel* EopSpanLabel = nullptr;
  QLabel* EopWarningLabel = nullptr;
  QPushButton* BtnEopFile = nullptr;
  QPushButton* BtnEopNone = nullptr;
  TFEdit* FEdit_Dut1 = nullptr;
  TFEdit* FEdit_Xp = nullptr;
  TFEdit* FEdit_Yp = nullptr;
  QLabel* NoticeLabel = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void BuildControls();
  void ConnectControls();
  // Converts `state` of frame `from` and fills every field; sends the
  // J2000 vector to the main window when `sendBack`. A step that fails is
  // shown in a message and leaves the fields as they were.
  void Convert(rows::EIauFrame from, const rows::TStateValues& state, bool sendBack);
  // The same with the frame set that `convert` makes of the date and the data.
  using TFrameSetResult = std::variant<rows::TIauFrameSet, rows::TFrameStepFailure>;
  void ConvertBy(
      const std::function<TFrameSetResult(const matem::TCalendarTime&, const iau::TEarthOrientation&)>& convert,
      bool sendBack);
  void ConvertColumn(rows::EIauFrame from, const TVectorFields& fields);
  void ShowFrameSet(const rows::TIauFrameSet& set);
  void SendBack(const rows::TIauFrameSet& set, const iau::TEarthOrientation& eop);

  // The main window's setting, asked for each time: a test may replace it.
  TEopSetting& Setting() const;

  TForm1* form_;
};
