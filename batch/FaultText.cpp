#include "batch/FaultText.h"

#include "batch/Messages.h"

#include <array>
#include <utility>

namespace batch {

namespace {

using TWording = std::pair<std::string_view, const char*>;  // the numeric code's text, then ours

// Every text the numeric code gives a fault, whole or as the part before a
// composed ending.
constexpr std::array kWordings{
    TWording{"вектор состояния по элементам орбиты", ForTranslation("the state vector from the orbit elements")},
    TWording{"векторы положения и скорости коллинеарны (r × v = 0)",
             ForTranslation("the position and velocity vectors are collinear (r × v = 0)")},
    TWording{"время суток вне диапазона чисел", ForTranslation("the time of day is beyond the range of a double")},
    TWording{"время эпохи не является конечным числом", ForTranslation("the epoch time is not a finite number")},
    TWording{"время эпохи слишком велико для полиномов", ForTranslation("the epoch time is too large for the polynomials")},
    TWording{"высота над сферой вне диапазона чисел", ForTranslation("the height over the sphere is beyond the range of a double")},
    TWording{"год и месяц должны лежать в пределах от -2147483648 до 2147483647 (дробная часть отбрасывается)",
             ForTranslation("the year and month must lie from -2147483648 to 2147483647 (the fraction is dropped)")},
    TWording{"деление вектора на число", ForTranslation("dividing a vector by a number")},
    TWording{"длина радиус-вектора в ГВСК вне диапазона чисел",
             ForTranslation("the length of the ГВСК position vector is beyond the range of a double")},
    TWording{"долгота не определена: проекция радиус-вектора на экватор нулевой длины",
             ForTranslation("the longitude is not defined: the position's projection on the equator has zero length")},
    TWording{"звёздное время вне диапазона чисел", ForTranslation("the sidereal time is beyond the range of a double")},
    TWording{"истинная аномалия на асимптоте гиперболы (1 + e·cos ν = 0)",
             ForTranslation("the true anomaly is on the hyperbola's asymptote (1 + e·cos ν = 0)")},
    TWording{"координата", ForTranslation("coordinate")},
    TWording{"обращение матрицы", ForTranslation("inverting a matrix")},
    TWording{"перевод из J2000 в АСК", ForTranslation("J2000 to АСК")},
    TWording{"перевод из АСК в J2000", ForTranslation("АСК to J2000")},
    TWording{"перевод из АСК в ГВСК", ForTranslation("АСК to ГВСК")},
    TWording{"перевод из АСК в ГИСК", ForTranslation("АСК to ГИСК")},
    TWording{"перевод из ГВСК в АСК", ForTranslation("ГВСК to АСК")},
    TWording{"перевод из ГИСК в АСК", ForTranslation("ГИСК to АСК")},
    TWording{"произведение векторов и матриц", ForTranslation("a product of vectors and matrices")},
    TWording{"расстояние от центра Земли равно нулю", ForTranslation("the distance from the Earth's centre is zero")},
    TWording{"сумма радиусов перигея и апогея равна нулю", ForTranslation("the perigee and apogee radii add up to zero")},
    TWording{"учёт вращения Земли: скорость вне диапазона чисел",
             ForTranslation("the Earth's rotation: the velocity is beyond the range of a double")},
    TWording{"фокальный параметр орбиты равен нулю", ForTranslation("the orbit's focal parameter is zero")},
    TWording{"широта не определена: радиус-вектор в ГВСК нулевой длины (деление zG на ρ = 0)",
             ForTranslation("the latitude is not defined: the ГВСК position vector has zero length (zG divided by ρ = 0)")},
    TWording{"эксцентриситет равен 1", ForTranslation("the eccentricity is 1")},
    TWording{"эксцентриситет равен 1: радиус апогея бесконечен", ForTranslation("the eccentricity is 1: the apogee radius is infinite")},
    TWording{"эксцентриситет равен 1: радиус апогея не определён",
             ForTranslation("the eccentricity is 1: the apogee radius is not defined")},
    TWording{"эксцентриситет равен −1", ForTranslation("the eccentricity is −1")},
    TWording{"эксцентриситет равен −1: радиус перигея не определён",
             ForTranslation("the eccentricity is −1: the perigee radius is not defined")},
    TWording{"эксцентрическая аномалия не определена: орбита не эллиптическая (e > 1)",
             ForTranslation("the eccentric anomaly is not defined: the orbit is not elliptic (e > 1)")},
    TWording{"элементы орбиты по вектору состояния", ForTranslation("the orbit elements from the state vector")},
};

// Endings the numeric code puts after a text of the table; {} stands for it.
constexpr std::array kEndings{
    TWording{": результат вне диапазона чисел", ForTranslation("{}: the result is beyond the range of a double")},
    TWording{": исходные данные не являются конечными числами", ForTranslation("{}: the input is not finite numbers")},
    TWording{" в метрах вне диапазона чисел", ForTranslation("{} in metres is beyond the range of a double")},
};

const char* KindText(fault::FaultKind kind) {
  switch (kind) {
    case fault::FaultKind::InvalidOperation: return Tr("floating-point invalid operation");
    case fault::FaultKind::DivisionByZero: return Tr("division by zero");
    case fault::FaultKind::Overflow: return Tr("floating-point overflow");
  }
  return Tr("computation fault");
}

// The place of the fault in the run's language; as the numeric code has it
// when its text is not in the table.
std::string WhereText(std::string_view where) {
  if (const char* english = EnglishFaultText(where)) return Tr(english);
  for (const auto& [ending, form] : kEndings) {
    if (where.size() < ending.size() || where.substr(where.size() - ending.size()) != ending) continue;
    const std::string_view head = where.substr(0, where.size() - ending.size());
    const char* english = EnglishFaultText(head);
    return TrFormat(form, english ? std::string(Tr(english)) : std::string(head));
  }
  return std::string(where);
}

}  // namespace

const char* EnglishFaultText(std::string_view russian) {
  for (const auto& [text, english] : kWordings)
    if (text == russian) return english;
  return nullptr;
}

bool KnowsFaultText(std::string_view russian) {
  if (EnglishFaultText(russian)) return true;
  for (const auto& [ending, form] : kEndings)
    if (ending == russian) return true;
  for (const auto kind : {fault::FaultKind::InvalidOperation, fault::FaultKind::DivisionByZero, fault::FaultKind::Overflow})
    if (russian == fault::FaultKindText(kind)) return true;
  // The name of a kind the switch does not know.
  return russian == "Ошибка вычислений";
}

std::string FaultText(const fault::EFloatFault& fault) {
  if (fault.Where().empty()) return KindText(fault.Kind());
  return fmt::format("{}: {}", KindText(fault.Kind()), WhereText(fault.Where()));
}

}  // namespace batch
