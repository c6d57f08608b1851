// 20 cars moving in one room at the default send rates: the bytes per second a client receives,
// over an in-process room server, and the time the client's copies take to follow their owners
// each frame. The master client owns the cars and drives them in circles; a second player
// watches.
// usage: bench_vehicle_room [seconds]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/room_peers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "programs/register_all.h"
#include "vehicles/sc_vehicle_network.h"

namespace {

using bench_room::kFrameSeconds;
using bench_room::Peer;
using bench_room::StepAll;

constexpr int kCars = 20;
constexpr const char* kMap = "Yard";
constexpr float kRadius = 8;
constexpr float kTurnsPerSecond = 0.15f;  // about 7.5 m/s on the circle

// Car `i` at game time `t`, on its own circle, heading along it.
void PlaceCar(eng::Object& car, int i, float t) {
  const float a = (t * kTurnsPerSecond + static_cast<float>(i) * 0.05f) * 6.2832f;
  const eng::Vector3 centre{static_cast<float>(i % 5) * 20 - 40, 0.6f,
                            static_cast<float>(i / 5) * 20 - 30};
  const eng::Vector3 at = centre + eng::Vector3(std::cos(a), 0, std::sin(a)) * kRadius;
  const float speed = kRadius * kTurnsPerSecond * 6.2832f;
  car.transform().set_position(at);
  car.transform().set_euler_angles({0, -a * 57.2958f, 0});
  if (auto* body = car.GetComponent<eng::Rigidbody>()) {
    body->set_velocity(eng::Vector3(-std::sin(a), 0, std::cos(a)) * speed);
  }
}

// Microseconds one frame of following takes for all the copies on `watcher`.
double FollowMicros(Peer& watcher) {
  watcher.runtime->MakeCurrent();
  std::vector<sc_vehicle_network*> copies;
  watcher.runtime->FindObjectsOfType(copies);
  constexpr int kFrames = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    for (sc_vehicle_network* copy : copies) copy->Follow(kFrameSeconds);
  }
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("bench_vehicle_room: %zu copies follow in %.2f us per frame (%.3f us each)\n",
              copies.size(), us / kFrames,
              copies.empty() ? 0.0 : us / kFrames / static_cast<double>(copies.size()));
  return us / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  eng::Log::SetLevel(eng::LogLevel::kWarn);
  RegisterAllTypes();
  roomd::LocalHost host;
  bench_room::Peers peers;
  if (!bench_room::OpenRoom(host, peers, kMap, "bench_vehicle_room")) return 1;
  const double idle = bench_room::IdleRate(peers, seconds / 2);
  Peer& master = *peers[0];
  const std::vector<eng::Object*> cars = bench_room::SpawnOnMaster(
      peers, "vehicles/Sedan", kCars, {0, 0.6f, 0},
      [](eng::Object& car, int i) { PlaceCar(car, i, 0); });
  if (cars.empty()) return 1;
  const int frames = static_cast<int>(seconds / kFrameSeconds);
  // Streams go out by game time: rates are per second of game time.
  const double received = bench_room::ReceivedRate(peers, *peers[1], frames, [&](int frame) {
    master.runtime->MakeCurrent();
    const float t = static_cast<float>(frame) * kFrameSeconds;
    for (int i = 0; i < kCars; ++i) PlaceCar(*cars[static_cast<size_t>(i)], i, t);
  });
  std::printf("bench_vehicle_room: %d cars moving for %.1f s of game time\n", kCars,
              frames * kFrameSeconds);
  std::printf("bench_vehicle_room: the watcher received %.0f bytes/s (%.2f KB/s)\n", received,
              received / 1000);
  std::printf("bench_vehicle_room: %.0f bytes/s of it without the cars, %.0f per car\n", idle,
              (received - idle) / kCars);
  FollowMicros(*peers[1]);
  peers.clear();
  host.Stop();
  return 0;
}
