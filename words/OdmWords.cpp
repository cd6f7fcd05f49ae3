#include "words/OdmWords.h"

#include "odm/OdmErrorText.h"

#include <fmt/format.h>

namespace words {

const char* RussianForm(odm::EOdmError code) noexcept {
  using odm::EOdmError;
  switch (code) {
    case EOdmError::CannotOpen: return "не удаётся открыть файл";
    case EOdmError::ReadError: return "ошибка чтения";
    case EOdmError::LineTooLong: return "строка длиннее {1} байт: не строка сообщения об орбите";
    case EOdmError::BadCharacter: return "колонка {1}: управляющий символ или байты не в UTF-8";
    case EOdmError::NotAMessage: return "не сообщение CCSDS об орбите (OPM, OMM или OEM): оно начинается с «{1}»";
    case EOdmError::UnsupportedVersion: return "{0}: версия {1} не читается; читаются версии 2.0 и 3.0";
    case EOdmError::NotKeywordValue: return "не строка КЛЮЧ = ЗНАЧЕНИЕ: «{1}»";
    case EOdmError::UnknownKeyword: return "{0}: не ключ этого сообщения";
    case EOdmError::KeywordOutOfPlace: return "{0}: не на своём месте (после ключей блока {1})";
    case EOdmError::DuplicateKeyword: return "{0}: задан дважды";
    case EOdmError::MissingKeyword: return "{0}: отсутствует в блоке {1}";
    case EOdmError::EmptyValue: return "{0}: нет значения";
    case EOdmError::NotANumber: return "{0}: не число: «{1}»";
    case EOdmError::NotAnInteger: return "{0}: не целое число: «{1}»";
    case EOdmError::NotAnEpoch: return "{0}: не эпоха ГГГГ-ММ-ДДTчч:мм:сс или ГГГГ-ДДДTчч:мм:сс: «{1}»";
    case EOdmError::WrongUnit: return "{0}: единица [{1}] не та, что в стандарте [{2}]";
    case EOdmError::UnitNotWanted: return "{0}: значение без единицы; указано [{1}]";
    case EOdmError::CommentOutOfPlace:
      return "COMMENT между строками эфемерид: комментарии ставятся перед первой строкой";
    case EOdmError::DataLineFieldCount: return "строка эфемерид содержит эпоху и 6 или 9 чисел; в этой полей: {1}";
    case EOdmError::DataLineOutOfPlace: return "строка эфемерид вне данных сегмента: «{1}»";
    case EOdmError::CovarianceRowCount: return "строка ковариации: значений {1}, а нижнему треугольнику нужно {2}";
    case EOdmError::MarkerOutOfPlace: return "{0}: не на своём месте";
    case EOdmError::NoSegment: return "в сообщении эфемерид нет сегмента (META_START)";
    case EOdmError::XmlSyntax: return "XML с ошибкой разметки: {1}";
    case EOdmError::XmlElementOutOfPlace: return "элемент <{0}> не на своём месте в <{1}>";
    case EOdmError::XmlDoctype: return "объявление типа документа: в сообщении об орбите не читается";
    case EOdmError::CenterNotEarth: return "{0}: центр «{1}» — не Земля; переводится только EARTH";
    case EOdmError::FrameNotSupported: return "{0}: системы координат «{1}» в программе нет";
    case EOdmError::TimeSystemNotSupported:
      return "{0}: шкалы времени «{1}» в программе нет (есть UTC, TAI, TT, GPS, UT1)";
    case EOdmError::NotSgp4Elements: return "{0}: «{1}»: нужны средние элементы SGP4";
    case EOdmError::NoMeanMotion:
      return "средние элементы заданы через SEMI_MAJOR_AXIS; SGP4 начинает со среднего движения MEAN_MOTION";
    case EOdmError::NoBstar: return "в средних элементах нет BSTAR; SGP4 нужен этот член торможения";
  }
  return "";
}

namespace {

// The reader's names of the blocks, which the forms of a keyword out of
// place or missing name in {1}.
std::string RussianBlockName(const std::string& english) {
  struct TName {
    const char* english;
    const char* russian;
  };
  static constexpr TName kNames[] = {
      {"the header", "заголовок"},
      {"the metadata", "метаданные"},
      {"the state vector", "вектор состояния"},
      {"the mean elements", "средние элементы"},
      {"the Keplerian elements", "кеплеровы элементы"},
      {"the spacecraft parameters", "параметры КА"},
      {"the TLE parameters", "параметры TLE"},
      {"the covariance matrix", "матрица ковариации"},
      {"the maneuver parameters", "параметры манёвра"},
      {"the user-defined parameters", "параметры пользователя"},
      {"the ephemeris lines", "строки эфемерид"},
  };
  for (const TName& n : kNames)
    if (english == n.english) return std::string("«") + n.russian + "»";
  return english;
}

}  // namespace

std::string RussianLocation(const odm::TOdmFault& fault) {
  if (fault.line <= 0) return fault.file;
  const std::string line = fmt::format("строка {}", fault.line);
  return fault.file.empty() ? line : fault.file + ", " + line;
}

std::string RussianText(const odm::TOdmFault& fault) {
  const char* form = RussianForm(fault.code);
  odm::TOdmFault worded = fault;
  if (fault.code == odm::EOdmError::MissingKeyword || fault.code == odm::EOdmError::KeywordOutOfPlace)
    worded.value = RussianBlockName(fault.value);
  const std::string reason = odm::FilledForm(form, worded).value_or(form);
  const std::string where = RussianLocation(fault);
  return where.empty() ? reason : where + ": " + reason;
}

}  // namespace words
