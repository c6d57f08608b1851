// A full match, headless, with the program's services: the whole frame's time and its heap
// allocations. The City holds 16 bots of two teams fighting on the plaza, 40 cars with AI
// drivers crossing the city, 100 city characters walking their goals and the player, who is
// shot at but healed before each frame (so he does not die and respawn); the team map holds
// the 16 bots its game manager spawns. Seeded, at a fixed step of 0.02 s: each frame after a
// warm-up is timed and its allocations counted. Printed per scene: the frame's mean, 99th
// percentile and maximum, allocations per frame and the frames that allocated at all, and the
// steady state apart: the frames in which no object or component came or went and no
// character died or rose (a death and its ragdoll, a spawn, an impact effect are events), with
// their allocations per frame and the most of any one.
//
//   bench_match [--frames N] [--warmup N] [--seed N] [--scene City|MAP]
// Run it on one core for the figures the frame budget is about: `taskset -c 2 bench_match`.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "characters/sc_man.h"
#include "city/sc_bot_new.h"
#include "city/sc_vehicle_bot.h"
#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/audio/register_types.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/core/transform.h"
#include "engine/gui/install.h"
#include "engine/input/install.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_system.h"
#include "engine/nav/register_types.h"
#include "engine/net/install.h"
#include "engine/physics/install.h"
#include "engine/render/install.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "programs/register_all.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr float kDt = 0.02f;
constexpr int kFighters = 16;
constexpr int kCars = 40;
constexpr int kWalkers = 100;
// The rifle of the weapon catalogue.
constexpr int kRifle = 3;
// How far apart a car's successive goals are, at least.
constexpr float kDriveReach = 120;
constexpr float kCityHalfSize = 300;

// A team map of the build list: the game manager spawns its bots in two teams.
constexpr const char* kTeamMap = "Yard";

struct Options {
  int frames = 3000;
  int warmup = 300;
  uint64_t seed = 7;
  std::string scene;  // empty: the City, then the team map
};

struct Car {
  eng::Ref<sc_vehicle_bot> driver;
};

// The program's runtime and services, headless, on one scene.
class Match {
 public:
  explicit Match(const Options& options) {
    RegisterAllTypes();
    eng::RuntimeOptions ro;
    ro.seed = options.seed;
    ro.settings = std::make_unique<eng::MemorySettingsStore>();
    runtime_ = std::make_unique<eng::Runtime>(std::move(ro));
    eng::AppOptions app;
    app.headless = true;
    for (auto install : {eng::InstallInput, eng::InstallNetwork, eng::InstallPhysics,
                         eng::InstallAnimation, eng::InstallNavigation, eng::InstallAudio,
                         eng::InstallRenderer, eng::InstallGui}) {
      install(*runtime_, app);
    }
  }

  eng::Runtime& rt() { return *runtime_; }
  sc_net_work* net() const { return net_; }

  bool Load(const std::string& scene, int bots) {
    runtime_->settings().SetInt("multyplayer", 0);
    runtime_->settings().SetInt("mod", 0);
    runtime_->settings().SetInt("bot_count", bots);
    std::string error;
    if (!runtime_->LoadSceneNow(scene, &error)) {
      std::fprintf(stderr, "bench_match: %s\n", error.c_str());
      return false;
    }
    Step(5);
    net_ = runtime_->FindObjectOfType<sc_net_work>();
    nav_ = runtime_->GetSubsystem<eng::NavigationSystem>();
    return net_ && !net_->man_res.empty() && nav_ && nav_->nav_mesh();
  }

  // What a frame of the steady state leaves as it was: the scene's objects, their components
  // and the living characters.
  struct Cast {
    size_t objects = 0;
    size_t components = 0;
    int living = 0;
    bool operator==(const Cast&) const = default;
  };
  Cast CastNow() {
    Cast c;
    for (const auto& ob : runtime_->active_scene().objects()) {
      ++c.objects;
      c.components += ob->components().size();
    }
    characters_now_.clear();
    runtime_->FindObjectsOfType(characters_now_);
    for (const sc_man* m : characters_now_) c.living += m->death ? 0 : 1;
    return c;
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step(kDt);
  }

  // A point of the walkable mesh near `centre`, within `spread` metres.
  bool MeshPoint(const eng::Vector3& centre, float spread, eng::Vector3* out) {
    auto& random = runtime_->random();
    for (int tries = 0; tries < 50; ++tries) {
      const eng::Vector3 probe =
          centre + eng::Vector3{random.Range(-spread, spread), 0, random.Range(-spread, spread)};
      eng::NavMeshHit hit;
      if (!nav_->SamplePosition(probe, &hit, 4, sc_bot_new::kWalkableMask)) continue;
      *out = hit.position;
      return true;
    }
    return false;
  }

  // A character with a brain: a match bot of `team` when `record` is given, else a city
  // character that belongs to no team.
  sc_man* SpawnCharacter(const eng::Vector3& at, sc_player_network* record) {
    const int look = static_cast<int>(characters_++ % net_->man_res.size());
    eng::Transform* t = net_->SpawnPlayerNew(look, false, 0, record, at, {});
    return t ? t->object().GetComponent<sc_man>() : nullptr;
  }

  sc_man* SpawnFighter(int team) {
    eng::Vector3 at;
    if (!MeshPoint({team == 0 ? -20.0f : 20.0f, 0, 0}, 12, &at)) return nullptr;
    eng::Object* ob = runtime_->active_scene().CreateObject("Bot record");
    auto* record = ob->AddComponent<sc_player_network>();
    record->bot = true;
    record->team = team;
    sc_man* man = SpawnCharacter(at, record);
    sc_weapon* weapons = man ? man->GetComponent<sc_weapon>() : nullptr;
    if (!weapons) return nullptr;
    weapons->AddWeapon(kRifle, false, -1, 100, false, false);
    weapons->SelectWeapon(static_cast<int>(weapons->weapon.size()) - 1, true);
    return man;
  }

  // The local player's character, where the game manager has not spawned it yet.
  bool SpawnPlayer() {
    eng::Vector3 at;
    if (!net_->script_man && MeshPoint({}, 12, &at)) {
      eng::Transform* t = net_->SpawnPlayerNew(0, true, 0, net_->my_player_info.Get(), at, {});
      net_->script_man = t ? t->object().GetComponent<sc_man>() : nullptr;
    }
    return net_->script_man.Get() != nullptr;
  }

  // The player takes the fighters' shots, healed to full before each frame: killed, his
  // respawn would change the cast halfway through a long run. (The spawn protection would
  // also keep him alive, but it puts its marker and the HUD's notice on screen.)
  void ProtectPlayer() {
    if (sc_man* me = net_->script_man.Get()) me->health = me->health_max;
  }

  sc_man* SpawnWalker() {
    eng::Vector3 at;
    if (!MeshPoint({}, kCityHalfSize, &at)) return nullptr;
    return SpawnCharacter(at, nullptr);
  }

  // A car of the catalogue at a mesh point with a city character at the wheel; the bench, not
  // the character's brain, gives its AI driver the goals.
  sc_vehicle_bot* SpawnCar() {
    eng::Vector3 at;
    if (!MeshPoint({}, kCityHalfSize, &at)) return nullptr;
    const int kind = CarKind();
    if (kind < 0) return nullptr;
    const float heading = runtime_->random().Range(0.0f, 360.0f);
    sc_vehicle* car = net_->SpawnVehiclePos(kind, at + eng::Vector3{0, 0.5f, 0}, {0, heading, 0});
    sc_man* man = car ? SpawnCharacter(at + eng::Vector3{3, 0, 0}, nullptr) : nullptr;
    if (!man) return nullptr;
    man->SitVehicle(car, 0);
    if (auto* brain = man->GetComponent<sc_bot_new>()) brain->set_enabled(false);
    auto* driver = car->object().AddComponent<sc_vehicle_bot>();
    return driver;
  }

  // Gives a car that has arrived, or has none, a new far goal on the mesh.
  void Drive(sc_vehicle_bot& driver) {
    if (driver.target && !driver.Arrived()) return;
    const eng::Vector3 here = driver.transform().position();
    eng::Vector3 goal;
    for (int tries = 0; tries < 5; ++tries) {
      if (!MeshPoint({}, kCityHalfSize, &goal)) return;
      if (eng::Vector3::Distance(goal, here) >= kDriveReach) break;
    }
    driver.GoToTarget(true, goal, 0.6f, 60, nullptr, true, false);
  }

 private:
  // The catalogue's car templates, taken in turn.
  int CarKind() {
    if (car_kinds_.empty()) {
      for (int i = 0; i < static_cast<int>(net_->vehicle_res.size()); ++i) {
        sc_vehicle* probe = net_->SpawnVehiclePos(i, {0, -500, 0}, {});
        if (!probe) continue;
        if (probe->type == sc_vehicle::EnumVehicleType::car) car_kinds_.push_back(i);
        runtime_->Destroy(&probe->object());
      }
      Step(1);
      if (car_kinds_.empty()) car_kinds_.push_back(-1);
    }
    return car_kinds_[cars_++ % car_kinds_.size()];
  }

  std::unique_ptr<eng::Runtime> runtime_;
  sc_net_work* net_ = nullptr;
  eng::NavigationSystem* nav_ = nullptr;
  std::vector<int> car_kinds_;
  std::vector<sc_man*> characters_now_;
  size_t characters_ = 0;
  size_t cars_ = 0;
};

struct Figures {
  double mean_ms = 0;
  double p99_ms = 0;
  double max_ms = 0;
  double allocations_per_frame = 0;
  int frames_allocating = 0;
  // Frames in which the scene's objects stayed the same.
  int steady_frames = 0;
  double steady_allocations_per_frame = 0;
  long steady_max_allocations = 0;
};

// One timed frame: its time, its allocations, and whether objects came or went in it.
struct Frame {
  double ms = 0;
  long allocations = 0;
  bool steady = false;
};

void SummariseSteady(const std::vector<Frame>& frames, Figures* f) {
  long total = 0;
  for (const Frame& fr : frames) {
    if (!fr.steady) continue;
    ++f->steady_frames;
    total += fr.allocations;
    f->steady_max_allocations = std::max(f->steady_max_allocations, fr.allocations);
  }
  if (f->steady_frames == 0) return;
  f->steady_allocations_per_frame = static_cast<double>(total) / f->steady_frames;
}

Figures Summarise(const std::vector<Frame>& frames) {
  Figures f;
  if (frames.empty()) return f;
  std::vector<double> ms;
  long total = 0;
  for (const Frame& fr : frames) {
    ms.push_back(fr.ms);
    f.mean_ms += fr.ms;
    total += fr.allocations;
    f.frames_allocating += fr.allocations > 0 ? 1 : 0;
  }
  f.mean_ms /= static_cast<double>(ms.size());
  f.allocations_per_frame = static_cast<double>(total) / static_cast<double>(frames.size());
  SummariseSteady(frames, &f);
  std::sort(ms.begin(), ms.end());
  f.max_ms = ms.back();
  f.p99_ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  return f;
}

// Runs the timed frames; `each_frame` is the bench's own untimed work before a frame.
template <class F>
Figures TimeFrames(Match& match, const Options& options, F&& each_frame) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < options.warmup; ++i) {
    each_frame();
    match.Step(1);
  }
  std::vector<Frame> frames;
  frames.reserve(static_cast<size_t>(options.frames));
  for (int i = 0; i < options.frames; ++i) {
    each_frame();
    const Match::Cast cast = match.CastNow();
    const long before = g_allocations.load(std::memory_order_relaxed);
    const auto start = Clock::now();
    match.Step(1);
    const auto end = Clock::now();
    Frame fr;
    fr.allocations = g_allocations.load(std::memory_order_relaxed) - before;
    fr.ms = std::chrono::duration<double, std::milli>(end - start).count();
    fr.steady = match.CastNow() == cast;
    frames.push_back(fr);
  }
  return Summarise(frames);
}

void Print(const std::string& name, const std::string& cast, const Figures& f, int frames) {
  std::printf(
      "%-6s %s frames %d mean_ms %.3f p99_ms %.3f max_ms %.3f allocations_per_frame %.1f "
      "frames_allocating %d steady_frames %d steady_allocations_per_frame %.2f "
      "steady_max_allocations %ld\n",
      name.c_str(), cast.c_str(), frames, f.mean_ms, f.p99_ms, f.max_ms, f.allocations_per_frame,
      f.frames_allocating, f.steady_frames, f.steady_allocations_per_frame,
      f.steady_max_allocations);
  std::fflush(stdout);
}

int CountLiving(Match& match) {
  std::vector<sc_man*> characters;
  match.rt().FindObjectsOfType(characters);
  return static_cast<int>(std::count_if(characters.begin(), characters.end(),
                                        [](const sc_man* m) { return !m->death; }));
}

int RunCity(const Options& options) {
  Match match(options);
  if (!match.Load("City", 0)) return 1;
  if (!match.SpawnPlayer()) std::fprintf(stderr, "bench_match: no player\n");
  int fighters = 0, walkers = 0;
  for (int i = 0; i < kFighters; ++i) fighters += match.SpawnFighter(i % 2) ? 1 : 0;
  for (int i = 0; i < kWalkers; ++i) walkers += match.SpawnWalker() ? 1 : 0;
  std::vector<Car> cars;
  for (int i = 0; i < kCars; ++i) {
    if (sc_vehicle_bot* driver = match.SpawnCar()) cars.push_back({eng::Ref<sc_vehicle_bot>(driver)});
  }
  match.Step(2);
  auto drive = [&] {
    match.ProtectPlayer();
    for (Car& car : cars) {
      if (car.driver) match.Drive(*car.driver);
    }
  };
  const Figures f = TimeFrames(match, options, drive);
  std::vector<sc_vehicle*> vehicles;
  match.rt().FindObjectsOfType(vehicles);
  const int moving = static_cast<int>(std::count_if(vehicles.begin(), vehicles.end(), [](const sc_vehicle* v) {
    return v->GetComponent<sc_vehicle_bot>() && v->net_speed > 1;
  }));
  const std::string cast = "fighters " + std::to_string(fighters) + " walkers " +
                           std::to_string(walkers) + " cars " + std::to_string(cars.size()) +
                           " moving_at_end " + std::to_string(moving) + " living_at_end " +
                           std::to_string(CountLiving(match));
  Print("City", cast, f, options.frames);
  return 0;
}

int RunTeamMap(const Options& options, const std::string& scene) {
  Match match(options);
  if (!match.Load(scene, kFighters)) return 1;
  const Figures f = TimeFrames(match, options, [] {});
  Print(scene, "bots " + std::to_string(kFighters) + " living_at_end " +
                           std::to_string(CountLiving(match)),
        f, options.frames);
  return 0;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--frames") {
      o->frames = std::max(1, std::atoi(value));
    } else if (arg == "--warmup") {
      o->warmup = std::max(0, std::atoi(value));
    } else if (arg == "--seed") {
      o->seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--scene") {
      o->scene = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: bench_match [--frames N] [--warmup N] [--seed N] [--scene City|MAP]\n");
    return 2;
  }
  eng::Log::SetLevel(eng::LogLevel::kWarn);
  if (options.scene == "City") return RunCity(options);
  if (!options.scene.empty()) return RunTeamMap(options, options.scene);
  const int city = RunCity(options);
  return RunTeamMap(options, kTeamMap) | city;
}
