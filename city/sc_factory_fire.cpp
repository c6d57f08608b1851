// The fire brigade's job loop: calls at random while the player sits in the fire engine, a fire
// at one of the station's fire points with a time limit to put it out.
#include <cmath>

#include "characters/sc_man.h"
#include "city/sc_factory.h"
#include "city/sc_fire.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_label.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Help texts of the fire loop.
constexpr int kGetInTruck = 4;
constexpr int kWaitForCall = 5;
constexpr int kGoToFire = 6;

}  // namespace

// Repeating a set's index once per point gives every point the same chance. Sets with 2 and 3
// points yield 0, 0, 1, 1, 1: set 1 comes up 3 times in 5, and each of its points 1 time in 5.
void sc_factory::AddRandom() {
  random.clear();
  for (size_t i = 0; i < fire_object.size(); ++i) {
    random.insert(random.end(), fire_object[i].point.size(), static_cast<int>(i));
  }
}

// A third of the distance, rounded down: 100 m gives 33.
int sc_factory::FireMoney(float distance) { return static_cast<int>(distance / 3); }

// One second per full 10 m on top of a base of 20: 125 m gives 12 + 20 = 32 s.
float sc_factory::FireTime(float distance) {
  return static_cast<float>(static_cast<int>(distance / 10) + 20);
}

// The test of current_vehicle is needed: without it, a player on foot and a job with no vehicle
// would compare as null with null and match.
bool sc_factory::InJobVehicle() const {
  const sc_man* local = LocalMan();
  return local && current_vehicle && local->script_vehicle.Get() == current_vehicle.Get();
}

void sc_factory::FireLoop(float dt) {
  ClearLine(text_time.Get());
  // Outside the job vehicle neither `time` nor `timer` moves, so both the deadline and the wait
  // for a call pause.
  if (!InJobVehicle()) {
    SetHelp(kGetInTruck);
    ClearLine(text_profit.Get());
    return;
  }
  if (sc_fire* fire = ob_fire.Get()) {
    SetHelp(kGoToFire);
    SetProfit();
    // Once the time has run out, this keeps the damage and the sound below from repeating while
    // the fire still exists.
    if (time <= 0) return;
    SetTimeLine();
    time -= dt;
    if (time > 0) return;
    // Too late: the fire goes out by itself and nothing is paid.
    fire->Damage(fire->fire_power * 2);
    PlaySound(sound_loose);
    return;
  }
  SetHelp(kWaitForCall);
  ClearLine(text_profit.Get());
  timer += dt;
  if (timer <= timer_max) return;
  timer = 0;
  // One wait in three brings a call, so with timer_max at 10 the average is about 30 s in the
  // vehicle.
  if (runtime().random().Range(0, 3) == 0) CreateFire();
}

void sc_factory::CreateFire() {
  if (random.empty()) return;
  auto& rng = runtime().random();
  const int set_index = random[rng.Range(0, static_cast<int>(random.size()))];
  if (set_index < 0 || set_index >= static_cast<int>(fire_object.size())) return;
  const ClassFactoryFire& set = fire_object[set_index];
  if (set.point.empty() || set.objects.empty()) return;
  const eng::Transform* point = set.point[rng.Range(0, static_cast<int>(set.point.size()))].Get();
  const eng::TemplateRef& kind = set.objects[rng.Range(0, static_cast<int>(set.objects.size()))];
  WorldRules* network = script_network.Get();
  if (!point || !kind.get || !network) {
    eng::Log::Warn("sc_factory: ", object().name(), " has an incomplete fire set ", set_index);
    return;
  }
  eng::Object* made =
      network->CreateFromTemplate(*kind.get, kind.path, point->position(), point->rotation());
  sc_fire* fire = made ? made->GetComponent<sc_fire>() : nullptr;
  // Nothing has been changed up to here, so a failed creation leaves the previous reward and time
  // in place.
  if (!fire) return;
  ob_fire = fire;
  fire->script_game = WorldAssets::Of(*this);
  fire->freez_x = set.freez_x;
  fire->freez_y = set.freez_y;
  fire->freez_z = set.freez_z;
  fire->max_fire_power = set.fire_power;
  fire->delete_timer = set.delete_timer;
  target_icon = network->CreateMMIcon(WorldRules::EnumMMIcon::arrow_big_green, made, true, true,
                                      false, false);
  const sc_man* local = LocalMan();
  const float d = local ? (made->transform().position() - local->transform().position()).Magnitude()
                        : 0;
  // At 150 m the reward is 50 and the limit 35 s; with no local player the distance counts as 0,
  // giving 0 and 20 s.
  current_worker.money2 = FireMoney(d);
  time = FireTime(d);
  PlayVoice(sound_challenge);
}
