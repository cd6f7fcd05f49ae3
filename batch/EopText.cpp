#include "batch/EopText.h"

#include "batch/FileErrorText.h"
#include "batch/IauText.h"
#include "batch/Messages.h"
#include "iau/EopDates.h"
#include "iau/EopLines.h"
#include "iau/IauError.h"

#include <cstring>

namespace batch {

namespace {

std::string FilesText(const iau::TFoundEop& found) {
  std::string text;
  for (const std::string& file : found.files) text += (text.empty() ? "" : Tr(" and ")) + file;
  return text;
}

std::string FolderText(const iau::TEopPlaces& places) {
  if (places.folder.empty()) return Tr("the data folder (neither XDG_DATA_HOME nor HOME is set)");
  return places.folder;
}

// What stays after a failed update.
std::string KeptText(const TEopUpdateResult& r) {
  if (r.oldCopyKept) return TrFormat("{} stays as it was", r.path);
  return TrFormat("{} is not made", r.path);
}

}  // namespace

std::string FoundEopText(const iau::TFoundEop& found, int todayMjd) {
  std::string text;
  switch (found.found) {
    case iau::EEopFound::Nothing:
      return TrFormat(
          "orbconv-batch: warning: no Earth orientation data in {} nor python3-astropy's file; 'orbconv-batch "
          "eop-update' fetches the IERS files\n",
          FolderText(found.places));
    case iau::EEopFound::DataFolder:
      text = TrFormat("orbconv-batch: note: Earth orientation data from {}: {} to {}, observed to {}\n",
                      FilesText(found), iau::IsoDateOfMjd(found.table->FirstMjd()),
                      iau::IsoDateOfMjd(found.table->LastMjd()), iau::IsoDateOfMjd(found.table->LastObservedMjd()));
      break;
    case iau::EEopFound::Astropy:
      text = TrFormat(
          "orbconv-batch: note: no Earth orientation data in {}; python3-astropy's EOP 14 C04 file serves: {}, {} "
          "to {}\n",
          FolderText(found.places), FilesText(found), iau::IsoDateOfMjd(found.table->FirstMjd()),
          iau::IsoDateOfMjd(found.table->LastMjd()));
      break;
  }
  if (iau::EopIsOld(*found.table, todayMjd))
    text += TrFormat(
        "orbconv-batch: warning: the Earth orientation data was last observed on {}, {} days ago: later dates rest "
        "on predictions or fail; 'orbconv-batch eop-update' fetches the current IERS files\n",
        iau::IsoDateOfMjd(found.table->LastObservedMjd()), iau::EopAgeDays(*found.table, todayMjd));
  return text;
}

std::string ZeroEopChosenText() {
  return Tr("orbconv-batch: note: Earth orientation zero, as --eop none asks: UT1 - UTC, polar motion and the "
            "celestial pole offsets are 0\n");
}

std::string EopUpdateText(const TEopUpdateResult& r) {
  switch (r.outcome) {
    case EEopUpdate::Updated:
      return TrFormat("orbconv-batch: {}: updated from {}: {} to {}, observed to {}\n", r.path, r.url,
                      iau::IsoDateOfMjd(r.firstMjd), iau::IsoDateOfMjd(r.lastMjd),
                      iau::IsoDateOfMjd(r.lastObservedMjd));
    case EEopUpdate::Current:
      return TrFormat("orbconv-batch: {}: current: {} is not newer; {} to {}, observed to {}\n", r.path, r.url,
                      iau::IsoDateOfMjd(r.firstMjd), iau::IsoDateOfMjd(r.lastMjd),
                      iau::IsoDateOfMjd(r.lastObservedMjd));
    case EEopUpdate::NoFolder:
      return Tr("orbconv-batch: no data folder for the Earth orientation data: neither XDG_DATA_HOME nor HOME is "
                "set\n");
    case EEopUpdate::FolderNotMade:
      return TrFormat("orbconv-batch: {}: cannot make the folder: {}\n", r.path, std::strerror(r.error));
    case EEopUpdate::CannotFetch:
      return TrFormat("orbconv-batch: cannot fetch {}: {}; {}\n", r.url, r.reason, KeptText(r));
    case EEopUpdate::HttpStatus:
      return TrFormat("orbconv-batch: cannot fetch {}: the server answered HTTP {}; {}\n", r.url, r.status,
                      KeptText(r));
    case EEopUpdate::TooLarge:
      return TrFormat("orbconv-batch: {}: larger than {} MiB, not an IERS file of daily values; {}\n", r.url,
                      iau::eop_lines::kMaxFileMiB, KeptText(r));
    case EEopUpdate::NotReadable:
      return TrFormat("orbconv-batch: refused: {}; {}\n",
                      IauErrorText(iau::TEopFileError(r.url, r.readLine, *r.readReason)), KeptText(r));
    case EEopUpdate::PartOfSeries:
      return TrFormat("orbconv-batch: {}: refused: it begins on {}, not on {} as the whole series does; {}\n", r.url,
                      iau::IsoDateOfMjd(r.firstMjd), iau::IsoDateOfMjd(r.seriesFirstMjd), KeptText(r));
    case EEopUpdate::OlderThanKept:
      return TrFormat("orbconv-batch: {}: refused: its observed days end on {}, before those of the copy kept ({}); "
                      "{}\n",
                      r.url, iau::IsoDateOfMjd(r.lastObservedMjd), iau::IsoDateOfMjd(r.keptLastObservedMjd),
                      KeptText(r));
    case EEopUpdate::CannotWrite: return FileErrorText(*r.writeError) + TrFormat("orbconv-batch: {}\n", KeptText(r));
  }
  return {};
}

}  // namespace batch
