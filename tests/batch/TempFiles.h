#pragma once
// Files for one test in a folder of their own, removed afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

class TTempFolder {
public:
  TTempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("orbconv-batch-test-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // Writes `bytes` exactly (binary mode: no line-end translation).
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path p = path_ / std::string(name);
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  std::string Path(std::string_view name) const { return (path_ / std::string(name)).string(); }

private:
  std::filesystem::path path_;
};
