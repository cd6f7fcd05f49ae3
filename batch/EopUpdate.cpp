#include "batch/EopUpdate.h"

#include "batch/InterruptedRun.h"

#include "iau/EopLines.h"
#include "iau/IauError.h"
#include "io/WholeFile.h"

#include <curl/curl.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <system_error>

namespace batch {

namespace {

// A server that sends less than this many bytes a second for this long has
// stalled: the fetch gives up rather than hang a script.
constexpr long kLowSpeedBytes = 100;
constexpr long kLowSpeedSeconds = 60;
constexpr long kConnectSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr long kHttpOk = 200;
constexpr long kHttpNotModified = 304;

struct TFetch {
  std::string body;
  bool tooLarge = false;
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string reason;
  bool notModified = false;             // the server's copy is not newer than the time asked about
  std::optional<std::time_t> modified;  // the server's Last-Modified
};

size_t Append(char* data, size_t size, size_t count, void* into) {
  auto& fetch = *static_cast<TFetch*>(into);
  const size_t bytes = size * count;
  if (fetch.body.size() + bytes > iau::eop_lines::kMaxFileBytes) {
    fetch.tooLarge = true;
    return 0;  // ends the transfer
  }
  fetch.body.append(data, bytes);
  return bytes;
}

void StartCurl() {
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// `since`: fetched only when the server's copy is newer (If-Modified-Since).
TFetch Fetch(const std::string& url, std::optional<std::time_t> since) {
  StartCurl();
  TFetch fetch;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    fetch.code = CURLE_FAILED_INIT;
    fetch.reason = curl_easy_strerror(fetch.code);
    return fetch;
  }
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetch);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  // The addresses are HTTPS; plain HTTP serves a mirror or a test's server
  // that is named so. A redirect never leaves HTTPS for HTTP.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "orbconv-batch eop-update");
  curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
  if (since) {
    curl_easy_setopt(curl, CURLOPT_TIMECONDITION, static_cast<long>(CURL_TIMECOND_IFMODSINCE));
    curl_easy_setopt(curl, CURLOPT_TIMEVALUE_LARGE, static_cast<curl_off_t>(*since));
  }
  fetch.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetch.status);
  // libcurl also takes a 200 whose Last-Modified is not newer as unmet.
  long unmet = 0;
  curl_easy_getinfo(curl, CURLINFO_CONDITION_UNMET, &unmet);
  fetch.notModified = since && (unmet != 0 || fetch.status == kHttpNotModified);
  curl_off_t modified = -1;
  if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &modified) == CURLE_OK && modified >= 0)
    fetch.modified = static_cast<std::time_t>(modified);
  if (fetch.code != CURLE_OK) fetch.reason = error[0] != '\0' ? error : curl_easy_strerror(fetch.code);
  curl_easy_cleanup(curl);
  return fetch;
}

// The copy kept, when there is one that reads.
std::optional<iau::TEopTable> KeptTable(const std::string& path, iau::TEopFormat format) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  try {
    return iau::ReadEopFile(path, format);
  } catch (const iau::TIauError&) {
    return std::nullopt;  // a damaged copy is replaced by any good one
  }
}

// The time the copy kept was last modified: the server's Last-Modified once
// eop-update has written it. None for a time still to come (a clock set
// wrong, a copy made by hand), which no server's copy could be newer than.
std::optional<std::time_t> KeptModified(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_mtim.tv_sec > std::time(nullptr)) return std::nullopt;
  return st.st_mtim.tv_sec;
}

// The file written takes the server's time, as wget -N and curl -R give it,
// so that the next update asks for a newer copy than that one: the
// server's own clock on both sides. Without it, the time of the write
// stands.
void TakeServersTime(const std::string& path, std::time_t modified) {
  const struct timespec times[2] = {{0, UTIME_NOW}, {modified, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);  // a failure costs the next update a whole fetch
}

TEopUpdateResult UpdateOne(const TEopSource& source, const std::string& folder, const std::string& base) {
  TEopUpdateResult r;
  r.url = EopSourceUrl(source, base);
  r.seriesFirstMjd = source.seriesFirstMjd;
  r.path = (std::filesystem::path(folder) / source.name).string();
  std::error_code present;
  r.oldCopyKept = std::filesystem::exists(r.path, present);
  // A copy kept that reads is fetched anew only when the server has a newer
  // one; a damaged one is fetched whole.
  const std::optional<iau::TEopTable> kept = KeptTable(r.path, source.format);
  TFetch fetch = Fetch(r.url, kept ? KeptModified(r.path) : std::nullopt);
  if (fetch.tooLarge) {
    r.outcome = EEopUpdate::TooLarge;
    return r;
  }
  if (fetch.code != CURLE_OK) {
    r.outcome = EEopUpdate::CannotFetch;
    r.reason = fetch.reason;
    return r;
  }
  if (fetch.notModified) {
    r.outcome = EEopUpdate::Current;
    r.firstMjd = kept->FirstMjd();
    r.lastMjd = kept->LastMjd();
    r.lastObservedMjd = kept->LastObservedMjd();
    return r;
  }
  if (fetch.status != kHttpOk) {
    r.outcome = EEopUpdate::HttpStatus;
    r.status = fetch.status;
    return r;
  }
  std::optional<iau::TEopTable> table;
  try {
    std::istringstream text(fetch.body);
    table = iau::ReadEop(text, r.url, source.format);
  } catch (const iau::TIauError& error) {
    r.outcome = EEopUpdate::NotReadable;
    r.readReason = error.Reason();
    if (const auto* line = dynamic_cast<const iau::TEopFileError*>(&error)) r.readLine = line->Line();
    return r;
  }
  r.firstMjd = table->FirstMjd();
  r.lastMjd = table->LastMjd();
  r.lastObservedMjd = table->LastObservedMjd();
  if (r.firstMjd > source.seriesFirstMjd) {
    r.outcome = EEopUpdate::PartOfSeries;
    return r;
  }
  if (kept && kept->LastObservedMjd() > r.lastObservedMjd) {
    r.outcome = EEopUpdate::OlderThanKept;
    r.keptLastObservedMjd = kept->LastObservedMjd();
    return r;
  }
  // The temporary file beside the old copy goes with a Ctrl+C as that of -o does.
  io::TWholeFileWriter file(r.path);
  if (!file.TemporaryPath().empty()) RemoveOnSignal(file.TemporaryPath());
  const bool written = !file.Failed() && file.Write(fetch.body) && file.Commit();
  ForgetTemporary();
  if (!written) {
    r.outcome = EEopUpdate::CannotWrite;
    r.writeError = file.Error();
    return r;
  }
  if (fetch.modified) TakeServersTime(r.path, *fetch.modified);
  r.outcome = EEopUpdate::Updated;
  return r;
}

}  // namespace

std::string EopSourceUrl(const TEopSource& source, const std::string& base) {
  if (base.empty()) return source.officialUrl;
  return base.back() == '/' ? base + source.name : base + '/' + source.name;
}

std::vector<TEopUpdateResult> UpdateEop(const std::string& folder, const std::string& base) {
  std::vector<TEopUpdateResult> results;
  if (folder.empty()) {
    TEopUpdateResult r;
    r.outcome = EEopUpdate::NoFolder;
    results.push_back(r);
    return results;
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    TEopUpdateResult r;
    r.outcome = EEopUpdate::FolderNotMade;
    r.path = folder;
    r.error = made.value();
    results.push_back(r);
    return results;
  }
  for (const TEopSource& source : kEopSources) results.push_back(UpdateOne(source, folder, base));
  return results;
}

}  // namespace batch
