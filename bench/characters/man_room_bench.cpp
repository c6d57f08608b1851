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
#include <vector>

#include "bench/room_peers.h"
#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "programs/register_all.h"

namespace {

using bench_room::kFrameSeconds;
using bench_room::Peer;
using bench_room::StepAll;

constexpr int kCharacters = 16;
constexpr const char* kMap = "Yard";

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  eng::Log::SetLevel(eng::LogLevel::kWarn);
  RegisterAllTypes();
  roomd::LocalHost host;
  bench_room::Peers peers;
  if (!bench_room::OpenRoom(host, peers, kMap, "bench_man_room")) return 1;
  const double idle = bench_room::IdleRate(peers, seconds / 2);
  Peer& master = *peers[0];
  const std::vector<eng::Object*> men =
      bench_room::SpawnOnMaster(peers, "characters/man_north", kCharacters, {0, 0, 0});
  if (men.empty()) return 1;
  const int frames = static_cast<int>(seconds / kFrameSeconds);
  const auto start = std::chrono::steady_clock::now();
  // Streams go out by game time: rates are per second of game time.
  const double received = bench_room::ReceivedRate(peers, *peers[1], frames, [&](int frame) {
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
  });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                          .count();
  const double game = frames * kFrameSeconds;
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
