// netrecord: plays a short online game of two peers on a map over an in-process room server and
// keeps a sample of the messages they exchange, as seeds for the fuzz targets:
//   netrecord --out <fuzz corpus folder> [--map Yard] [--frames 400]
// Whole messages go to <out>/room_protocol_fuzz, the remote-call arguments and stream batches
// inside them to <out>/serialize_stream_fuzz. Run it again when the protocol changes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/nav/register_types.h"
#include "engine/net/network_manager.h"
#include "engine/net/protocol.h"
#include "engine/net/room_client.h"
#include "engine/physics/install.h"
#include "programs/register_all.h"
#include "server/local_host.h"

namespace {

namespace fs = std::filesystem;
using eng::net::Key;
using eng::net::Message;

constexpr int kPerKind = 3;             // messages kept per direction, kind and code
constexpr size_t kMaxSeedBytes = 4096;  // the fuzzers' default input length
constexpr float kFrameSeconds = 0.02f;

struct Options {
  fs::path out;
  std::string map = "Yard";
  int frames = 400;
};

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--out") {
      o->out = value;
    } else if (arg == "--map") {
      o->map = value;
    } else if (arg == "--frames") {
      o->frames = std::stoi(value);
    } else {
      return false;
    }
  }
  return !o->out.empty() && o->frames > 0;
}

// Keeps the first few messages of each direction, kind and code, and the byte payloads in them.
class Recorder {
 public:
  explicit Recorder(const fs::path& out)
      : messages_(out / "room_protocol_fuzz"), payloads_(out / "serialize_stream_fuzz") {
    fs::create_directories(messages_);
    fs::create_directories(payloads_);
  }

  void Keep(bool incoming, const uint8_t* data, size_t size) {
    Message m;
    std::string error;
    if (size > kMaxSeedBytes || !eng::net::DecodeMessage(data, size, &m, &error)) return;
    const auto kind = std::make_tuple(incoming, static_cast<int>(m.kind), static_cast<int>(m.code));
    int& count = kept_[kind];
    if (count >= kPerKind) return;
    const std::string name = std::string(incoming ? "in" : "out") + "-" +
                             std::to_string(static_cast<int>(m.kind)) + "-" +
                             std::to_string(m.code) + "-" + std::to_string(count++);
    Write(messages_ / name, data, size);
    for (const Key key : {Key::kArgs, Key::kData, Key::kStreams}) {
      if (const auto* bytes = m.Param<eng::NetBytes>(key); bytes && !bytes->empty()) {
        Write(payloads_ / (name + "-" + std::to_string(static_cast<int>(key))), bytes->data(),
              bytes->size());
      }
    }
  }

  int files() const { return files_; }

 private:
  void Write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ++files_;
  }

  fs::path messages_, payloads_;
  std::map<std::tuple<bool, int, int>, int> kept_;
  int files_ = 0;
};

// One player: a runtime of its own with the network service, signed in under `name`.
struct Peer {
  std::unique_ptr<eng::Runtime> runtime;
  eng::NetworkManager* net = nullptr;

  Peer(const std::string& name, uint64_t seed, eng::NetworkSettings settings) {
    eng::RuntimeOptions options;
    options.seed = seed;
    options.settings = std::make_unique<eng::MemorySettingsStore>();
    runtime = std::make_unique<eng::Runtime>(std::move(options));
    runtime->MakeCurrent();
    eng::SettingsStore& s = runtime->settings();
    s.SetInt("multyplayer", 1);
    s.SetInt("bot_count", 2);
    s.SetString("profile_name", name);
    s.SetString("profile_index", "id-" + name);
    net = runtime->AddSubsystem(std::make_unique<eng::NetworkManager>(std::move(settings)));
    net->client().SetNickname(name);
    eng::AppOptions headless;
    headless.headless = true;
    eng::InstallPhysics(*runtime, headless);
    eng::InstallAnimation(*runtime, headless);
    eng::InstallNavigation(*runtime, headless);
  }
  void Step() {
    runtime->MakeCurrent();
    runtime->Step(kFrameSeconds);
  }
};

// Frames of every peer, on real time so that the server's thread and the sockets keep up.
void StepAll(std::vector<std::unique_ptr<Peer>>& peers) {
  for (auto& p : peers) p->Step();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool StepUntil(std::vector<std::unique_ptr<Peer>>& peers, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    StepAll(peers);
    if (done()) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: netrecord --out <folder> [--map NAME] [--frames N]\n");
    return 2;
  }
  RegisterAllTypes();
  roomd::ServerSettings server;
  server.port = 0;
  roomd::LocalHost host;
  if (!host.Start(server)) {
    std::fprintf(stderr, "netrecord: the room server did not start\n");
    return 1;
  }
  Recorder recorder(options.out);
  eng::NetworkSettings network;
  network.client.on_message_bytes = [&](bool in, const uint8_t* data, size_t size) {
    recorder.Keep(in, data, size);
  };
  std::vector<std::unique_ptr<Peer>> peers;
  for (const char* name : {"Ann", "Bob"}) {
    auto peer = std::make_unique<Peer>(name, peers.size() + 1, network);
    Peer& p = *peer;
    peers.push_back(std::move(peer));
    p.runtime->MakeCurrent();
    if (!p.net->client().Connect("127.0.0.1", host.port(), "netrecord") ||
        !StepUntil(peers, [&] { return p.net->client().IsConnectedAndReady(); }) ||
        !p.net->client().JoinOrCreateRoom("record", {}) ||
        !StepUntil(peers, [&] { return p.net->client().InRoom(); })) {
      std::fprintf(stderr, "netrecord: %s did not join\n", name);
      return 1;
    }
  }
  for (auto& p : peers) {
    p->runtime->MakeCurrent();
    std::string error;
    if (!p->runtime->LoadSceneNow(options.map, &error)) {
      std::fprintf(stderr, "netrecord: %s\n", error.c_str());
      return 1;
    }
  }
  for (int i = 0; i < options.frames; ++i) StepAll(peers);
  // The second player leaves: the first sees it go.
  peers.back()->runtime->MakeCurrent();
  peers.back()->net->client().Disconnect();
  for (int i = 0; i < 50; ++i) StepAll(peers);
  peers.clear();
  host.Stop();
  std::printf("netrecord: %d files under %s\n", recorder.files(), options.out.c_str());
  return 0;
}
