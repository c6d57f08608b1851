// The seed inputs kept for the fuzz targets stay valid inputs of their decoders, so that every
// fuzzer starts from real data when a format changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_decode.h"
#include "engine/core/settings_store.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/net/protocol.h"
#include "engine/net/view_codec.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool IsMessage(const Bytes& b, const fs::path&) {
  eng::net::Message m;
  std::string error;
  return eng::net::DecodeMessage(b.data(), b.size(), &m, &error);
}

bool IsViewPayload(const Bytes& b, const fs::path&) {
  std::vector<eng::Variant> args;
  std::vector<eng::net::StreamEntry> entries;
  return eng::net::DecodeArgs(b.data(), b.size(), &args, nullptr) ||
         eng::net::DecodeStreamBatch(b.data(), b.size(), &entries);
}

bool IsJson(const Bytes& b, const fs::path&) {
  return !nlohmann::json::parse(b.begin(), b.end(), nullptr, false).is_discarded();
}

bool IsWav(const Bytes& b, const fs::path&) {
  eng::ClipData clip;
  std::string error;
  return eng::DecodeWav(b, &clip, &error);
}

bool IsNavMesh(const Bytes& b, const fs::path&) {
  std::string error;
  return eng::NavMeshData::Load(b, &error) != nullptr;
}

bool IsSettingsStore(const Bytes&, const fs::path& path) {
  // Opened from a copy: the store may write to its file.
  const fs::path copy = fs::temp_directory_path() /
                        ("seed_" + std::to_string(::getpid()) + "_" + path.filename().string());
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
  std::string error;
  auto store = eng::SqliteSettingsStore::Open(copy.string(), &error);
  const bool ok = store && store->HasKey("profile_name");
  store.reset();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy.string() + suffix);
  return ok;
}

TEST(FuzzSeedsTest, EverySeedIsAValidInputOfItsTarget) {
  struct Target {
    const char* name;
    std::function<bool(const Bytes&, const fs::path&)> accepts;
  };
  const Target targets[] = {
      {"room_protocol_fuzz", IsMessage},
      {"serialize_stream_fuzz", IsViewPayload},
      {"scene_fuzz", IsJson},
      {"wav_fuzz", IsWav},
      {"navmesh_fuzz", IsNavMesh},
      {"settings_fuzz", IsSettingsStore},
  };
  for (const Target& t : targets) {
    const fs::path dir = fs::path(VANTRELL_FUZZ_CORPUS_DIR) / t.name;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      ++seeds;
      EXPECT_TRUE(t.accepts(ReadFile(entry.path()), entry.path())) << entry.path().filename();
    }
    EXPECT_GT(seeds, 0) << t.name;
  }
}

}  // namespace
