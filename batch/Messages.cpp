#include "batch/Messages.h"

#include <clocale>
#include <filesystem>
#include <string>
#include <libintl.h>
#include <system_error>

namespace batch {

namespace {

std::filesystem::path CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& candidate : {folder / "locale", folder.parent_path() / "share" / "locale"})
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  return {};
}

}  // namespace

void StartMessages() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const std::filesystem::path folder = CatalogueFolder();
  if (!folder.empty()) ::bindtextdomain(kMessageDomain, folder.c_str());
  ::bind_textdomain_codeset(kMessageDomain, "UTF-8");
}

const char* Tr(const char* message) { return ::dgettext(kMessageDomain, message); }

const char* TrIn(const char* context, const char* message) {
  // gettext keeps a context's message as CONTEXT, EOT, MESSAGE; a message
  // not found comes back as the key itself.
  const std::string key = std::string(context) + '\004' + message;
  const char* translated = ::dgettext(kMessageDomain, key.c_str());
  return translated == key.c_str() ? message : translated;
}

}  // namespace batch
