#include "tablecore/OdmFrames.h"

namespace table {

using odm::EFrame;
using rows::EConversion;

std::optional<EFrame> InputFrame(EConversion conversion) {
  switch (conversion) {
    case EConversion::GcrsToItrs:
    case EConversion::GcrsToJ2000:
    case EConversion::GcrsToTeme:
    case EConversion::GcrsToCirs:
    case EConversion::GcrsToTirs:
    case EConversion::GcrsToTod:
    case EConversion::GcrsToMod: return EFrame::Gcrs;
    case EConversion::ItrsToGcrs:
    case EConversion::ItrsToJ2000:
    case EConversion::ItrsToTeme:
    case EConversion::ItrsToCirs:
    case EConversion::ItrsToTirs:
    case EConversion::ItrsToTod:
    case EConversion::ItrsToMod:
    case EConversion::ItrsToGeodetic: return EFrame::Itrs;
    case EConversion::J2000ToGcrs:
    case EConversion::J2000ToItrs:
    case EConversion::J2000ModelDifference: return EFrame::MeanJ2000;
    case EConversion::TemeToItrs:
    case EConversion::TemeToGcrs: return EFrame::Teme;
    case EConversion::TodToGcrs:
    case EConversion::TodToItrs: return EFrame::TrueOfDate;
    case EConversion::ModToGcrs:
    case EConversion::ModToItrs: return EFrame::MeanOfDate;
    default: return std::nullopt;
  }
}

std::optional<EFrame> ResultFrame(EConversion conversion) {
  switch (conversion) {
    case EConversion::ItrsToGcrs:
    case EConversion::J2000ToGcrs:
    case EConversion::TemeToGcrs:
    case EConversion::CirsToGcrs:
    case EConversion::TirsToGcrs:
    case EConversion::TodToGcrs:
    case EConversion::ModToGcrs: return EFrame::Gcrs;
    case EConversion::GcrsToItrs:
    case EConversion::J2000ToItrs:
    case EConversion::TemeToItrs:
    case EConversion::CirsToItrs:
    case EConversion::TirsToItrs:
    case EConversion::TodToItrs:
    case EConversion::ModToItrs: return EFrame::Itrs;
    case EConversion::GcrsToJ2000:
    case EConversion::ItrsToJ2000: return EFrame::MeanJ2000;
    case EConversion::GcrsToTeme:
    case EConversion::ItrsToTeme: return EFrame::Teme;
    case EConversion::GcrsToTod:
    case EConversion::ItrsToTod: return EFrame::TrueOfDate;
    case EConversion::GcrsToMod:
    case EConversion::ItrsToMod: return EFrame::MeanOfDate;
    default: return std::nullopt;
  }
}

EConversion ConversionForFrame(EFrame frame, EConversion current) {
  if (InputFrame(current) == frame) return current;
  for (const rows::TConversionInfo& c : rows::Conversions())
    if (!c.windowCaption.empty() && InputFrame(c.kind) == frame) return c.kind;
  return current;
}

std::string CcsdsFrameName(EFrame frame, std::string_view itrfRealisation) {
  switch (frame) {
    case EFrame::MeanJ2000: return "EME2000";
    case EFrame::Gcrs: return "GCRF";
    case EFrame::Itrs: return itrfRealisation.empty() ? "ITRF2020" : std::string(itrfRealisation);
    case EFrame::Teme: return "TEME";
    case EFrame::TrueOfDate: return "TOD";
    case EFrame::MeanOfDate: return "MOD";
  }
  return "";
}

std::string_view FrameCaption(EFrame frame) {
  switch (frame) {
    case EFrame::MeanJ2000: return "J2000";
    case EFrame::Gcrs: return "GCRS";
    case EFrame::Itrs: return "ITRS";
    case EFrame::Teme: return "TEME";
    case EFrame::TrueOfDate: return "TOD";
    case EFrame::MeanOfDate: return "MOD";
  }
  return "";
}

iau::ETimeScale RowTimeScale(odm::ETimeScale scale) {
  switch (scale) {
    case odm::ETimeScale::Utc: return iau::ETimeScale::Utc;
    case odm::ETimeScale::Tai: return iau::ETimeScale::Tai;
    case odm::ETimeScale::Tt: return iau::ETimeScale::Tt;
    case odm::ETimeScale::Gps: return iau::ETimeScale::Gps;
    case odm::ETimeScale::Ut1: return iau::ETimeScale::Ut1;
  }
  return iau::ETimeScale::Utc;
}

odm::ETimeScale MessageTimeScale(iau::ETimeScale scale) {
  switch (scale) {
    case iau::ETimeScale::Utc: return odm::ETimeScale::Utc;
    case iau::ETimeScale::Tai: return odm::ETimeScale::Tai;
    case iau::ETimeScale::Tt: return odm::ETimeScale::Tt;
    case iau::ETimeScale::Gps: return odm::ETimeScale::Gps;
    case iau::ETimeScale::Ut1: return odm::ETimeScale::Ut1;
  }
  return odm::ETimeScale::Utc;
}

std::string_view TimeSystemName(odm::ETimeScale scale) {
  switch (scale) {
    case odm::ETimeScale::Utc: return "UTC";
    case odm::ETimeScale::Tai: return "TAI";
    case odm::ETimeScale::Tt: return "TT";
    case odm::ETimeScale::Gps: return "GPS";
    case odm::ETimeScale::Ut1: return "UT1";
  }
  return "";
}

}  // namespace table
