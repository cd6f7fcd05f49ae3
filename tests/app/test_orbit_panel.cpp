// The orbit panel: state vector to elements and back through the fields,
// the input modes and their derived elements, the check-box pairs, and the
// faults, each with which fields changed and which did not.

#include "tests/app/FormFixture.h"
#include "tests/kepler/ReferenceOrbit.h"

#include "matem/Constants.h"

#include <QCheckBox>
#include <QMap>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using kepler_test::Distance;
using kepler_test::Norm;
using kepler_test::ReferenceState;
using kepler_test::TClassical;
using matem::TStateVector;
using matem::TVector;

using OrbitPanel = FormFixture;

constexpr double kDeg = std::numbers::pi / 180.0;

// The names of the fields whose text differs between two snapshots.
QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
  QStringList names;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (after.value(it.key()) != it.value()) names << it.key();
  return names;
}

QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

double Value(TFEdit* field) { return field->GetOutText(); }

void TypeNumber(TFEdit* field, double value, int decimals) {
  FormFixture::Type(field, QString::number(value, 'f', decimals));
}

// Types a state vector (m, m/s) into the absolute-frame fields, position in
// km, both with the fields' 16 decimals.
void TypeState(const TStateVector& s) {
  TypeNumber(Form1->FEdit_X, s.r.x * 1e-3, 16);
  TypeNumber(Form1->FEdit_Y, s.r.y * 1e-3, 16);
  TypeNumber(Form1->FEdit_Z, s.r.z * 1e-3, 16);
  TypeNumber(Form1->FEdit_Vx, s.v.x, 16);
  TypeNumber(Form1->FEdit_Vy, s.v.y, 16);
  TypeNumber(Form1->FEdit_Vz, s.v.z, 16);
}

TStateVector ShownState() {
  return {{Value(Form1->FEdit_X) * 1e3, Value(Form1->FEdit_Y) * 1e3, Value(Form1->FEdit_Z) * 1e3},
          {Value(Form1->FEdit_Vx), Value(Form1->FEdit_Vy), Value(Form1->FEdit_Vz)}};
}

void TypeElements(const char* A, const char* e, const char* i, const char* omega, const char* niu, const char* w) {
  FormFixture::Type(Form1->FEdit_A, A);
  FormFixture::Type(Form1->FEdit_e, e);
  FormFixture::Type(Form1->FEdit_i, i);
  FormFixture::Type(Form1->FEdit_omega, omega);
  FormFixture::Type(Form1->FEdit_niu, niu);
  FormFixture::Type(Form1->FEdit_w, w);
}

// ---------------------------------------------------------------------------
// Round trips through the window.

struct TWindowOrbit {
  const char* name;
  TStateVector s;
};

TWindowOrbit FromElements(const char* name, TClassical k) { return {name, ReferenceState(k)}; }

const double kVc7000 = std::sqrt(matem::kMu / 7.0e6);  // circular speed at 7000 km, m/s

// Elements with more digits than the fields show, so that every displayed
// element is rounded.
const std::array kWindowOrbits = {
    FromElements("LEO", {6778.123456789e3, 0.00123456789, 51.6123456789, 30.123456789, 45.123456789, 60.123456789}),
    FromElements("MEO", {26560.987654321e3, 0.0098765432, 55.987654321, 120.98765432, 270.98765432, 200.98765432}),
    FromElements("GEO", {42164.55555555e3, 0.00022222222, 0.0533333333, 250.7777777, 300.4444444, 10.6666666}),
    FromElements("Molniya", {26600.31415926e3, 0.7414141414, 63.43434343, 200.2121212, 270.3131313, 350.4141414}),
    FromElements("near-circular", {7000.3333333e3, 3.33333333e-6, 51.6, 30.0, 45.0, 0.0}),
    FromElements("near-equatorial",
                 {42164.1212121e3, 0.00121212121, 1.2121212e-6, 135.1212121, 20.1212121, 5.12121212}),
    FromElements("retrograde", {8000.4545454e3, 0.104545454, 150.4545454, 100.4545454, 10.4545454, 300.4545454}),
    FromElements("node in the second quadrant",
                 {7000.5656565e3, 0.05656565, 30.565656, 100.565656, 40.565656, 20.565656}),
    FromElements("node in the third quadrant",
                 {7000.5656565e3, 0.05656565, 30.565656, 190.565656, 40.565656, 20.565656}),
    FromElements("node in the fourth quadrant",
                 {7000.5656565e3, 0.05656565, 30.565656, 280.565656, 40.565656, 20.565656}),
    TWindowOrbit{"exactly circular and equatorial", {{0, 7.0e6, 0}, {-kVc7000, 0, 0}}},
    TWindowOrbit{"exactly equatorial, retrograde", {{0, -7.0e6, 0}, {-8000, 1000, 0}}},
    TWindowOrbit{"on the ascending node", {{-5.0e6, -5.0e6, 0}, {4000, -4000, 5000}}},
    TWindowOrbit{"on the descending node, node on +x", {{7.0e6, 0, 0}, {-100, 5000, -5000}}},
};

// The elements go through their fields with seven decimals: A to 5e-8 km,
// e to 5e-8, every angle to 5e-8 degree, and u is formed again as w + niu
// from two rounded fields. Bound on the position: (1 + e) 5e-5 m from A,
// 2 A 5e-8 from e (|d rho / d e| stays below 2 A for e up to 0.75), and
// |r| times the four angle errors (i, node, w, niu). On the velocity: |v|
// times 5e-8 (1 / A in km + 3 / (1 - e)) plus the same angle errors. A
// circular orbit (e <= 1e-5) moves besides by up to 2 a e and 2 e |v|, its
// true anomaly being fixed at 90 or 270 degrees.
TEST_F(OrbitPanel, StateVectorComesBackThroughTheDisplayedElements) {
  constexpr double dA = 5e-8, de = 5e-8, dAngle = 5e-8 * kDeg;
  for (const auto& [name, typed] : kWindowOrbits) {
    SCOPED_TRACE(name);
    Type(Form1->FEdit_Rz, "6371");
    TypeState(typed);
    const TStateVector s = ShownState();
    Press(Form1->Transfer1Btn);
    const double A = Value(Form1->FEdit_A) * 1e3, e = Value(Form1->FEdit_e);
    TypeState({});  // the second conversion has to write every component
    Press(Form1->Transfer2Btn);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();

    const double circular = e <= matem::kCircularEccentricity ? 2.0 * e : 0.0;
    const double posBound = (1 + e) * dA * 1e3 + 2 * A * de + 4 * Norm(s.r) * dAngle + circular * A;
    const double velBound = Norm(s.v) * (dA * 1e3 / A + 3 * de / (1 - e) + 4 * dAngle + circular);
    const TStateVector back = ShownState();
    EXPECT_LE(Distance(back.r, s.r), posBound);
    EXPECT_LE(Distance(back.v, s.v), velBound);
  }
}

// Transfer1 writes all ten element fields, the disabled ones too, and no
// other; the heights are the radii less the Earth radius.
TEST_F(OrbitPanel, StateToElementsWritesEveryElementFieldWhateverItsMode) {
  Type(Form1->FEdit_Rz, "6371");
  const TClassical k{26600.0e3, 0.74, 63.4, 200.0, 270.0, 350.0};
  TypeState(ReferenceState(k));
  const auto before = AllFieldTexts();
  Press(Form1->Transfer1Btn);
  EXPECT_EQ(Sorted(Changed(before, AllFieldTexts())),
            Sorted({"FEdit_A", "FEdit_e", "FEdit_i", "FEdit_omega", "FEdit_niu", "FEdit_Eniu", "FEdit_w", "FEdit_u",
                    "FEdit_Ha", "FEdit_Hp"}));
  // The elements the state was built from, to the seven displayed decimals.
  EXPECT_NEAR(Value(Form1->FEdit_A), 26600.0, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_e), 0.74, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_i), 63.4, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_omega), 200.0, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_niu), 350.0, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_w), 270.0, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_u), 260.0, 5e-8);
  // Apogee and perigee heights: a (1 +- e) - Rz.
  EXPECT_NEAR(Value(Form1->FEdit_Ha), 26600.0 * 1.74 - 6371.0, 5e-8);
  EXPECT_NEAR(Value(Form1->FEdit_Hp), 26600.0 * 0.26 - 6371.0, 5e-8);
  EXPECT_FALSE(Form1->FEdit_Ha->isEnabled());
  EXPECT_FALSE(Form1->FEdit_Eniu->isEnabled());
  EXPECT_TRUE(messages.empty());
}

// A circular orbit shows its anomaly as exactly a quarter or three quarters
// of a turn, and the argument of perigee as u minus it, in [0, 360).
TEST_F(OrbitPanel, CircularOrbitShowsTheFixedAnomaly) {
  TypeState({{0, 7.0e6, 0}, {-kVc7000, 0, 0}});  // on +y, prograde: u = 90, r.v = 0
  Press(Form1->Transfer1Btn);
  EXPECT_EQ(Text(Form1->FEdit_niu), "90.0000000");
  EXPECT_EQ(Text(Form1->FEdit_u), "90.0000000");
  EXPECT_EQ(Text(Form1->FEdit_w), "0.0000000");
  EXPECT_EQ(Text(Form1->FEdit_i), "0.0000000");
  EXPECT_EQ(Text(Form1->FEdit_omega), "0.0000000");

  // Moving inwards on a nearly circular orbit at the ascending node on +x.
  TypeState({{7.0e6, 0, 0}, {-1e-3, 0.6 * kVc7000, 0.8 * kVc7000}});
  Press(Form1->Transfer1Btn);
  EXPECT_EQ(Text(Form1->FEdit_niu), "270.0000000");
  EXPECT_EQ(Text(Form1->FEdit_u), "0.0000000");
  EXPECT_EQ(Text(Form1->FEdit_w), "90.0000000");
  EXPECT_TRUE(messages.empty());
}

// ---------------------------------------------------------------------------
// Input modes and derived elements.

// The heights written in the default mode, typed back with Check2, give the
// same axis, eccentricity and state vector.
TEST_F(OrbitPanel, HeightsModeGivesTheSameOrbit) {
  Type(Form1->FEdit_Rz, "6371");
  TypeElements("26600", "0.74", "63.4", "200", "350", "270");
  Press(Form1->Transfer2Btn);
  // A (1 - e) - Rz and A (1 + e) - Rz, by hand: 545.0 and 39913.0 km.
  EXPECT_EQ(Text(Form1->FEdit_Hp), "545.0000000");
  EXPECT_EQ(Text(Form1->FEdit_Ha), "39913.0000000");
  const TStateVector first = ShownState();

  Press(Form1->Check2);
  Type(Form1->FEdit_A, "0");
  Type(Form1->FEdit_e, "0");
  TypeState({});
  Press(Form1->Transfer2Btn);
  EXPECT_EQ(Text(Form1->FEdit_A), "26600.0000000");
  EXPECT_EQ(Text(Form1->FEdit_e), "0.7400000");
  // The same fields in, so the same state out but for the rounding of
  // e = Ra / A - 1: a few 1e-16 of e, times 2 A.
  EXPECT_LE(Distance(ShownState().r, first.r), 1e-6);
  EXPECT_LE(Distance(ShownState().v, first.v), 1e-9);
  EXPECT_TRUE(messages.empty());
}

// One orbit typed in each of the eight combinations of the three pairs gives
// one state vector. The two forms of each element, by hand: with Rz = 6371,
// A = 7000 and e = 0.1 are the heights 6300 - 6371 = -71 and 7700 - 6371 =
// 1329; niu = 60 is E = 2 atan(sqrt(0.9 / 1.1) tan 30), typed with 16
// decimals; w = 45 with niu = 60 is u = 105. Tolerance 1e-6 m and 1e-9 m/s:
// the forms differ only by the rounding of e = Ra / A - 1 and of E.
TEST_F(OrbitPanel, EveryInputModeGivesTheSameStateVector) {
  const double E = 2.0 * std::atan(std::sqrt(0.9 / 1.1) * std::tan(30.0 * kDeg)) / kDeg;
  TStateVector first{};
  for (int mode = 0; mode < 8; ++mode) {
    const bool axis = (mode & 1) == 0, trueAnomaly = (mode & 2) == 0, perigee = (mode & 4) == 0;
    SCOPED_TRACE(testing::Message() << "Check1 " << axis << ", Check3 " << trueAnomaly << ", Check5 " << perigee);
    Form1->Check1->setChecked(axis);
    Form1->Check3->setChecked(trueAnomaly);
    Form1->Check5->setChecked(perigee);
    Type(Form1->FEdit_Rz, "6371");
    Type(Form1->FEdit_i, "30");
    Type(Form1->FEdit_omega, "40");
    // The active form of each pair; the inactive one is typed as nonsense
    // that must not be read.
    Type(Form1->FEdit_A, axis ? "7000" : "1");
    Type(Form1->FEdit_e, axis ? "0.1" : "0.5");
    Type(Form1->FEdit_Hp, axis ? "5" : "-71");
    Type(Form1->FEdit_Ha, axis ? "5" : "1329");
    Type(Form1->FEdit_niu, trueAnomaly ? "60" : "7");
    if (trueAnomaly)
      Type(Form1->FEdit_Eniu, "7");
    else
      TypeNumber(Form1->FEdit_Eniu, E, 16);
    Type(Form1->FEdit_w, perigee ? "45" : "7");
    Type(Form1->FEdit_u, perigee ? "7" : "105");
    TypeState({});
    Press(Form1->Transfer2Btn);
    const TStateVector s = ShownState();
    if (mode == 0) first = s;
    EXPECT_GT(Norm(s.r), 6000e3);  // an orbit, not the zeros typed before
    EXPECT_LE(Distance(s.r, first.r), 1e-6);
    EXPECT_LE(Distance(s.v, first.v), 1e-9);
  }
  EXPECT_TRUE(messages.empty());
}

// An argument of perigee of 45 with a true anomaly of 60 gives u = 105; with
// Check3 clear the eccentric anomaly of 60 degrees gives 60 back and again
// 105; with Check6 checked u = 105 and niu = 60 give w = 45 and u stays.
TEST_F(OrbitPanel, ThirdPairFollowsCheck5InBothAnomalyModes) {
  TypeElements("7000", "0.1", "30", "40", "60", "45");
  Press(Form1->BtnOrbRun);
  EXPECT_EQ(Text(Form1->FEdit_u), "105.0000000");
  // E of 60 degrees at e = 0.1, from tan(E/2) = sqrt(0.9 / 1.1) tan(30).
  const double E = 2.0 * std::atan(std::sqrt(0.9 / 1.1) * std::tan(30.0 * kDeg)) / kDeg;
  EXPECT_NEAR(Value(Form1->FEdit_Eniu), E, 5e-8);

  // Every combination of the anomaly and node-angle modes; the derived
  // fields start at 0, so their texts show that they were written.
  const std::array<std::array<bool, 2>, 4> modes{{{true, false}, {false, false}, {true, true}, {false, true}}};
  for (const auto& [trueAnomalyTyped, latitudeTyped] : modes) {
    SCOPED_TRACE(testing::Message() << "Check3 " << trueAnomalyTyped << ", Check6 " << latitudeTyped);
    Form1->Check3->setChecked(trueAnomalyTyped);
    Form1->Check6->setChecked(latitudeTyped);
    Type(Form1->FEdit_niu, trueAnomalyTyped ? "60.0000000" : "0");
    if (trueAnomalyTyped)
      Type(Form1->FEdit_Eniu, "0");
    else
      TypeNumber(Form1->FEdit_Eniu, E, 16);
    Type(Form1->FEdit_w, latitudeTyped ? "0" : "45.0000000");
    Type(Form1->FEdit_u, latitudeTyped ? "105.0000000" : "0");
    Press(Form1->BtnOrbRun);
    EXPECT_EQ(Text(Form1->FEdit_niu), "60.0000000");
    EXPECT_NEAR(Value(Form1->FEdit_Eniu), E, 5e-8);
    EXPECT_EQ(Text(Form1->FEdit_w), "45.0000000");
    EXPECT_EQ(Text(Form1->FEdit_u), "105.0000000");
  }
  EXPECT_TRUE(messages.empty());
}

// Derived angles are not brought into a range: 270 degrees at e = 0.01 has
// the eccentric anomaly -acos(0.01) (cos E = (e + cos niu) / (1 + e cos niu)
// = 0.01), about -89.4; 300 + 100 stays 400.
TEST_F(OrbitPanel, DerivedAnglesAreNotBroughtIntoRange) {
  TypeElements("7000", "0.01", "30", "40", "270", "0");
  Press(Form1->BtnOrbRun);
  EXPECT_NEAR(Value(Form1->FEdit_Eniu), -std::acos(0.01) / kDeg, 5e-8);  // display rounding
  EXPECT_EQ(Text(Form1->FEdit_Eniu).left(5), "-89.4");

  TypeElements("7000", "0.01", "30", "40", "100", "300");
  Press(Form1->BtnOrbRun);
  EXPECT_EQ(Text(Form1->FEdit_u), "400.0000000");
  EXPECT_TRUE(messages.empty());
}

// BtnOrbRun writes the inactive fields only, from the active ones alone, so a
// second press writes the same texts.
TEST_F(OrbitPanel, OrbRunWritesOnlyTheInactiveFieldsAndRepeatsItself) {
  struct Mode {
    bool check1, check3, check5;
    QStringList derived;
  };
  const Mode modes[] = {
      {true, true, true, {"FEdit_Hp", "FEdit_Ha", "FEdit_Eniu", "FEdit_u"}},
      {false, false, false, {"FEdit_A", "FEdit_e", "FEdit_niu", "FEdit_w"}},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.derived.join(" ").toStdString());
    Form1->Check1->setChecked(m.check1);
    Form1->Check3->setChecked(m.check3);
    Form1->Check5->setChecked(m.check5);
    Type(Form1->FEdit_Rz, "6371");
    TypeElements("7000", "0.1", "30", "40", "60", "45");
    Type(Form1->FEdit_Ha, "1329");
    Type(Form1->FEdit_Hp, "-71");
    Type(Form1->FEdit_Eniu, "55");
    Type(Form1->FEdit_u, "100");
    const auto before = AllFieldTexts();
    Press(Form1->BtnOrbRun);
    const auto once = AllFieldTexts();
    EXPECT_EQ(Sorted(Changed(before, once)), Sorted(m.derived));
    Press(Form1->BtnOrbRun);
    EXPECT_EQ(AllFieldTexts(), once);
  }
  EXPECT_TRUE(messages.empty());
}

// All zero with the default boxes: the heights are -Rz, E and u are 0, and
// no conversion takes place, so nothing fails.
TEST_F(OrbitPanel, OrbRunOnAFreshWindowShowsNoFailure) {
  Type(Form1->FEdit_Rz, "6371");
  Press(Form1->BtnOrbRun);
  EXPECT_EQ(Text(Form1->FEdit_Hp), "-6371.0000000");
  EXPECT_EQ(Text(Form1->FEdit_Ha), "-6371.0000000");
  EXPECT_EQ(Text(Form1->FEdit_Eniu), "0.0000000");
  EXPECT_EQ(Text(Form1->FEdit_u), "0.0000000");
  EXPECT_TRUE(messages.empty());
}

// ---------------------------------------------------------------------------
// Faults: the message, the fields that changed, and no other.

struct TFaultCase {
  const char* what;
  void (*prepare)();
  const char* button;    // the object name of the button pressed
  QStringList changed;   // fields written before the fault
  QStringList messages;  // the start of each message shown, in order
};

const char* const kDivisionByZero = "Деление на ноль";
const char* const kInvalid = "Недопустимая операция с плавающей точкой";
const char* const kDomain = "sqrt: DOMAIN error";

void TypeStateKm(const char* x, const char* y, const char* z, const char* vx, const char* vy, const char* vz) {
  FormFixture::Type(Form1->FEdit_X, x);
  FormFixture::Type(Form1->FEdit_Y, y);
  FormFixture::Type(Form1->FEdit_Z, z);
  FormFixture::Type(Form1->FEdit_Vx, vx);
  FormFixture::Type(Form1->FEdit_Vy, vy);
  FormFixture::Type(Form1->FEdit_Vz, vz);
}

// 1 + e cos niu = 0 exactly: e = -1 / cos(niu) for the first anomaly near
// 120 degrees, typed with 17 significant digits so the field reads exactly
// that double, on which the product rounds to -1.
void TypeAnomalyOnAnAsymptote() {
  for (int k = 0; k < 100000; ++k) {
    const double niuDeg = 120.0 + k * 1e-9;
    const double c = std::cos(niuDeg * matem::kRadPerDeg);
    const double e = -1.0 / c;
    if (1.0 + e * c == 0.0) {
      TypeElements("-20000", QString::number(e, 'g', 17).toUtf8().constData(), "30", "40",
                   QString::number(niuDeg, 'g', 17).toUtf8().constData(), "10");
      return;
    }
  }
  ADD_FAILURE() << "no anomaly lies exactly on an asymptote in the search";
}

const QStringList kStateFields{"FEdit_X", "FEdit_Y", "FEdit_Z", "FEdit_Vx", "FEdit_Vy", "FEdit_Vz"};

const std::vector<TFaultCase> kFaultCases = {
    // State vector to elements: nothing is written before the conversion.
    {"all-zero state vector", [] { TypeStateKm("0", "0", "0", "0", "0", "0"); }, "Transfer1Btn", {}, {kDivisionByZero}},
    {"at rest: r x v = 0", [] { TypeStateKm("7000", "0", "0", "0", "0", "0"); }, "Transfer1Btn", {}, {kInvalid}},
    {"moving along r: r x v = 0",
     [] { TypeStateKm("7000", "0", "0", "-3000", "0", "0"); },
     "Transfer1Btn",
     {},
     {kInvalid}},
    {"hyperbolic state",
     [] { TypeStateKm("7000", "0", "0", "0", "12000", "0"); },
     "Transfer1Btn",
     {},
     {kDomain, kInvalid}},
    // Elements to state vector.
    {"e exactly 1", [] { TypeElements("7000", "1", "30", "40", "60", "45"); }, "Transfer2Btn", {}, {kInvalid}},
    {"e exactly -1", [] { TypeElements("7000", "-1", "30", "40", "60", "45"); }, "Transfer2Btn", {}, {kInvalid}},
    {"heights mode, Rp + Ra = 0",
     [] {
       Form1->Check2->setChecked(true);
       FormFixture::Type(Form1->FEdit_Ha, "6000");
       FormFixture::Type(Form1->FEdit_Hp, "-6000");
     },
     "Transfer2Btn",
     {},
     {kDivisionByZero}},
    {"fresh window: p = 0, after the completion",
     [] {},
     "Transfer2Btn",
     {"FEdit_Ha", "FEdit_Hp", "FEdit_Eniu", "FEdit_u"},
     {kDivisionByZero}},
    {"hyperbola with A < 0, Check3 checked: only E is NaN",
     [] { TypeElements("-20000", "1.5", "30", "40", "30", "10"); },
     "Transfer2Btn",
     QStringList{"FEdit_Ha", "FEdit_Hp", "FEdit_Eniu", "FEdit_u"} + kStateFields,
     {kDomain}},
    {"A > 0 with e > 1: p < 0, velocity NaN",
     [] { TypeElements("7000", "1.5", "30", "40", "30", "10"); },
     "Transfer2Btn",
     QStringList{"FEdit_Ha", "FEdit_Hp", "FEdit_Eniu", "FEdit_u"} + kStateFields,
     {kDomain, kDomain}},
    {"e > 1 with Check3 clear: niu, u and the state vector are NaN",
     [] {
       TypeElements("-20000", "1.5", "30", "40", "30", "10");
       Form1->Check4->setChecked(true);
       FormFixture::Type(Form1->FEdit_Eniu, "20");
     },
     "Transfer2Btn",
     QStringList{"FEdit_Ha", "FEdit_Hp", "FEdit_niu", "FEdit_u"} + kStateFields,
     {kDomain}},
    {"hyperbolic anomaly on an asymptote",
     TypeAnomalyOnAnAsymptote,
     "Transfer2Btn",
     {"FEdit_Ha", "FEdit_Hp", "FEdit_Eniu", "FEdit_u"},
     {kDomain, kDivisionByZero}},
    {"BtnOrbRun, e exactly 1", [] { TypeElements("7000", "1", "30", "40", "60", "45"); }, "BtnOrbRun", {}, {kInvalid}},
    {"BtnOrbRun, heights mode, Rp + Ra = 0",
     [] {
       Form1->Check2->setChecked(true);
       FormFixture::Type(Form1->FEdit_Rz, "6371");
       FormFixture::Type(Form1->FEdit_Ha, "-6371");
       FormFixture::Type(Form1->FEdit_Hp, "-6371");
     },
     "BtnOrbRun",
     {},
     {kInvalid}},
};

TEST_F(OrbitPanel, FaultsStopTheHandlerWithTheFieldsWrittenBeforeThem) {
  for (const TFaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    messages.clear();
    Type(Form1->FEdit_X, "1");  // a state the failing conversions must leave alone
    Type(Form1->FEdit_Vy, "2");
    c.prepare();
    const auto before = AllFieldTexts();
    Press(Form1->findChild<QAbstractButton*>(c.button));
    const auto after = AllFieldTexts();
    EXPECT_EQ(Sorted(Changed(before, after)), Sorted(c.changed));
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(c.messages.size()));
    for (std::size_t n = 0; n < messages.size(); ++n)
      EXPECT_TRUE(messages[n].text.startsWith(c.messages[static_cast<qsizetype>(n)])) << messages[n].text.toStdString();
  }
}

// Where a domain error was reported, the NaN reaches its fields as the
// formatting writes it, and the finite results are still written.
TEST_F(OrbitPanel, DomainErrorNaNsReachOnlyTheirFields) {
  TypeElements("7000", "1.5", "30", "40", "30", "10");
  Press(Form1->Transfer2Btn);
  EXPECT_TRUE(Text(Form1->FEdit_Eniu).contains("nan"));
  for (TFEdit* f : {Form1->FEdit_Vx, Form1->FEdit_Vy, Form1->FEdit_Vz}) EXPECT_TRUE(Text(f).contains("nan"));
  // p = -8750 km and rho = p / (1 + 1.5 cos 30): a finite position.
  const double rho = -8750.0 / (1.0 + 1.5 * std::cos(30.0 * matem::kRadPerDeg));
  const TStateVector s = ShownState();
  EXPECT_NEAR(Norm(s.r), std::fabs(rho) * 1e3, 1e-6);  // rounding of a few products
}

// ---------------------------------------------------------------------------
// The check-box pairs.

struct TPair {
  const char* name;
  QCheckBox* TForm1::*first;
  QCheckBox* TForm1::*second;
  std::vector<TFEdit * TForm1::*> firstFields;
  std::vector<TFEdit * TForm1::*> secondFields;
};

const std::array kPairs = {
    TPair{"size and shape",
          &TForm1::Check1,
          &TForm1::Check2,
          {&TForm1::FEdit_A, &TForm1::FEdit_e},
          {&TForm1::FEdit_Ha, &TForm1::FEdit_Hp}},
    TPair{"anomaly", &TForm1::Check3, &TForm1::Check4, {&TForm1::FEdit_niu}, {&TForm1::FEdit_Eniu}},
    TPair{"angle from the node", &TForm1::Check5, &TForm1::Check6, {&TForm1::FEdit_w}, {&TForm1::FEdit_u}},
};

// The pair shows `firstActive`: boxes opposite, the active form's fields
// enabled and the other's disabled.
void ExpectPairState(const TPair& pair, bool firstActive) {
  EXPECT_EQ((Form1->*pair.first)->isChecked(), firstActive);
  EXPECT_EQ((Form1->*pair.second)->isChecked(), !firstActive);
  for (auto field : pair.firstFields) EXPECT_EQ((Form1->*field)->isEnabled(), firstActive);
  for (auto field : pair.secondFields) EXPECT_EQ((Form1->*field)->isEnabled(), !firstActive);
}

TEST_F(OrbitPanel, AClickOnEitherBoxFlipsThePair) {
  for (const TPair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    ExpectPairState(pair, true);
    Press(Form1->*pair.second);  // the clear box
    ExpectPairState(pair, false);
    Press(Form1->*pair.second);  // now the checked one
    ExpectPairState(pair, true);
    Press(Form1->*pair.first);  // the checked box
    ExpectPairState(pair, false);
    Press(Form1->*pair.first);
    ExpectPairState(pair, true);
  }
  // The other pairs and the unpaired fields are not touched.
  EXPECT_TRUE(Form1->FEdit_i->isEnabled());
  EXPECT_TRUE(Form1->FEdit_omega->isEnabled());
  EXPECT_TRUE(Form1->FEdit_Rz->isEnabled());
}

// Setting a box from code runs its handler as a click does (the autosave
// load relies on it), and setting both boxes of a pair to one state leaves
// the last one set in it and its partner opposite.
TEST_F(OrbitPanel, BoxesSetFromCodeKeepTheirPairConsistent) {
  for (const TPair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    (Form1->*pair.second)->setChecked(true);
    ExpectPairState(pair, false);
    (Form1->*pair.first)->setChecked(true);
    ExpectPairState(pair, true);
    (Form1->*pair.first)->setChecked(true);  // no change, nothing runs
    ExpectPairState(pair, true);
    (Form1->*pair.first)->setChecked(true);
    (Form1->*pair.second)->setChecked(true);  // both checked: the second wins
    ExpectPairState(pair, false);
    (Form1->*pair.second)->setChecked(false);
    (Form1->*pair.first)->setChecked(false);  // both clear: the first wins, clear
    ExpectPairState(pair, false);
    (Form1->*pair.first)->setChecked(true);
    ExpectPairState(pair, true);
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
