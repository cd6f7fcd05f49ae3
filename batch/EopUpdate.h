#pragma once
// orbconv-batch eop-update: the IERS files of Earth orientation data fetched
// into the user's data folder (iau/EopSearch.h), where every front end
// finds them when the user names none.
//
// Each file is fetched whole into memory (at most the readers' bound, 32
// MiB), read by the reader of its format, and checked: it must begin by the
// first day of its series (a part of one is not the series the folder
// holds) and its observed days must reach at least as far as those of the
// copy kept (a mirror that stopped updating does not take newer data away).
// Only then does it replace the old copy, through a temporary file beside it
// that is synced and renamed over it: the old copy stays whole on every
// failure, a killed run included.
//
// A copy kept that reads is fetched anew only when the server's is newer:
// the request asks If-Modified-Since the copy's time, which is the server's
// Last-Modified of it once eop-update wrote it. A server's "not modified"
// leaves the copy untouched.
//
// The fetch is libcurl's: HTTPS with the system's certificates, a proxy
// from the environment (https_proxy), redirects and timeouts, which a
// client of our own would have to get right one by one.

#include "iau/EopFile.h"
#include "iau/IauReason.h"
#include "io/FileError.h"

#include <optional>
#include <string>
#include <vector>

namespace batch {

// The official addresses of the files, at the IERS data centre and at the
// IERS Earth Orientation Centre (Paris Observatory).
inline constexpr const char* kFinalsUrl = "https://datacenter.iers.org/data/9/finals2000A.all";
inline constexpr const char* kC04Url = "https://hpiers.obspm.fr/iers/eop/eopc04/eopc04.1962-now";
// When set (and no --url is given), the address of a folder from which both
// files are fetched by their names: a mirror, or a test's server.
inline constexpr const char* kEopUrlVariable = "ORBCONV_EOP_URL";

// The first days of the series: EOP C04 from 1962-01-01, the finals file from 1973-01-02.
inline constexpr int kC04FirstMjd = 37665;
inline constexpr int kFinalsFirstMjd = 41684;

// One file of the folder and where it comes from.
struct TEopSource {
  const char* name;  // the file's name in the folder
  iau::TEopFormat format;
  const char* officialUrl;
  int seriesFirstMjd;
};

inline constexpr TEopSource kEopSources[] = {
    {"finals2000A.all", iau::TEopFormat::Finals2000A, kFinalsUrl, kFinalsFirstMjd},
    {"eopc04.1962-now", iau::TEopFormat::C04, kC04Url, kC04FirstMjd},
};

// The address of `source`: `base` (a folder's address, with or without its
// final '/') and the file's name, or the official address for an empty base.
std::string EopSourceUrl(const TEopSource& source, const std::string& base);

// How the update of one file ended.
enum class EEopUpdate {
  Updated,
  Current,        // the server's copy is not newer than the one kept, which stays untouched
  NoFolder,       // neither XDG_DATA_HOME nor HOME: no folder to write to
  FolderNotMade,  // `error`: errno
  CannotFetch,    // `reason`: libcurl's
  HttpStatus,     // `status`
  TooLarge,       // past the readers' bound
  NotReadable,    // `readError`
  PartOfSeries,   // the table begins after the series' first day
  OlderThanKept,  // its last observed day is before the kept copy's
  CannotWrite,    // `writeError`
};

struct TEopUpdateResult {
  EEopUpdate outcome = EEopUpdate::Updated;
  std::string url;
  std::string path;  // the file in the folder
  int error = 0;
  long status = 0;
  std::string reason;
  // For NotReadable: the reader's reason and the line (0 for the whole file).
  std::optional<iau::TIauReason> readReason;
  int readLine = 0;
  std::optional<io::TFileError> writeError;
  // The days of the file fetched (for Updated, PartOfSeries, OlderThanKept),
  // or of the copy kept (for Current).
  int firstMjd = 0, lastMjd = 0, lastObservedMjd = 0;
  int seriesFirstMjd = 0;       // the day the whole series begins
  int keptLastObservedMjd = 0;  // for OlderThanKept
  bool oldCopyKept = false;     // a copy was there before and stays
};

// Fetches every file of kEopSources from `base` (empty: the official
// addresses) into `folder`.
std::vector<TEopUpdateResult> UpdateEop(const std::string& folder, const std::string& base);

}  // namespace batch
