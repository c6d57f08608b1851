// The seed inputs kept for the fuzz targets stay valid inputs of their decoders, so that every
// fuzzer starts from real data when a format changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/class_man_sync.h"
#include "engine/audio/audio_decode.h"
#include "engine/core/settings_store.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/net/protocol.h"
#include "engine/net/serialize_stream.h"
#include "engine/net/view_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/gui/gui_style.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector rather than an error; the check that receives
// the bytes then decides.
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
  // Either format is enough. The batch decoder is tried only when the bytes are not a valid
  // argument list.
  return eng::net::DecodeArgs(b.data(), b.size(), &args, nullptr) ||
         eng::net::DecodeStreamBatch(b.data(), b.size(), &entries);
}

bool IsJson(const Bytes& b, const fs::path&) {
  // With exceptions switched off, a syntax error comes back as a discarded value instead of a
  // throw, so a bad seed ends as a plain false.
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
  // Without this option copy_file reports an error when a copy of the same name is left from an
  // earlier run.
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
  std::string error;
  auto store = eng::SqliteSettingsStore::Open(copy.string(), &error);
  // Opening is not enough: a store that lacks this key is refused.
  const bool ok = store && store->HasKey("profile_name");
  // The store is destroyed before its files are deleted, so that nothing it writes while closing
  // is left behind.
  store.reset();
  // SQLite can keep -wal, -shm and -journal files beside the database. fs::remove just returns
  // false for a name that does not exist, so the ones never created do no harm.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy.string() + suffix);
  return ok;
}

bool IsGltf(const Bytes& b, const fs::path& path) {
  std::string error;
  return eng::Mesh::ParseGltf(b, path.filename().string(), &error) != nullptr;
}

bool IsPicture(const Bytes& b, const fs::path&) {
  std::string error;
  return eng::Texture2D::Decode(b, &error) != nullptr;
}

bool IsSkin(const Bytes& b, const fs::path&) {
  std::string error;
  return eng::GUISkin::Parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                             nullptr, &error) != nullptr;
}

// A language byte, then the file.
bool IsLanguageFile(const Bytes& b, const fs::path& path) {
  // The empty test must come first, since begin() + 1 would run past the end of an empty vector.
  // The language byte is skipped whatever its value; a file of that byte alone leaves no text,
  // which is not JSON and is refused.
  return !b.empty() && IsJson(Bytes(b.begin() + 1, b.end()), path);
}

// A server packet: one message or a batch of them.
bool IsServerPacket(const Bytes& b, const fs::path& path) {
  std::vector<eng::net::MessageBytes> parts;
  if (!eng::net::SplitPacket(b.data(), b.size(), &parts, nullptr)) return false;
  // The path is handed on only to fit the signature of the checks; IsMessage does not use it.
  return std::all_of(parts.begin(), parts.end(), [&path](const eng::net::MessageBytes& part) {
    return IsMessage(Bytes(part.data, part.data + part.size), path);
  });
}

// A state byte, then length-prefixed server packets.
bool IsServerSession(const Bytes& b, const fs::path& path) {
  // Starts past the state byte, whose value is not checked.
  size_t at = 1;
  int messages = 0;
  // Both length bytes must exist before they are read. A single byte left over ends the loop and
  // then fails the comparison with the size below.
  while (at + 2 <= b.size()) {
    // Low byte first: the bytes 5 and 1 give 5 | 1 << 8 = 261.
    const size_t length = b[at] | b[at + 1] << 8;
    // Must come before the slice below, whose end iterator would otherwise lie past the data. In a
    // file of 10 bytes, a length of 8 at offset 1 needs 11 bytes and is refused.
    if (at + 2 + length > b.size()) return false;
    if (!IsServerPacket(Bytes(b.begin() + at + 2, b.begin() + at + 2 + length), path)) {
      return false;
    }
    at += 2 + length;
    ++messages;
  }
  // The packets must fill the file exactly, and there must be at least one. An empty file fails
  // the first test, as 1 is not 0; a lone state byte passes it but fails the second.
  return at == b.size() && messages > 0;
}

// Sender, method length, method, arguments.
bool IsRemoteCall(const Bytes& b, const fs::path&) {
  // The size is tested first because b[1] exists only from two bytes on. With a method length of 4
  // the file needs at least 6 bytes, and the arguments start at offset 6.
  if (b.size() < 2 || b.size() < 2u + b[1]) return false;
  std::vector<eng::Variant> args;
  const size_t at = 2u + b[1];
  return eng::net::DecodeArgs(b.data() + at, b.size() - at, &args, nullptr);
}

// The participant record: two strings, four flags, six counters.
bool IsParticipantRecord(const Bytes& b, const fs::path&) {
  eng::SerializeStream stream(b.data(), b.size());
  std::string text;
  bool flag = false;
  int32_t number = 0;
  // Only the success of each read counts, so both strings land in the same variable. The && keeps
  // the order of the fields and stops at the first failure.
  bool ok = stream.ReceiveNext(&text) && stream.ReceiveNext(&text);
  for (int i = 0; i < 4; ++i) ok = ok && stream.ReceiveNext(&flag);
  for (int i = 0; i < 6; ++i) ok = ok && stream.ReceiveNext(&number);
  return ok;
}

// A character's packed frame.
bool IsManSyncFrame(const Bytes& b, const fs::path&) {
  ClassManSync out;
  uint32_t present = 0;
  std::string error;
  // The unpacked frame and the present bits are dropped; the result says only whether unpacking
  // succeeded.
  return ManSyncReader::Unpack(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                               ClassManSync{}, &out, &present, &error);
}

// A world object's pose: position, then angles.
bool IsObjectPose(const Bytes& b, const fs::path&) {
  eng::SerializeStream stream(b.data(), b.size());
  eng::Vector3 v;
  return stream.ReceiveNext(&v) && stream.ReceiveNext(&v);
}

// The session record: game step, clock, team count, then score and set of each team.
bool IsSessionRecord(const Bytes& b, const fs::path&) {
  eng::SerializeStream stream(b.data(), b.size());
  int32_t step = 0;
  float clock = 0;
  int32_t teams = 0;
  bool ok = stream.ReceiveNext(&step) && stream.ReceiveNext(&clock) && stream.ReceiveNext(&teams);
  int32_t number = 0;
  // Two numbers for each team, so 2 teams mean 4 reads. Testing ok first ends the loop at the
  // first failed read. A count of zero reads nothing and is refused by the return below.
  for (int32_t i = 0; ok && i < 2 * teams; ++i) ok = stream.ReceiveNext(&number);
  return ok && teams > 0;
}

TEST(FuzzSeedsTest, EverySeedIsAValidInputOfItsTarget) {
  struct Target {
    const char* name;
    // The path goes along with the bytes because some checks need the file itself or its name, as
    // IsSettingsStore and IsGltf do.
    std::function<bool(const Bytes&, const fs::path&)> accepts;
  };
  // Each name is also the directory of that target's seeds, so a new row needs a directory to
  // match: directory_iterator throws when it is missing.
  const Target targets[] = {
      {"room_protocol_fuzz", IsServerPacket},
      {"serialize_stream_fuzz", IsViewPayload},
      {"scene_fuzz", IsJson},
      {"wav_fuzz", IsWav},
      {"navmesh_fuzz", IsNavMesh},
      {"settings_fuzz", IsSettingsStore},
      {"gltf_fuzz", IsGltf},
      {"png_fuzz", IsPicture},
      {"gui_style_fuzz", IsSkin},
      {"anim_clip_fuzz", IsJson},
      {"language_fuzz", IsLanguageFile},
      {"room_client_fuzz", IsServerSession},
      {"remote_call_fuzz", IsRemoteCall},
      {"player_record_fuzz", IsParticipantRecord},
      {"man_sync_fuzz", IsManSyncFrame},
      {"object_pose_fuzz", IsObjectPose},
      {"session_record_fuzz", IsSessionRecord},
  };
  for (const Target& t : targets) {
    const fs::path dir = fs::path(VANTRELL_FUZZ_CORPUS_DIR) / t.name;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      ++seeds;
      // An EXPECT rather than an ASSERT, so one bad seed is reported by name and the others are
      // still checked.
      EXPECT_TRUE(t.accepts(ReadFile(entry.path()), entry.path())) << entry.path().filename();
    }
    // An empty directory would pass the loop above without checking anything.
    EXPECT_GT(seeds, 0) << t.name;
  }
}

}  // namespace
