// Opens a settings store from arbitrary file bytes; it must fail cleanly or work normally.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace {

// The process id in the name keeps parallel fuzz processes off each other's files.
const std::filesystem::path& FuzzDir() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("settings_fuzz_" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

// Takes SQLite's side files along with the database, since a leftover journal could carry one
// input's pages into the next. The error code keeps a missing file from throwing.
void RemoveFiles(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::remove(path + suffix, ec);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetLevel(eng::LogLevel::kOff);
  const std::string path = (FuzzDir() / "settings.db").string();
  RemoveFiles(path);
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the store opens the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::string error;
  // The reads come first, so they see what the input holds under "key" before SetInt replaces it.
  if (auto store = eng::SqliteSettingsStore::Open(path, &error)) {
    store->GetInt("key");
    store->GetFloat("key");
    store->GetString("key");
    store->SetInt("key", 1);
    store->SetString("other", "value");
    store->DeleteKey("key");
  }
  RemoveFiles(path);
  return 0;
}
