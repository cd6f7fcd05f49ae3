#include "words/FaultWords.h"

#include "fault/FaultText.h"
#include "fault/FloatFault.h"

namespace words {

namespace {
constexpr fault::TFaultForms kRussianForms{RussianKind, RussianForm, RussianForm, RussianForm};
}  // namespace

const char* RussianKind(fault::FaultKind kind) noexcept {
  switch (kind) {
    case fault::FaultKind::InvalidOperation: return "Недопустимая операция с плавающей точкой";
    case fault::FaultKind::DivisionByZero: return "Деление на ноль";
    case fault::FaultKind::Overflow: return "Переполнение с плавающей точкой";
  }
  return "Ошибка вычислений";
}

const char* RussianForm(fault::EFaultPlace place) noexcept {
  using enum fault::EFaultPlace;
  switch (place) {
    case StateFromElements: return "вектор состояния по элементам орбиты";
    case ElementsFromState: return "элементы орбиты по вектору состояния";
    case ZeroDistanceFromCentre: return "расстояние от центра Земли равно нулю";
    case CollinearPositionVelocity: return "векторы положения и скорости коллинеарны (r × v = 0)";
    case TrueAnomalyOnAsymptote: return "истинная аномалия на асимптоте гиперболы (1 + e·cos ν = 0)";
    case ZeroFocalParameter: return "фокальный параметр орбиты равен нулю";
    case ZeroApsidesSum: return "сумма радиусов перигея и апогея равна нулю";
    case EccentricityOne: return "эксцентриситет равен 1";
    case EccentricityMinusOne: return "эксцентриситет равен −1";
    case EccentricityOneApogeeInfinite: return "эксцентриситет равен 1: радиус апогея бесконечен";
    case EccentricityOneApogeeUndefined: return "эксцентриситет равен 1: радиус апогея не определён";
    case EccentricityMinusOnePerigeeUndefined: return "эксцентриситет равен −1: радиус перигея не определён";
    case EccentricAnomalyUndefined: return "эксцентрическая аномалия не определена: орбита не эллиптическая (e > 1)";
    case VectorDivision: return "деление вектора на число";
    case MatrixInversion: return "обращение матрицы";
    case VectorMatrixProduct: return "произведение векторов и матриц";
    case EpochTimeNotFinite: return "время эпохи не является конечным числом";
    case EpochTimeTooLarge: return "время эпохи слишком велико для полиномов";
    case JulianDateYearMonthRange:
      return "год и месяц должны лежать в пределах от -2147483648 до 2147483647 (дробная часть отбрасывается)";
    case TimeOfDayOutOfRange: return "время суток вне диапазона чисел";
    case SiderealTimeOutOfRange: return "звёздное время вне диапазона чисел";
    case EarthRotationVelocityOutOfRange: return "учёт вращения Земли: скорость вне диапазона чисел";
    case J2000ToAbsolute: return "перевод из J2000 в АСК";
    case AbsoluteToJ2000: return "перевод из АСК в J2000";
    case AbsoluteToGreenwich: return "перевод из АСК в ГВСК";
    case GreenwichToAbsolute: return "перевод из ГВСК в АСК";
    case AbsoluteToFrozen: return "перевод из АСК в ГИСК";
    case FrozenToAbsolute: return "перевод из ГИСК в АСК";
    case GreenwichRadiusOutOfRange: return "длина радиус-вектора в ГВСК вне диапазона чисел";
    case LatitudeUndefined: return "широта не определена: радиус-вектор в ГВСК нулевой длины (деление zG на ρ = 0)";
    case LongitudeUndefined: return "долгота не определена: проекция радиус-вектора на экватор нулевой длины";
    case HeightOutOfRange: return "высота над сферой вне диапазона чисел";
    case Coordinate: return "координата";
    case FieldValue: return "значение поля {}";
    case FieldValueOutOfRange: return "значение поля {} вне диапазона чисел";
    case FieldResultNotFinite: return "результат для поля {} не является конечным числом";
    case FieldScaleZero: return "масштаб поля {} равен нулю";
    case AutosaveValueNotANumber: return "поле {}: значение {} не является числом";
    case AutosaveValueOutOfRange: return "поле {}: значение {} вне диапазона чисел";
    case AutosaveValueNotInteger: return "поле {}: значение {} не переводится в 32-битное целое число";
  }
  return "";
}

const char* RussianForm(fault::EFaultDetail detail) noexcept {
  switch (detail) {
    case fault::EFaultDetail::None: return "";
    case fault::EFaultDetail::ResultOutOfRange: return "{}: результат вне диапазона чисел";
    case fault::EFaultDetail::InputNotFinite: return "{}: исходные данные не являются конечными числами";
    case fault::EFaultDetail::InMetresOutOfRange: return "{} в метрах вне диапазона чисел";
  }
  return "";
}

const char* RussianForm(fault::EFaultConsequence consequence) noexcept {
  switch (consequence) {
    case fault::EFaultConsequence::None: return "";
    case fault::EFaultConsequence::AutosaveNotWritten: return "{}. Файл автосохранения не записан, выход отменён";
    case fault::EFaultConsequence::ReportNotWritten: return "{}. Отчёт не записан";
  }
  return "";
}

std::string RussianFaultText(const fault::EFloatFault& fault) {
  return fault::ComposeFaultText(fault.Codes(), kRussianForms);
}

}  // namespace words
