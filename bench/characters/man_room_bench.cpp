// 16 characters moving in one room at the default send rates: the bytes per second a client
// receives, over an in-process room server. The master client owns the characters and walks
// them in circles; a second player watches.
// usage: bench_man_room [seconds]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "characters/sc_man.h"
#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/core/transform.h"
#include "engine/nav/register_types.h"
#include "engine/net/network_manager.h"
#include "engine/physics/install.h"
#include "programs/register_all.h"
#include "server/local_host.h"

namespace {

constexpr int kCharacters = 16;
constexpr float kFrameSeconds = 0.02f;
constexpr const char* kMap = "Yard";

struct Peer {
  std::unique_ptr<eng::Runtime> runtime;
  eng::NetworkManager* net = nullptr;
  uint64_t received = 0;

  Peer(const std::string& name, uint64_t seed) {
    eng::RuntimeOptions options;
    options.seed = seed;
    options.settings = std::make_unique<eng::MemorySettingsStore>();
    runtime = std::make_unique<eng::Runtime>(std::move(options));
    runtime->MakeCurrent();
    eng::SettingsStore& s = runtime->settings();
    s.SetInt("multyplayer", 1);
    s.SetInt("bot_count", 0);
    s.SetString("profile_name", name);
    s.SetString("profile_index", "id-" + name);
    eng::NetworkSettings settings;
    settings.client.on_message_bytes = [this](bool in, const uint8_t*, size_t size) {
      if (in) received += size;
    };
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

void StepAll(std::vector<std::unique_ptr<Peer>>& peers) {
  for (auto& p : peers) p->Step();
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kFrameSeconds * 1000)));
}

bool Enter(std::vector<std::unique_ptr<Peer>>& peers, Peer& p, uint16_t port) {
  p.runtime->MakeCurrent();
  if (!p.net->client().Connect("127.0.0.1", port, "bench")) return false;
  for (int i = 0; i < 500 && !p.net->client().IsConnectedAndReady(); ++i) StepAll(peers);
  if (!p.net->client().JoinOrCreateRoom("bench", {})) return false;
  for (int i = 0; i < 500 && !p.net->client().InRoom(); ++i) StepAll(peers);
  return p.net->client().InRoom();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  eng::Log::SetLevel(eng::LogLevel::kWarn);
  RegisterAllTypes();
  roomd::ServerSettings server;
  server.port = 0;
  roomd::LocalHost host;
  if (!host.Start(server)) return 1;
  std::vector<std::unique_ptr<Peer>> peers;
  peers.push_back(std::make_unique<Peer>("Master", 1));
  peers.push_back(std::make_unique<Peer>("Watcher", 2));
  for (auto& p : peers) {
    if (!Enter(peers, *p, host.port())) {
      std::fprintf(stderr, "bench_man_room: a peer did not join\n");
      return 1;
    }
  }
  for (auto& p : peers) {
    p->runtime->MakeCurrent();
    std::string error;
    if (!p->runtime->LoadSceneNow(kMap, &error)) {
      std::fprintf(stderr, "bench_man_room: %s\n", error.c_str());
      return 1;
    }
  }
  // What the watcher receives without the characters: the players' own characters, records and
  // the game's state.
  for (int i = 0; i < 100; ++i) StepAll(peers);
  const uint64_t idle_before = peers[1]->received;
  const int idle_frames = static_cast<int>(seconds / kFrameSeconds) / 2;
  for (int i = 0; i < idle_frames; ++i) StepAll(peers);
  const double idle = static_cast<double>(peers[1]->received - idle_before) /
                      (idle_frames * kFrameSeconds);
  Peer& master = *peers[0];
  master.runtime->MakeCurrent();
  std::vector<eng::Object*> men;
  for (int i = 0; i < kCharacters; ++i) {
    eng::Object* man = master.net->Instantiate("characters/man_north", {0, 0, 0},
                                               eng::Quaternion::Identity());
    if (!man) return 1;
    men.push_back(man);
  }
  for (int i = 0; i < 100; ++i) StepAll(peers);  // the copies arrive
  const uint64_t before = peers[1]->received;
  const int frames = static_cast<int>(seconds / kFrameSeconds);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    master.runtime->MakeCurrent();
    const float t = static_cast<float>(frame) * kFrameSeconds;
    for (int i = 0; i < kCharacters; ++i) {
      const float a = t * 0.4f + static_cast<float>(i) * 0.4f;
      const eng::Vector3 centre{static_cast<float>(i % 4) * 12 - 18, 0.2f,
                                static_cast<float>(i / 4) * 12 - 18};
      eng::Transform& tr = men[static_cast<size_t>(i)]->transform();
      tr.set_position(centre + eng::Vector3(std::cos(a) * 4, 0, std::sin(a) * 4));
      tr.set_euler_angles({0, -a * 57.2958f, 0});
      if (sc_man* man = men[static_cast<size_t>(i)]->GetComponent<sc_man>()) {
        man->rotation = {-3, -a * 57.2958f, 0};
      }
    }
    StepAll(peers);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                          .count();
  // Streams go out by game time: rates are per second of game time.
  const double game = frames * kFrameSeconds;
  const double received = static_cast<double>(peers[1]->received - before) / game;
  std::printf("bench_man_room: %d characters moving for %.1f s of game time (%.1f s wall)\n",
              kCharacters, game, wall);
  std::printf("bench_man_room: the watcher received %.0f bytes/s (%.2f KB/s; goal under 8 KB/s)\n",
              received, received / 1000);
  std::printf("bench_man_room: %.0f bytes/s of it without the 16 characters, %.0f per character\n",
              idle, (received - idle) / kCharacters);
  peers.clear();
  host.Stop();
  return 0;
}
