// The words of the floating-point faults: every code has its English form
// (fault/FaultText.h) and its Russian one (words/FaultWords.h), and the
// faults the numeric code raises read in Russian exactly as the window has
// always shown them.

#include "conversions/ScreenState.h"
#include "fault/DomainError.h"
#include "fault/FaultText.h"
#include "fault/FloatFault.h"
#include "frames/Frames.h"
#include "frames/Spherical.h"
#include "io/AutosaveWrite.h"
#include "matem/Constants.h"
#include "matem/EpochPowers.h"
#include "matem/Finite.h"
#include "matem/JulianDate.h"
#include "matem/Kepler.h"
#include "matem/KeplerInputModes.h"
#include "matem/Sidereal.h"
#include "matem/Vector.h"
#include "words/FaultWords.h"
#include "tests/support/PoCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fault::EFaultConsequence;
using fault::EFaultDetail;
using fault::EFaultPlace;
using fault::FaultKind;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One code's two forms.
struct TForms {
  std::string english;
  std::string russian;
};

std::vector<TForms> EveryCodesForms() {
  std::vector<TForms> forms;
  for (const FaultKind kind : fault::kEveryFaultKind)
    forms.push_back({fault::EnglishKind(kind), words::RussianKind(kind)});
  for (const EFaultPlace place : fault::kEveryFaultPlace)
    forms.push_back({fault::EnglishForm(place), words::RussianForm(place)});
  for (const EFaultDetail detail : fault::kEveryFaultDetail)
    forms.push_back({fault::EnglishForm(detail), words::RussianForm(detail)});
  for (const EFaultConsequence consequence : fault::kEveryFaultConsequence)
    forms.push_back({fault::EnglishForm(consequence), words::RussianForm(consequence)});
  return forms;
}

std::size_t FieldCount(std::string_view form) {
  std::size_t count = 0;
  for (std::size_t at = form.find("{}"); at != std::string_view::npos; at = form.find("{}", at + 2)) ++count;
  return count;
}

TEST(FaultWords, EveryCodeHasItsEnglishAndRussianFormsEachItsOwn) {
  std::set<std::string> english, russian;
  for (const TForms& f : EveryCodesForms()) {
    SCOPED_TRACE(f.english);
    EXPECT_FALSE(f.english.empty());
    EXPECT_FALSE(f.russian.empty());
    EXPECT_NE(f.english, f.russian);
    EXPECT_EQ(FieldCount(f.russian), FieldCount(f.english)) << f.russian;
    EXPECT_TRUE(english.insert(f.english).second) << "two codes share the English form";
    EXPECT_TRUE(russian.insert(f.russian).second) << "two codes share the Russian form " << f.russian;
  }
}

// The lists hold every enumerator in order: a code added to an enumeration
// but not to its list would have forms beyond the list's end.
TEST(FaultWords, ListsHoldEveryCodeInOrder) {
  for (std::size_t k = 0; k < fault::kEveryFaultKind.size(); ++k)
    EXPECT_EQ(fault::kEveryFaultKind[k], static_cast<FaultKind>(k));
  EXPECT_STREQ(words::RussianKind(static_cast<FaultKind>(fault::kEveryFaultKind.size())), "Ошибка вычислений");
  EXPECT_STREQ(fault::EnglishKind(static_cast<FaultKind>(fault::kEveryFaultKind.size())), "computation fault");

  for (std::size_t k = 0; k < fault::kEveryFaultPlace.size(); ++k)
    EXPECT_EQ(fault::kEveryFaultPlace[k], static_cast<EFaultPlace>(k)) << k;
  const auto beyondPlaces = static_cast<EFaultPlace>(fault::kEveryFaultPlace.size());
  EXPECT_STREQ(fault::EnglishForm(beyondPlaces), "");
  EXPECT_STREQ(words::RussianForm(beyondPlaces), "");

  // None comes first and has no form.
  EXPECT_STREQ(fault::EnglishForm(EFaultDetail::None), "");
  EXPECT_STREQ(words::RussianForm(EFaultDetail::None), "");
  for (std::size_t k = 0; k < fault::kEveryFaultDetail.size(); ++k)
    EXPECT_EQ(fault::kEveryFaultDetail[k], static_cast<EFaultDetail>(k + 1)) << k;
  EXPECT_STREQ(fault::EnglishForm(static_cast<EFaultDetail>(fault::kEveryFaultDetail.size() + 1)), "");

  EXPECT_STREQ(fault::EnglishForm(EFaultConsequence::None), "");
  EXPECT_STREQ(words::RussianForm(EFaultConsequence::None), "");
  for (std::size_t k = 0; k < fault::kEveryFaultConsequence.size(); ++k)
    EXPECT_EQ(fault::kEveryFaultConsequence[k], static_cast<EFaultConsequence>(k + 1)) << k;
  EXPECT_STREQ(fault::EnglishForm(static_cast<EFaultConsequence>(fault::kEveryFaultConsequence.size() + 1)), "");
}

// The batch converter says in Russian what the window says: its catalogue
// translates each English form into the window's Russian one.
TEST(FaultWords, BatchCatalogueTranslatesEachEnglishFormIntoTheWindowsRussian) {
  const std::map<std::string, std::string> catalogue =
      test_support::ReadPoCatalogue(std::filesystem::path(ORBCONV_SOURCE_DIR) / "batch/po/ru.po");
  ASSERT_FALSE(catalogue.empty()) << "the catalogue was not read";
  for (const TForms& f : EveryCodesForms()) {
    const auto entry = catalogue.find(f.english);
    ASSERT_NE(entry, catalogue.end()) << f.english;
    EXPECT_EQ(entry->second, f.russian) << f.english;
  }
}

// A true anomaly on the asymptote of a hyperbola with e just below 2, where
// 1 + e cos(niu) rounds to exactly 0 (searched, as no e makes it so for all).
matem::TOrbitElements ElementsOnTheAsymptote() {
  for (int k = 0; k < 100000; ++k) {
    const double e = 2.0 - std::ldexp(k, -20);
    const double niu = std::acos(-1.0 / e);
    if (1.0 + e * std::cos(niu) == 0.0) {
      matem::TOrbitElements el;
      el.A = -2.0e7;
      el.e = e;
      el.niu = niu;
      return el;
    }
  }
  ADD_FAILURE() << "no anomaly on the asymptote found";
  return {};
}

matem::TOrbitElements Elements(double A, double e) {
  matem::TOrbitElements el;
  el.A = A;
  el.e = e;
  return el;
}

// A hyperbolic state vector (A = -7000 km, e = 2).
matem::TStateVector HyperbolicState() {
  matem::TOrbitElements el = Elements(-7.0e6, 2.0);
  el.niu = 0.5;
  return matem::ElementsToState(el);
}

matem::TMatrix Identity() {
  matem::TMatrix m;
  m.a11 = m.a22 = m.a33 = 1.0;
  return m;
}

const matem::TSiderealAngle kAngle = matem::SiderealAngle({2000, 1, 1, 0, 0, 0});

struct TRealFault {
  const char* name;
  std::function<void()> raise;
  const char* text;  // as the window showed it before the faults carried codes
};

// Faults raised by the numeric routines themselves; where no input reaches a
// place (an earlier guard of the same routine fires first), by the guard the
// routine calls, with the routine's place.
const TRealFault kRealFaults[] = {
    {"zero state vector",
     [] {
       matem::StateToElements({0, 0, 0}, {0, 0, 0});
     },
     "Деление на ноль: расстояние от центра Земли равно нулю"},
    {"radial velocity",
     [] {
       matem::StateToElements({7e6, 0, 0}, {1000, 0, 0});
     },
     "Недопустимая операция с плавающей точкой: векторы положения и скорости коллинеарны (r × v = 0)"},
    {"escape speed",
     [] {
       matem::StateToElements({7e6, 0, 0}, {0, std::sqrt(2.0 * matem::kMu / 7e6), 0});
     },
     "Деление на ноль: эксцентриситет равен 1: радиус апогея бесконечен"},
    {"hyperbolic state", [] { matem::StateToElements(HyperbolicState().r, HyperbolicState().v); },
     "Недопустимая операция с плавающей точкой: эксцентрическая аномалия не определена: орбита не эллиптическая "
     "(e > 1)"},
    {"huge state",
     [] {
       matem::StateToElements({1e300, 1e300, 0}, {1e300, 0, 1e300});
     },
     "Переполнение с плавающей точкой: произведение векторов и матриц"},
    {"state beyond the range in the elements", [] { matem::RequireInRange(kInf, EFaultPlace::ElementsFromState); },
     "Переполнение с плавающей точкой: элементы орбиты по вектору состояния"},
    {"asymptote", [] { matem::ElementsToState(ElementsOnTheAsymptote()); },
     "Деление на ноль: истинная аномалия на асимптоте гиперболы (1 + e·cos ν = 0)"},
    {"parabola", [] { matem::ElementsToState(Elements(7e6, 1.0)); },
     "Деление на ноль: фокальный параметр орбиты равен нулю"},
    {"huge elements", [] { matem::ElementsToState(Elements(1e300, 1e200)); },
     "Переполнение с плавающей точкой: вектор состояния по элементам орбиты"},
    {"vector over zero",
     [] {
       matem::DivideVector({1, 0, 0}, 0.0);
     },
     "Деление на ноль: деление вектора на число"},
    {"zero vector over zero",
     [] {
       matem::DivideVector({0, 0, 0}, 0.0);
     },
     "Недопустимая операция с плавающей точкой: деление вектора на число"},
    {"singular matrix", [] { matem::InverseByCofactors(matem::TMatrix{}); },
     "Недопустимая операция с плавающей точкой: обращение матрицы"},
    {"cross product",
     [] {
       matem::CrossProduct({1e300, 0, 0}, {0, 1e300, 0});
     },
     "Переполнение с плавающей точкой: произведение векторов и матриц"},
    {"infinite epoch", [] { matem::EpochPowers(kInf); },
     "Недопустимая операция с плавающей точкой: время эпохи не является конечным числом"},
    {"far epoch", [] { matem::EpochPowers(1e200); },
     "Переполнение с плавающей точкой: время эпохи слишком велико для полиномов"},
    {"year beyond 32 bits",
     [] {
       matem::RequireJulianDateRange({1e10, 1, 1, 0, 0, 0});
     },
     "Недопустимая операция с плавающей точкой: год и месяц должны лежать в пределах от -2147483648 до 2147483647 "
     "(дробная часть отбрасывается)"},
    {"huge hour",
     [] {
       matem::SiderealAngle({2000, 1, 1, 1e306, 0, 0});
     },
     "Переполнение с плавающей точкой: время суток вне диапазона чисел"},
    {"huge day",
     [] {
       matem::SiderealAngle({2000, 1, 1e300, 0, 0, 0});
     },
     "Переполнение с плавающей точкой: время эпохи слишком велико для полиномов"},
    {"sidereal seconds", [] { matem::RequireNoInfinity(kInf, EFaultPlace::SiderealTimeOutOfRange); },
     "Переполнение с плавающей точкой: звёздное время вне диапазона чисел"},
    {"Earth rotation",
     [] {
       matem::RemoveEarthRotation({std::numeric_limits<double>::max(), 0, 0}, {0, 1e308, 0});
     },
     "Переполнение с плавающей точкой: учёт вращения Земли: скорость вне диапазона чисел"},
    {"apsides at e = 1", [] { matem::ApsidesFromAxis(7000, 1.0); },
     "Недопустимая операция с плавающей точкой: эксцентриситет равен 1: радиус апогея не определён"},
    {"apsides at e = -1", [] { matem::ApsidesFromAxis(7000, -1.0); },
     "Недопустимая операция с плавающей точкой: эксцентриситет равен −1: радиус перигея не определён"},
    {"opposite apsides", [] { matem::AxisFromApsides(100, -100); },
     "Деление на ноль: сумма радиусов перигея и апогея равна нулю"},
    {"eccentric anomaly at e = -1", [] { matem::EccentricAnomalyDeg(30, -1.0); },
     "Деление на ноль: эксцентриситет равен −1"},
    {"true anomaly at e = 1", [] { matem::TrueAnomalyDeg(30, 1.0); }, "Деление на ноль: эксцентриситет равен 1"},
    {"J2000 from a NaN",
     [] {
       frames::AbsoluteToJ2000(Identity(), {{kNaN, 0, 0}, {}});
     },
     "Недопустимая операция с плавающей точкой: перевод из АСК в J2000: исходные данные не являются конечными числами"},
    {"J2000 result",
     [] {
       matem::RequireFiniteState({{kInf, 0, 0}, {}}, true, EFaultPlace::J2000ToAbsolute);
     },
     "Переполнение с плавающей точкой: перевод из J2000 в АСК: результат вне диапазона чисел"},
    {"Greenwich from an infinity",
     [] {
       frames::AbsoluteToGreenwich(kAngle, {{kInf, 0, 0}, {}});
     },
     "Недопустимая операция с плавающей точкой: перевод из АСК в ГВСК: исходные данные не являются конечными числами"},
    {"Greenwich result",
     [] {
       matem::RequireFiniteState({{}, {kInf, 0, 0}}, true, EFaultPlace::GreenwichToAbsolute);
     },
     "Переполнение с плавающей точкой: перевод из ГВСК в АСК: результат вне диапазона чисел"},
    {"huge Greenwich state",
     [] {
       frames::GreenwichToAbsolute(kAngle, {{1.7e308, 1.7e308, 0}, {}});
     },
     "Переполнение с плавающей точкой: произведение векторов и матриц"},
    {"frozen from a NaN",
     [] {
       frames::AbsoluteToFrozen(kAngle, 0.0, {{kNaN, 0, 0}, {}});
     },
     "Недопустимая операция с плавающей точкой: перевод из АСК в ГИСК: исходные данные не являются конечными числами"},
    {"absolute from a NaN",
     [] {
       frames::FrozenToAbsolute(kAngle, 0.0, {{kNaN, 0, 0}, {}});
     },
     "Недопустимая операция с плавающей точкой: перевод из ГИСК в АСК: исходные данные не являются конечными числами"},
    {"zero Greenwich position",
     [] {
       frames::SphericalPosition({0, 0, 0});
     },
     "Недопустимая операция с плавающей точкой: широта не определена: радиус-вектор в ГВСК нулевой длины (деление zG "
     "на ρ = 0)"},
    {"no equatorial projection", [] { fault::Divide(1.0, 0.0, EFaultPlace::LongitudeUndefined); },
     "Деление на ноль: долгота не определена: проекция радиус-вектора на экватор нулевой длины"},
    {"huge Greenwich position",
     [] {
       frames::SphericalPosition({1.7e308, 1.7e308, 0});
     },
     "Переполнение с плавающей точкой: длина радиус-вектора в ГВСК вне диапазона чисел"},
    {"infinite radius", [] { frames::HeightOverSphere(kInf, 6371); },
     "Переполнение с плавающей точкой: высота над сферой вне диапазона чисел"},
    {"huge coordinate",
     [] {
       conversions::StateInMetres({1e306, 0, 0, 0, 0, 0});
     },
     "Переполнение с плавающей точкой: координата в метрах вне диапазона чисел"},
    {"autosave NaN", [] { io::AutosaveReal(kNaN, "FEdit_JD"); },
     "Недопустимая операция с плавающей точкой: поле FEdit_JD: значение nan не является числом"},
    {"autosave infinity", [] { io::AutosaveReal(-kInf, "FEdit_JD"); },
     "Переполнение с плавающей точкой: поле FEdit_JD: значение -inf вне диапазона чисел"},
    {"autosave integer", [] { io::AutosaveInteger(1e20, "FEdit_Year"); },
     "Недопустимая операция с плавающей точкой: поле FEdit_Year: значение 1e+20 не переводится в 32-битное целое "
     "число"},
    // The window's checks of its fields, as app/ and controls/ raise them.
    {"field position in metres",
     [] {
       conversions::KmToMetres(1e306, EFaultPlace::FieldValue, {"FEdit_X", ""});
     },
     "Переполнение с плавающей точкой: значение поля FEdit_X в метрах вне диапазона чисел"},
    {"typed infinity",
     [] {
       throw fault::EFloatFault(FaultKind::Overflow, EFaultPlace::FieldValueOutOfRange, {"FEdit_Vx", ""});
     },
     "Переполнение с плавающей точкой: значение поля FEdit_Vx вне диапазона чисел"},
    {"NaN result",
     [] {
       fault::RequireFinite(kNaN, EFaultPlace::FieldResultNotFinite, {"FEdit_fi", ""});
     },
     "Недопустимая операция с плавающей точкой: результат для поля FEdit_fi не является конечным числом"},
    {"zero scale",
     [] {
       fault::RaiseZeroDivisor(5.0, EFaultPlace::FieldScaleZero, {"FEdit_A", ""});
     },
     "Деление на ноль: масштаб поля FEdit_A равен нулю"},
    {"exit cancelled",
     [] {
       try {
         io::AutosaveReal(kInf, "FEdit_A");
       } catch (const fault::EFloatFault& f) {
         throw f.WithConsequence(EFaultConsequence::AutosaveNotWritten);
       }
     },
     "Переполнение с плавающей точкой: поле FEdit_A: значение inf вне диапазона чисел. Файл автосохранения не записан, "
     "выход отменён"},
    {"report not written",
     [] {
       try {
         throw fault::EFloatFault(FaultKind::Overflow, EFaultPlace::FieldValueOutOfRange, {"FEdit_Vy2", ""});
       } catch (const fault::EFloatFault& f) {
         throw f.WithConsequence(EFaultConsequence::ReportNotWritten);
       }
     },
     "Переполнение с плавающей точкой: значение поля FEdit_Vy2 вне диапазона чисел. Отчёт не записан"},
};

TEST(FaultWords, RealFaultsReadAsTheWindowShowsThem) {
  // The hyperbolic state's eccentric anomaly takes the root of a negative
  // number on its way to the fault.
  const fault::DomainErrorReporter previous = fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  for (const TRealFault& c : kRealFaults) {
    SCOPED_TRACE(c.name);
    try {
      c.raise();
      ADD_FAILURE() << "no fault raised";
    } catch (const fault::EFloatFault& f) {
      EXPECT_EQ(words::RussianFaultText(f), c.text) << f.what();
    }
  }
  fault::SetDomainErrorReporter(previous);
}

}  // namespace
