#pragma once
// Headless game runtimes joined to one room of an in-process room server, for the benchmarks
// that measure what a client receives: each peer counts the bytes that reach it.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/nav/register_types.h"
#include "engine/net/network_manager.h"
#include "engine/physics/install.h"
#include "server/local_host.h"

namespace bench_room {

constexpr float kFrameSeconds = 0.02f;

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

using Peers = std::vector<std::unique_ptr<Peer>>;

// Every peer one frame, at the pace of real frames.
inline void StepAll(Peers& peers) {
  for (auto& p : peers) p->Step();
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kFrameSeconds * 1000)));
}

inline bool Enter(Peers& peers, Peer& p, uint16_t port) {
  p.runtime->MakeCurrent();
  if (!p.net->client().Connect("127.0.0.1", port, "bench")) return false;
  for (int i = 0; i < 500 && !p.net->client().IsConnectedAndReady(); ++i) StepAll(peers);
  if (!p.net->client().JoinOrCreateRoom("bench", {})) return false;
  for (int i = 0; i < 500 && !p.net->client().InRoom(); ++i) StepAll(peers);
  return p.net->client().InRoom();
}

// A master client and a watcher joined to one room of `host`, started here, with `map` loaded;
// false, with a line on stderr under `tool`'s name, when that fails.
inline bool OpenRoom(roomd::LocalHost& host, Peers& peers, const char* map, const char* tool) {
  roomd::ServerSettings server;
  server.port = 0;
  if (!host.Start(server)) return false;
  peers.push_back(std::make_unique<Peer>("Master", 1));
  peers.push_back(std::make_unique<Peer>("Watcher", 2));
  for (auto& p : peers) {
    if (!Enter(peers, *p, host.port())) {
      std::fprintf(stderr, "%s: a peer did not join\n", tool);
      return false;
    }
  }
  for (auto& p : peers) {
    p->runtime->MakeCurrent();
    std::string error;
    if (!p->runtime->LoadSceneNow(map, &error)) {
      std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
      return false;
    }
  }
  return true;
}

// `count` copies of the template `path` made by the master at `at` and handed to `place` with
// their number, then frames enough for their copies to reach the other peers; empty when one
// cannot be made.
template <class Place = void (*)(eng::Object&, int)>
std::vector<eng::Object*> SpawnOnMaster(Peers& peers, const char* path, int count,
                                        eng::Vector3 at,
                                        Place&& place = [](eng::Object&, int) {}) {
  Peer& master = *peers[0];
  master.runtime->MakeCurrent();
  std::vector<eng::Object*> objects;
  for (int i = 0; i < count; ++i) {
    eng::Object* object = master.net->Instantiate(path, at, eng::Quaternion::Identity());
    if (!object) return {};
    place(*object, i);
    objects.push_back(object);
  }
  for (int i = 0; i < 100; ++i) StepAll(peers);
  master.runtime->MakeCurrent();
  return objects;
}

// Bytes per second of game time that `watcher` receives over `frames` frames.
template <class Move>
double ReceivedRate(Peers& peers, Peer& watcher, int frames, Move&& move) {
  const uint64_t before = watcher.received;
  for (int frame = 0; frame < frames; ++frame) {
    move(frame);
    StepAll(peers);
  }
  return static_cast<double>(watcher.received - before) / (frames * kFrameSeconds);
}

}  // namespace bench_room

namespace bench_room {

// What the watcher receives with nothing moving (the players' own characters, records and the
// game's state), over `seconds` of game time after the room has settled.
inline double IdleRate(Peers& peers, double seconds) {
  for (int i = 0; i < 100; ++i) StepAll(peers);
  return ReceivedRate(peers, *peers[1], static_cast<int>(seconds / kFrameSeconds), [](int) {});
}

}  // namespace bench_room
