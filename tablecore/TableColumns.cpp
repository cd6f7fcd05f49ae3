#include "tablecore/TableColumns.h"

#include <array>
#include <string_view>

namespace table {

namespace {

using rows::EConversion;

// A column: its short name and its unit ("" for none).
struct TCaption {
  std::string_view name;
  std::string_view unit;
};

constexpr TCaption kDate{"дата", ""};
constexpr TCaption kSinceFreeze{"T", "с"};
constexpr std::array<TCaption, 6> kState{
    {{"X", "км"}, {"Y", "км"}, {"Z", "км"}, {"Vx", "м/с"}, {"Vy", "м/с"}, {"Vz", "м/с"}}};
constexpr std::array<TCaption, 3> kPlace{{{"широта", "градус"}, {"долгота", "градус"}, {"высота", "км"}}};
constexpr std::array<TCaption, 2> kJulian{{{"JD", "сут"}, {"T", "столетий"}}};
// The orbit panel's order: the left column top to bottom, then the right one.
constexpr std::array<TCaption, 10> kElements{{{"A", "км"},
                                              {"e", ""},
                                              {"i", "градус"},
                                              {"Ω", "градус"},
                                              {"ν", "градус"},
                                              {"ω", "градус"},
                                              {"Ha", "км"},
                                              {"Hp", "км"},
                                              {"E", "градус"},
                                              {"u", "градус"}}};
constexpr TCaption kA = kElements[0], kE = kElements[1], kI = kElements[2], kNode = kElements[3],
                   kNiu = kElements[4], kW = kElements[5], kHa = kElements[6], kHp = kElements[7],
                   kEniu = kElements[8], kU = kElements[9];

std::string Header(const TCaption& c) {
  std::string h(c.name);
  if (!c.unit.empty()) h += ", [" + std::string(c.unit) + "]";
  return h;
}

// The typed values of a row, in order.
std::vector<TCaption> TypedCaptions(const TTableSettings& s) {
  switch (s.conversion) {
    case EConversion::JulianDate: return {};
    case EConversion::ElementsToState: {
      const conversions::TInputModes& m = s.modes;
      return {m.axis ? kA : kHa, m.axis ? kE : kHp, kI, kNode, m.trueAnomaly ? kNiu : kEniu,
              m.fromPerigee ? kW : kU};
    }
    default: return {kState.begin(), kState.end()};
  }
}

std::vector<TCaption> InputCaptions(const TTableSettings& s) {
  const TRowLayout layout = LayoutOf(s);
  std::vector<TCaption> captions;
  if (layout.dateColumns != 0) captions.push_back(kDate);
  if (layout.freezeColumns != 0) captions.push_back(kSinceFreeze);
  for (const TCaption& c : TypedCaptions(s)) captions.push_back(c);
  return captions;
}

}  // namespace

std::string ConversionCaption(EConversion conversion) {
  switch (conversion) {
    case EConversion::JulianDate: return "Дата → Юлианская дата";
    case EConversion::ElementsToState: return "Элементы орбиты → АСК";
    case EConversion::StateToElements: return "АСК → элементы орбиты";
    case EConversion::AskToJ2000: return "АСК → J2000";
    case EConversion::J2000ToAsk: return "J2000 → АСК";
    case EConversion::AskToGvsk: return "АСК → ГВСК";
    case EConversion::GvskToAsk: return "ГВСК → АСК";
    case EConversion::AskToGisk: return "АСК → ГИСК";
    case EConversion::GiskToAsk: return "ГИСК → АСК";
    default: break;  // the IAU frames: not in the window
  }
  return {};
}

TRowLayout LayoutOf(const TTableSettings& s) {
  const rows::TConversionInfo& info = rows::Info(s.conversion);
  TRowLayout layout;
  // The Julian date converts nothing but the date: it always has its column.
  layout.dateColumns = info.usesDate && (s.dateColumn || s.conversion == EConversion::JulianDate) ? 1 : 0;
  layout.freezeColumns = info.usesSinceFreeze && s.sinceFreezeColumn ? 1 : 0;
  layout.typedValues = s.conversion == EConversion::JulianDate ? 0 : rows::kStateValues;
  layout.ignoredAfter = info.ignoredAfter.size();
  return layout;
}

std::vector<std::string> InputHeaders(const TTableSettings& s) {
  std::vector<std::string> headers;
  for (const TCaption& c : InputCaptions(s)) headers.push_back(Header(c));
  return headers;
}

std::vector<std::string> InputNames(const TTableSettings& s) {
  std::vector<std::string> names;
  for (const TCaption& c : InputCaptions(s)) names.emplace_back(c.name);
  return names;
}

std::vector<std::string> ResultHeaders(EConversion conversion) {
  std::vector<TCaption> captions;
  switch (conversion) {
    case EConversion::JulianDate: captions.assign(kJulian.begin(), kJulian.end()); break;
    case EConversion::StateToElements: captions.assign(kElements.begin(), kElements.end()); break;
    case EConversion::AskToGvsk:
      captions.assign(kState.begin(), kState.end());
      captions.insert(captions.end(), kPlace.begin(), kPlace.end());
      break;
    default: captions.assign(kState.begin(), kState.end()); break;
  }
  std::vector<std::string> headers;
  for (const TCaption& c : captions) headers.push_back(Header(c));
  return headers;
}

}  // namespace table
