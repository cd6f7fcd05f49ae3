// The pages "J2000", "ГВСК" and "ГИСК" of the main window: each conversion
// button reads its fields, writes exactly its target fields with the
// numbers frames/ gives, and leaves every other field alone, also when it
// fails part-way.
//
// Expected texts are formatted from frames/ results for the numbers the
// fields hold (the wiring: fields, units, order), or come from identities
// (round trips, latitude and longitude of a point built from them).

#include "tests/app/FormFixture.h"

#include "text/FieldNumber.h"
#include "text/NumberFormat.h"
#include "frames/Frames.h"
#include "matem/Constants.h"
#include "fault/FloatFault.h"
#include "words/FaultWords.h"

#include <QAbstractButton>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using matem::TStateVector;
using TStateFields = std::array<TFEdit*, 6>;

TStateFields AbsoluteFields() {
  return {Form1->FEdit_X, Form1->FEdit_Y, Form1->FEdit_Z, Form1->FEdit_Vx, Form1->FEdit_Vy, Form1->FEdit_Vz};
}
TStateFields GreenwichFields() {
  return {Form1->FEdit_X1, Form1->FEdit_Y1, Form1->FEdit_Z1, Form1->FEdit_Vx1, Form1->FEdit_Vy1, Form1->FEdit_Vz1};
}
TStateFields J2000Fields() {
  return {Form1->FEdit_X2, Form1->FEdit_Y2, Form1->FEdit_Z2, Form1->FEdit_Vx2, Form1->FEdit_Vy2, Form1->FEdit_Vz2};
}
TStateFields FrozenFields() {
  return {Form1->FEdit_X3, Form1->FEdit_Y3, Form1->FEdit_Z3, Form1->FEdit_Vx3, Form1->FEdit_Vy3, Form1->FEdit_Vz3};
}

// Every numeric field's text, by name.
using TSnapshot = std::map<QString, QString>;

TSnapshot Snapshot() {
  TSnapshot s;
  for (TFEdit* field : Form1->findChildren<TFEdit*>()) s[field->objectName()] = field->text();
  return s;
}

std::set<QString> Changed(const TSnapshot& before, const TSnapshot& after) {
  std::set<QString> names;
  for (const auto& [name, text] : after)
    if (before.at(name) != text) names.insert(name);
  return names;
}

std::set<QString> Names(std::initializer_list<const char*> names) {
  std::set<QString> s;
  for (const char* n : names) s.insert(QString::fromUtf8(n));
  return s;
}

QString Number(double x) { return QString::number(x, 'g', 17); }

class FrameTabs : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    FillFields();
  }

  // The same fields before every press of a table of buttons.
  static void FillFields() {
    TypeDate({2024, 2, 29, 17, 45, 30.25});
    Type(Form1->FEdit_Rz, "6371");
    Type(Form1->FEdit_T, "300");
    // A state vector in every frame, so every button has input, and
    // markers in the outputs that no conversion would write.
    TypeState(AbsoluteFields(), {{4321.123, -5012.456, 2150.789}, {5234.5, 3891.2, -3012.7}});
    TypeState(GreenwichFields(), {{-1021.5, 6701.25, 880.0}, {-10.5, 7500.0, 120.25}});
    TypeState(J2000Fields(), {{10912.745, 40727.339, 12.3}, {-2969.94, 795.79, 0.5}});
    TypeState(FrozenFields(), {{-20017.0, 9530.0, 35044.0}, {-812.3, -1403.6, 611.9}});
    for (TFEdit* marked : {Form1->FEdit1, Form1->FEdit2, Form1->FEdit3, Form1->FEdit4, Form1->FEdit_H, Form1->FEdit_fi,
                           Form1->FEdit_lamda})
      Type(marked, "777");
  }

  // In screen units: km and m/s.
  static void TypeState(const TStateFields& f, const TStateVector& s) {
    const std::array<double, 6> values{s.r.x, s.r.y, s.r.z, s.v.x, s.v.y, s.v.z};
    for (std::size_t i = 0; i < 6; ++i) Type(f[i], Number(values[i]));
  }

  // What the fields hold, in metres and metres per second.
  static TStateVector ValueOf(const TStateFields& f) {
    return {{f[0]->GetOutText() * 1000.0, f[1]->GetOutText() * 1000.0, f[2]->GetOutText() * 1000.0},
            {f[3]->GetOutText(), f[4]->GetOutText(), f[5]->GetOutText()}};
  }

  static matem::TCalendarTime Date() { return Form1->ReadDate(); }

  // The text SetInText gives the field for `value`.
  static QString Shown(const TFEdit* field, double value) {
    return QString::fromStdString(text::FormatFixed(value / field->textDeg(), field->charText()));
  }

  static void ExpectShows(const TStateFields& f, const TStateVector& s) {
    const std::array<double, 6> values{s.r.x * 0.001, s.r.y * 0.001, s.r.z * 0.001, s.v.x, s.v.y, s.v.z};
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_EQ(Text(f[i]), Shown(f[i], values[i])) << f[i]->objectName().toStdString();
  }

  static void ExpectSiderealPieces(const matem::TSiderealAngle& a) {
    EXPECT_EQ(Text(Form1->FEdit1), Shown(Form1->FEdit1, a.S));
    EXPECT_EQ(Text(Form1->FEdit2), Shown(Form1->FEdit2, 0.0));
    EXPECT_EQ(Text(Form1->FEdit3), Shown(Form1->FEdit3, a.S0));
    EXPECT_EQ(Text(Form1->FEdit4), Shown(Form1->FEdit4, a.F));
  }

  static QAbstractButton* Button(const char* name) {
    auto* button = Form1->findChild<QAbstractButton*>(QString::fromUtf8(name));
    if (button == nullptr) ADD_FAILURE() << "no button " << name;
    return button;
  }

  // Presses and reports every message the press showed as a failure.
  void PressAndExpectNoMessage(const char* button) {
    if (QAbstractButton* b = Button(button)) Press(b);
    for (const auto& m : messages) ADD_FAILURE() << button << " showed: " << m.text.toStdString();
    messages.clear();
  }
};

const std::set<QString> kAbsolute = Names({"FEdit_X", "FEdit_Y", "FEdit_Z", "FEdit_Vx", "FEdit_Vy", "FEdit_Vz"});
const std::set<QString> kGreenwich = Names({"FEdit_X1", "FEdit_Y1", "FEdit_Z1", "FEdit_Vx1", "FEdit_Vy1", "FEdit_Vz1"});
const std::set<QString> kJ2000 = Names({"FEdit_X2", "FEdit_Y2", "FEdit_Z2", "FEdit_Vx2", "FEdit_Vy2", "FEdit_Vz2"});
const std::set<QString> kFrozen = Names({"FEdit_X3", "FEdit_Y3", "FEdit_Z3", "FEdit_Vx3", "FEdit_Vy3", "FEdit_Vz3"});
const std::set<QString> kHidden = Names({"FEdit1", "FEdit2", "FEdit3", "FEdit4"});
const std::set<QString> kPlace = Names({"FEdit_H", "FEdit_fi", "FEdit_lamda"});

std::set<QString> Union(std::initializer_list<std::set<QString>> sets) {
  std::set<QString> u;
  for (const auto& s : sets) u.insert(s.begin(), s.end());
  return u;
}

TEST_F(FrameTabs, EachButtonWritesExactlyItsFieldsWithTheFramesResult) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(Date());
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(Date());
  const double since = Form1->FEdit_T->GetOutText();
  const TStateVector absolute = ValueOf(AbsoluteFields()), greenwich = ValueOf(GreenwichFields()),
                     j2000 = ValueOf(J2000Fields()), frozen = ValueOf(FrozenFields());

  struct TButtonCase {
    const char* button;
    std::set<QString> written;
    std::function<void()> expectValues;
  };
  const std::array<TButtonCase, 6> cases{{
      {"Transfer3Btn", kAbsolute, [&] { ExpectShows(AbsoluteFields(), frames::J2000ToAbsolute(pn, j2000)); }},
      {"Transfer4Btn", kJ2000, [&] { ExpectShows(J2000Fields(), frames::AbsoluteToJ2000(pn, absolute)); }},
      {"Transfer5Btn", Union({kAbsolute, kHidden}),
       [&] {
         ExpectShows(AbsoluteFields(), frames::GreenwichToAbsolute(angle, greenwich));
         ExpectSiderealPieces(angle);
       }},
      {"Transfer6Btn", Union({kGreenwich, kHidden, kPlace}),
       [&] {
         const TStateVector g = frames::AbsoluteToGreenwich(angle, absolute);
         ExpectShows(GreenwichFields(), g);
         ExpectSiderealPieces(angle);
         const frames::TSphericalPosition p = frames::SphericalPosition(g.r);
         EXPECT_EQ(Text(Form1->FEdit_H), Shown(Form1->FEdit_H, p.rho * 0.001 - 6371.0));
         EXPECT_EQ(Text(Form1->FEdit_fi), Shown(Form1->FEdit_fi, p.latitude * matem::kDegPerRad));
         EXPECT_EQ(Text(Form1->FEdit_lamda), Shown(Form1->FEdit_lamda, p.longitude * matem::kDegPerRad));
       }},
      {"Transfer7Btn", kAbsolute,
       [&] { ExpectShows(AbsoluteFields(), frames::FrozenToAbsolute(angle, since, frozen)); }},
      {"Transfer8Btn", kFrozen, [&] { ExpectShows(FrozenFields(), frames::AbsoluteToFrozen(angle, since, absolute)); }},
  }};
  for (const TButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    FillFields();
    const TSnapshot before = Snapshot();
    PressAndExpectNoMessage(c.button);
    EXPECT_EQ(Changed(before, Snapshot()), c.written);
    c.expectValues();
  }
}

TEST_F(FrameTabs, TimeOfDayChangesNoJ2000ResultButTheDayDoes) {
  TypeDate({2024, 2, 29, 0, 0, 0});
  PressAndExpectNoMessage("Transfer4Btn");
  PressAndExpectNoMessage("Transfer3Btn");
  const TSnapshot midnight = Snapshot();
  FillFields();
  TypeDate({2024, 2, 29, 23, 59, 59.5});
  PressAndExpectNoMessage("Transfer4Btn");
  PressAndExpectNoMessage("Transfer3Btn");
  EXPECT_EQ(Changed(midnight, Snapshot()), Names({"FEdit_Hour", "FEdit_Minute", "FEdit_Second"}));
  TypeDate({2024, 3, 1, 0, 0, 0});
  PressAndExpectNoMessage("Transfer4Btn");
  EXPECT_NE(Text(Form1->FEdit_X2), midnight.at("FEdit_X2"));
}

TEST_F(FrameTabs, ThereAndBackReturnsTheTypedVector) {
  struct TRoundTrip {
    const char* there;
    const char* back;
    TStateFields (*source)();
  };
  // Tolerance: the fields keep 15 or 16 decimals, all the digits a double
  // of these sizes has; two conversions' rounding stays below 1e-9 km and
  // 1e-9 m/s.
  constexpr double kTol = 1e-9;
  const std::array<TRoundTrip, 6> trips{{
      {"Transfer4Btn", "Transfer3Btn", AbsoluteFields},
      {"Transfer3Btn", "Transfer4Btn", J2000Fields},
      {"Transfer6Btn", "Transfer5Btn", AbsoluteFields},
      {"Transfer5Btn", "Transfer6Btn", GreenwichFields},
      {"Transfer8Btn", "Transfer7Btn", AbsoluteFields},
      {"Transfer7Btn", "Transfer8Btn", FrozenFields},
  }};
  for (const TRoundTrip& trip : trips) {
    SCOPED_TRACE(trip.there);
    const TStateFields fields = trip.source();
    std::array<double, 6> typed;
    for (std::size_t i = 0; i < 6; ++i) typed[i] = fields[i]->GetOutText();
    PressAndExpectNoMessage(trip.there);
    for (TFEdit* f : fields) Type(f, "0");
    PressAndExpectNoMessage(trip.back);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(fields[i]->GetOutText(), typed[i], kTol) << i;
  }
}

TEST_F(FrameTabs, LatitudeLongitudeAndHeightOfPointsInEveryQuadrant) {
  // A Greenwich position built from latitude, longitude and distance, taken
  // to the absolute frame and back, shows them again.
  struct TPlace {
    double latitudeDeg, longitudeDeg, rhoKm;
  };
  const std::array<TPlace, 8> places{{
      {51.5, 37.6, 6778.137},    // north-east
      {40.7, -74.0, 6778.137},   // north-west: a negative longitude
      {-34.6, -58.4, 7178.0},    // south-west
      {-33.9, 151.2, 42164.0},   // south-east
      {12.25, -135.5, 42164.0},  // west of -90
      {0.5, 90.0, 26560.0},      // 90 east
      {-0.5, -90.0, 26560.0},    // 90 west
      {89.5, -10.0, 7000.0},     // near the pole
  }};
  const double deg = matem::kPi / 180.0;
  for (const TPlace& p : places) {
    SCOPED_TRACE(p.longitudeDeg);
    const double phi = p.latitudeDeg * deg, lambda = p.longitudeDeg * deg;
    TypeState(GreenwichFields(), {{p.rhoKm * std::cos(phi) * std::cos(lambda),
                                   p.rhoKm * std::cos(phi) * std::sin(lambda), p.rhoKm * std::sin(phi)},
                                  {}});
    PressAndExpectNoMessage("Transfer5Btn");
    PressAndExpectNoMessage("Transfer6Btn");
    // Exact texts: the round trip moves the values by 1e-12 degree, far from
    // the fourth decimal's rounding edge.
    EXPECT_EQ(Text(Form1->FEdit_fi), Shown(Form1->FEdit_fi, p.latitudeDeg));
    EXPECT_EQ(Text(Form1->FEdit_lamda), Shown(Form1->FEdit_lamda, p.longitudeDeg));
    EXPECT_EQ(Text(Form1->FEdit_H), Shown(Form1->FEdit_H, p.rhoKm - 6371.0));
  }
}

TEST_F(FrameTabs, AbsoluteXAxisLiesOnTheEquatorAtMinusTheSiderealAngle) {
  // (x, 0, 0) turns to (x cos S, -x sin S, 0): latitude 0, height x - Rz,
  // longitude -S reduced to (-180, 180]; west of Greenwich when sin S > 0.
  TypeDate({2000, 12, 19, 0, 0, 0});
  TypeState(AbsoluteFields(), {{7000.0, 0.0, 0.0}, {}});
  PressAndExpectNoMessage("Transfer6Btn");
  const double S = frames::SiderealAngleOfDate(Date()).S;
  const double expected = -std::remainder(S, 2.0 * matem::kPi) * matem::kDegPerRad;
  EXPECT_EQ(Text(Form1->FEdit_fi), Shown(Form1->FEdit_fi, 0.0));
  EXPECT_EQ(Text(Form1->FEdit_H), Shown(Form1->FEdit_H, 7000.0 - 6371.0));
  // Tolerance: half a unit of the fourth decimal, the field's rounding.
  EXPECT_NEAR(Form1->FEdit_lamda->GetOutText(), expected, 0.5e-4);
  EXPECT_EQ(Form1->FEdit_lamda->GetOutText() < 0.0, std::sin(S) > 0.0);
  EXPECT_EQ(Form1->FEdit_lamda->GetOutText() < 0.0, Form1->FEdit_Y1->GetOutText() < 0.0);
}

TEST_F(FrameTabs, EarthRadiusMovesOnlyTheHeight) {
  PressAndExpectNoMessage("Transfer6Btn");
  const TSnapshot before = Snapshot();
  const double height = Form1->FEdit_H->GetOutText();
  Type(Form1->FEdit_Rz, "6381.5");
  PressAndExpectNoMessage("Transfer6Btn");
  EXPECT_EQ(Changed(before, Snapshot()), Names({"FEdit_Rz", "FEdit_H"}));
  // Tolerance: the field's fourth decimal.
  EXPECT_NEAR(Form1->FEdit_H->GetOutText(), height - 10.5, 1e-4);
}

TEST_F(FrameTabs, ZeroGreenwichPositionFailsAfterTheVectorAndKeepsThePlace) {
  TypeState(AbsoluteFields(), {{0.0, 0.0, 0.0}, {100.0, -200.0, 300.0}});
  const TSnapshot before = Snapshot();
  Press(Button("Transfer6Btn"));
  ASSERT_EQ(messages.size(), 1u);
  const std::string text = messages.front().text.toStdString();
  EXPECT_EQ(text.rfind(words::RussianKind(fault::FaultKind::InvalidOperation), 0), 0u) << text;
  EXPECT_NE(text.find("широта"), std::string::npos) << text;
  // The Greenwich vector and the hidden fields are written; latitude,
  // longitude and height keep their values.
  EXPECT_EQ(Changed(before, Snapshot()), Union({kGreenwich, kHidden}));
  for (TFEdit* kept : {Form1->FEdit_H, Form1->FEdit_fi, Form1->FEdit_lamda}) EXPECT_EQ(Text(kept), "777");
  const TStateVector g = frames::AbsoluteToGreenwich(frames::SiderealAngleOfDate(Date()), ValueOf(AbsoluteFields()));
  ExpectShows(GreenwichFields(), g);
}

TEST_F(FrameTabs, FrozenFrameAtTheMomentOfFreezingAndAfterAFullTurn) {
  Type(Form1->FEdit_T, "0");
  PressAndExpectNoMessage("Transfer6Btn");
  PressAndExpectNoMessage("Transfer8Btn");
  const TStateVector g = ValueOf(GreenwichFields()), f = ValueOf(FrozenFields());
  const double w = matem::kEarthRotationRate;
  // Tolerance: the fields' 15 decimals and the rounding of the conversions.
  constexpr double kTolM = 1e-6, kTolMs = 1e-9;
  EXPECT_NEAR(f.r.x, g.r.x, kTolM);
  EXPECT_NEAR(f.r.y, g.r.y, kTolM);
  EXPECT_NEAR(f.r.z, g.r.z, kTolM);
  // The frozen velocity is inertial: the Greenwich one plus w x rG.
  EXPECT_NEAR(f.v.x, g.v.x - w * g.r.y, kTolMs);
  EXPECT_NEAR(f.v.y, g.v.y + w * g.r.x, kTolMs);
  EXPECT_NEAR(f.v.z, g.v.z, kTolMs);

  Type(Form1->FEdit_T, Number(2.0 * matem::kPi / w));
  PressAndExpectNoMessage("Transfer8Btn");
  const TStateVector turned = ValueOf(FrozenFields());
  EXPECT_NEAR(turned.r.x, f.r.x, kTolM);
  EXPECT_NEAR(turned.r.y, f.r.y, kTolM);
  EXPECT_NEAR(turned.r.z, f.r.z, kTolM);
  EXPECT_NEAR(turned.v.x, f.v.x, kTolMs);
  EXPECT_NEAR(turned.v.y, f.v.y, kTolMs);
  EXPECT_NEAR(turned.v.z, f.v.z, kTolMs);
}

TEST_F(FrameTabs, FailuresBeforeAnyResultChangeNothing) {
  struct TFailure {
    const char* button;
    TFEdit* (*field)();
    const char* text;
    fault::FaultKind kind;
  };
  const std::array<TFailure, 5> failures{{
      // 1e306 km is a double, 1e309 m is not.
      {"Transfer6Btn", [] { return Form1->FEdit_X; }, "1e306", fault::FaultKind::Overflow},
      {"Transfer3Btn", [] { return Form1->FEdit_Z2; }, "-1e306", fault::FaultKind::Overflow},
      {"Transfer7Btn", [] { return Form1->FEdit_Y3; }, "1e306", fault::FaultKind::Overflow},
      // A year outside the range of the Julian date formula.
      {"Transfer5Btn", [] { return Form1->FEdit_Year; }, "3e9", fault::FaultKind::InvalidOperation},
      {"Transfer4Btn", [] { return Form1->FEdit_Month; }, "-2147483649", fault::FaultKind::InvalidOperation},
  }};
  for (const TFailure& c : failures) {
    SCOPED_TRACE(c.button);
    FillFields();
    messages.clear();
    Type(c.field(), c.text);
    const TSnapshot before = Snapshot();
    Press(Button(c.button));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text.toStdString().rfind(words::RussianKind(c.kind), 0), 0u)
        << messages.front().text.toStdString();
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
  }
}

// The message names the field whose value could not be taken, as the
// window words it.
TEST_F(FrameTabs, FieldThatCannotBeTakenIsNamedInTheMessage) {
  struct TCase {
    TFEdit* (*field)();
    const char* text;
    const char* message;
  };
  const std::array<TCase, 2> cases{{
      {[] { return Form1->FEdit_X; }, "1e306",
       "Переполнение с плавающей точкой: значение поля FEdit_X в метрах вне диапазона чисел"},
      {[] { return Form1->FEdit_Vy; }, "1e400",
       "Переполнение с плавающей точкой: значение поля FEdit_Vy вне диапазона чисел"},
  }};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    FillFields();
    messages.clear();
    Type(c.field(), c.text);
    Press(Button("Transfer6Btn"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text.toStdString(), c.message);
  }
}

}  // namespace
