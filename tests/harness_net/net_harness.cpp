/*
 * Joins several runtimes to one in-process room server and advances them together. AddPeer takes a
 * peer through templates, scene, connection and room, and the stepping methods then give each peer
 * one frame per round. Peers advance only while something steps them, so waits are loops of rounds
 * around a condition, not blocking calls. Setup problems are recorded as non-fatal test failures,
 * so the caller still gets a peer back and the test goes on.
 */
#include "tests/harness_net/net_harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/net/register_types.h"

namespace eng::test {

NetPeer::NetPeer(uint64_t seed, std::string nickname, NetworkSettings settings)
    : rt_(seed), nickname_(std::move(nickname)) {
  rt_.settings().SetInt("multyplayer", 1);
  net_ = rt_->AddSubsystem(std::make_unique<NetworkManager>(std::move(settings)));
}

Runtime& NetPeer::runtime() {
  rt_->MakeCurrent();
  return rt_.runtime();
}

NetworkManager& NetPeer::net() {
  rt_->MakeCurrent();
  return *net_;
}

std::vector<Object*> NetPeer::ObjectsNamed(std::string_view prefix) {
  std::vector<Object*> out;
  // Empty slots and objects already being destroyed are skipped; the returned pointers are
  // borrowed from the scene.
  for (const auto& o : scene().objects()) {
    if (o && !o->destroying() && o->name().starts_with(prefix)) out.push_back(o.get());
  }
  return out;
}

NetSession::NetSession(roomd::ServerSettings server, NetworkSettings network)
    : network_(std::move(network)) {
  RegisterNetTypes();
  // Port 0 asks the system for a free port, so test processes running side by side do not collide;
  // AddPeer connects to whatever port() reports.
  server.port = 0;
  if (!host_.Start(server)) ADD_FAILURE() << "net harness: the room server did not start";
  network_.client.ping_interval_ms = 100;
}

NetSession::~NetSession() {
  // Peers are destroyed while the server still runs, so no client outlives the host it is
  // connected to.
  peers_.clear();
  host_.Stop();
}

void NetSession::AddTemplate(std::string path, std::string object_json) {
  templates_.emplace_back(std::move(path), std::move(object_json));
}

NetPeer& NetSession::AddPeer(std::string nickname, std::string_view scene_json, std::string room,
                             const std::function<void(NetPeer&)>& prepare) {
  auto peer = std::make_unique<NetPeer>(next_seed_++, nickname, network_);
  NetPeer& p = *peer;
  // The vector owns peers through pointers, so the returned reference survives later growth and
  // ends only with RemovePeer or the session.
  peers_.push_back(std::move(peer));
  std::vector<std::string> names;
  for (const auto& [path, json] : templates_) {
    p.runtime().resources().AddTemplate(path, nlohmann::json::parse(json));
    names.push_back(path);
  }
  p.net().AddNetworkableTemplates(names);
  if (!scene_json.empty()) p.rt().LoadScene(scene_json);
  if (prepare) prepare(p);
  p.client().SetNickname(nickname);
  if (!p.net().client().Connect("127.0.0.1", port(), "test")) {
    ADD_FAILURE() << "net harness: " << nickname << " cannot connect";
    return p;
  }
  // Each wait also ends when the server refuses, so that a refusal fails at once.
  StepUntil(
      [&] {
        return p.client().state() == ConnectionState::kDisconnected ||
               p.client().IsConnectedAndReady();
      },
      kEnterTimeoutMs);
  if (!p.client().IsConnectedAndReady()) {
    ADD_FAILURE() << "net harness: " << nickname << " did not connect";
    return p;
  }
  if (!p.client().JoinOrCreateRoom(room, {})) {
    ADD_FAILURE() << "net harness: " << nickname << " cannot ask to join room " << room;
    return p;
  }
  // Neither ending proves entry: the client may be ready again without a room, or disconnected.
  // InRoom decides below.
  StepUntil([&] { return p.client().IsConnectedAndReady() || !p.client().IsConnected(); },
            kEnterTimeoutMs);
  if (!p.client().InRoom()) {
    ADD_FAILURE() << "net harness: " << nickname << " did not join room " << room;
  }
  return p;
}

void NetSession::RemovePeer(NetPeer& peer) {
  peer.client().Disconnect();
  // StepUntil raises this 2000 to its floor of 20000 ms. After the erase below, the caller's
  // reference dangles.
  StepUntil([&] { return peer.client().state() == ConnectionState::kDisconnected; }, 2000);
  std::erase_if(peers_, [&](const auto& p) { return p.get() == &peer; });
}

void NetSession::Step(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    for (auto& p : peers_) p->rt().Step(1, kFrameSeconds);
  }
}

bool NetSession::StepUntil(const std::function<bool()>& done, int timeout_ms) {
  // A loaded machine steps slowly: no wait gives up before the default, and a wait that is met
  // returns at once, so only a failing test takes longer.
  return StepFor(done, std::max(timeout_ms, kWaitTimeoutMs));
}

bool NetSession::StepFor(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    // The step comes before the check, so a condition is judged only after at least one round. The
    // short sleep gives the server's threads time to run.
    Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void NetSession::Settle(int ms) {
  // Never fewer rounds than `ms` of game time: a loaded machine lets the clock run out after a
  // handful of frames.
  const int rounds = static_cast<int>(static_cast<float>(ms) / 1000 / kFrameSeconds);
  // For 150 ms the target is 0.15 / 0.02 = 7.5, cut to 7 rounds. The first StepFor never succeeds
  // and so uses up the real time, counting as it goes; the second adds the missing rounds, or a
  // single one if the target was already met.
  int round = 0;
  StepFor([&] {
    ++round;
    return false;
  }, ms);
  StepFor([&] { return ++round >= rounds; }, std::numeric_limits<int>::max());
}

bool NetSession::Fence(NetPeer& from) {
  // Each fence has a new number, so a value left by an earlier one cannot satisfy it. Numbers
  // start at 1, which keeps the fallback 0 for a wrongly typed property from matching.
  const int32_t mark = ++fences_;
  const int32_t actor = from.actor();
  if (!from.client().SetLocalPlayerProperties({{"fence", mark}})) return false;
  return StepUntil([&] {
    return std::all_of(peers_.begin(), peers_.end(), [&](const auto& peer) {
      const NetPlayer* player = peer->client().FindPlayer(actor);
      // A peer that does not know the sender counts as not reached, so one outside the room holds
      // the fence until it times out and returns false.
      if (!player) return false;
      auto it = player->properties.find("fence");
      return it != player->properties.end() && it->second.GetOr<int32_t>(0) == mark;
    });
  });
}

}  // namespace eng::test
