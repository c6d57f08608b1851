#pragma once
// A weapon crate of mode WeaponRain, carrying a dropped-weapon pickup. Released by the supply
// aircraft, it glides under its parachute to a point of a landing zone, falls to the ground,
// turns upright on the slope and becomes an ordinary dropped weapon. Its creator decides its
// condition; the other peers follow the replicated condition and run the same fall.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
class Object;
}  // namespace eng
class WorldAssets;
class sc_weapon_network;

class sc_drop_object : public eng::Behaviour {
  ENG_TYPE(sc_drop_object, eng::Behaviour)

 public:
  enum class EnumCondition { None = 0, Fly = 1, Drop = 2, Dropped = 3 };

  // The ray that finds the ground below a crate at the end of its glide.
  static constexpr float kGroundRay = 100;
  // Within this of its target the crate has arrived.
  static constexpr float kArrived = 1;
  static constexpr float kFallAcceleration = 10;
  static constexpr float kLandingTurn = 100;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_weapon_network> script_weapon;
  EnumCondition condition = EnumCondition::None;
  EnumCondition old_condition = EnumCondition::None;
  // (0, 0, 0) means none for both.
  eng::Vector3 target_position;
  eng::Vector3 target_rotation;
  float speed = 5;
  float drop_speed = 50;
  float parachute_speed = 5;
  eng::Ref<eng::Object> parachute;

  void Awake() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  void SetCondition(EnumCondition _condition);

  static void Reflect(eng::TypeBuilder<sc_drop_object>& t);

 private:
  void Glide(float dt);
  void Fall(float dt);
  void ScaleParachute(float to, float dt);
  // Moves towards the target by `step`, never past it; the distance left.
  float MoveTowardsTarget(float step);
  void FindGround();
};

template <>
struct eng::EnumNames<sc_drop_object::EnumCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{{
      {"None", 0},
      {"Fly", 1},
      {"Drop", 2},
      {"Dropped", 3},
  }};
};
