#pragma once
// Several headless game runtimes in one process against an in-process room server on
// loopback, stepped in lock-step: every peer runs one frame, then the next round.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/network_manager.h"
#include "server/local_host.h"
#include "tests/harness_net/test_server_settings.h"
#include "tests/harness/harness.h"

namespace eng::test {

class NetPeer {
 public:
  NetPeer(uint64_t seed, std::string nickname, NetworkSettings settings);

  const std::string& nickname() const { return nickname_; }
  TestRuntime& rt() { return rt_; }
  // These make this peer's runtime the current one, as its own frame would.
  Runtime& runtime();
  NetworkManager& net();
  RoomClient& client() { return net().client(); }
  Scene& scene() { return runtime().active_scene(); }
  int32_t actor() { return client().local_actor(); }

  // The view with that id in this peer's scene, or null.
  network_view* View(int32_t view_id) { return net().FindView(view_id); }
  // Objects of the active scene whose name starts with `prefix`.
  std::vector<Object*> ObjectsNamed(std::string_view prefix);

 private:
  TestRuntime rt_;
  std::string nickname_;
  NetworkManager* net_ = nullptr;
};

class NetSession {
 public:
  static constexpr float kFrameSeconds = 0.02f;
  // Connecting and joining wait this long before the test fails; generous, for loaded
  // machines and sanitizer builds.
  static constexpr int kEnterTimeoutMs = 15000;
  static constexpr int kWaitTimeoutMs = 20000;

  explicit NetSession(roomd::ServerSettings server = TestServerSettings(),
                      NetworkSettings network = {});
  ~NetSession();

  uint16_t port() const { return host_.port(); }
  // Templates every later peer registers as networkable: path and JSON of the object.
  void AddTemplate(std::string path, std::string object_json);
  // A peer with `scene_json` loaded (when given), in room `room`. A peer that cannot connect
  // or join fails the test. `prepare`, when given, runs before the peer connects: a late
  // joiner sets its settings and loads its map there, so that the room's replay finds it.
  NetPeer& AddPeer(std::string nickname, std::string_view scene_json = {},
                   std::string room = "test",
                   const std::function<void(NetPeer&)>& prepare = nullptr);
  // Leaves the room and drops the peer.
  void RemovePeer(NetPeer& peer);
  std::vector<std::unique_ptr<NetPeer>>& peers() { return peers_; }

  // One round: every peer one frame.
  void Step(int rounds = 1);
  // Rounds until `done` holds, at most `timeout_ms` of real time but never less than the
  // default: it costs nothing when `done` comes, and a loaded machine can starve the peers for
  // seconds.
  bool StepUntil(const std::function<bool()>& done, int timeout_ms = kWaitTimeoutMs);
  // Rounds for `ms` of real time and at least as many rounds as `ms` of game time, to show
  // that something does not happen.
  void Settle(int ms = 150);
  // Rounds until every peer has heard a marker that `from` sends behind all it sent before: a
  // player property, relayed in order with its calls, refusals and streams. So whatever those
  // caused has reached every peer, and what has not come will not: it shows that something
  // does not happen without betting on a clock.
  bool Fence(NetPeer& from);

 private:
  bool StepFor(const std::function<bool()>& done, int timeout_ms);

  roomd::LocalHost host_;
  NetworkSettings network_;
  std::vector<std::pair<std::string, std::string>> templates_;
  std::vector<std::unique_ptr<NetPeer>> peers_;
  uint64_t next_seed_ = 1;
  int32_t fences_ = 0;
};

}  // namespace eng::test
