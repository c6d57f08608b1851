// Fuzz target: the streams other peers send for a dropped weapon, a projectile, a bomb, a flag
// and a vehicle; the first byte picks the component, the rest is its stream. Whatever arrives,
// what a copy takes stays finite and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/vector3.h"
#include "engine/net/serialize_stream.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "vehicles/sc_vehicle_network.h"
#include "vehicles/sc_vehicle_network2.h"
#include "weapons/sc_projectile.h"
#include "weapons/sc_weapon_network.h"

namespace {

// A NaN or an infinity in one component fails the whole vector.
bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One component of each kind, reused for every input, so a record is read on top of what earlier
// records left.
struct Copies {
  sc_weapon_network* weapon;
  sc_projectile* projectile;
  sc_bomb* bomb;
  sc_flag* flag;
  sc_vehicle_network* vehicle;
  sc_vehicle_network2* vehicle2;
};

template <class T>
T* Add(eng::Runtime& runtime, const char* name) {
  return runtime.active_scene().CreateObject(name)->AddComponent<T>();
}

// Builds the components on the first call. The runtime is never deleted, which keeps the raw
// pointers usable for later inputs.
Copies& Made() {
  static Copies copies = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    auto* runtime = new eng::Runtime(eng::RuntimeOptions{});
    return Copies{Add<sc_weapon_network>(*runtime, "pickup"),
                  Add<sc_projectile>(*runtime, "rocket"),
                  Add<sc_bomb>(*runtime, "bomb"),
                  Add<sc_flag>(*runtime, "flag"),
                  Add<sc_vehicle_network>(*runtime, "car"),
                  Add<sc_vehicle_network2>(*runtime, "old_car")};
  }();
  return copies;
}

// The condition is compared as an integer, because a number cast from the stream may match no
// enumerator.
void CheckBomb(const sc_bomb& bomb) {
  const int condition = static_cast<int>(bomb.condition);
  if (condition < 0 || condition > static_cast<int>(sc_bomb::EnumCondition::OnBase)) {
    __builtin_trap();
  }
  // The negated comparisons catch NaN: a NaN timer makes "timer >= 0" false and traps, while
  // "timer < 0" would also be false and let it pass. An infinite diffuse is caught by the limit of
  // 100.
  if (!(bomb.timer >= 0) || !std::isfinite(bomb.timer) || !(bomb.diffuse >= 0) ||
      bomb.diffuse > 100 || bomb.team < 0) {
    __builtin_trap();
  }
}

// Taken is the last condition accepted here.
void CheckFlag(const sc_flag& flag) {
  const int condition = static_cast<int>(flag.condition);
  if (condition < 0 || condition > static_cast<int>(sc_flag::EnumCondition::Taken)) {
    __builtin_trap();
  }
  if (!Finite(flag.network_pos) || flag.team < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The selector byte must exist before it is read. An input of one byte is valid and gives the
  // component an empty stream.
  if (size == 0) return 0;
  Copies& c = Made();
  eng::SerializeStream stream(data + 1, size - 1);
  const eng::MessageInfo info{};
  // The remainder keeps the choice within 0 to 5: a first byte of 8 picks the bomb, since 8 % 6 is
  // 2.
  switch (data[0] % 6) {
    case 0:
      c.weapon->OnSerializeView(stream, info);
      if (!Finite(c.weapon->network_pos) || !Finite(c.weapon->network_rot)) __builtin_trap();
      break;
    case 1:
      c.projectile->OnSerializeView(stream, info);
      if (!Finite(c.projectile->correctPlayerPos) || !Finite(c.projectile->correctPlayerRot)) {
        __builtin_trap();
      }
      break;
    case 2:
      c.bomb->OnSerializeView(stream, info);
      CheckBomb(*c.bomb);
      break;
    case 3:
      c.flag->OnSerializeView(stream, info);
      CheckFlag(*c.flag);
      break;
    case 4:
      c.vehicle->OnSerializeView(stream, info);
      break;
    case 5:
      c.vehicle2->OnSerializeView(stream, info);
      break;
  }
  return 0;
}
