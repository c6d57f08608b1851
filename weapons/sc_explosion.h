#pragma once
// An area effect at its object's position: a blast that damages and pushes, a flash that
// blinds, a fire that burns, or a smoke cloud that only shows. It acts on its own once created,
// on the peer that created it; the registry's hit rules do the damage. The creator sets the
// fields before the first frame; values outside their ranges are clamped at start.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class Character;
class WorldAssets;

class sc_explosion : public eng::Behaviour {
  ENG_TYPE(sc_explosion, eng::Behaviour)

 public:
  enum class EnumType { Explode = 0, Flash = 1, Smoke = 2, Fire = 3 };

  static constexpr float kBlastDelay = 0.01f;
  static constexpr float kFireDelay = 0.5f;
  static constexpr float kFireRate = 0.5f;
  // Bounds of what a creator (or a peer's projectile) may ask for.
  static constexpr float kMaxRadius = 100;
  static constexpr float kMaxForce = 1e6f;
  static constexpr float kMaxLifetime = 60;

  EnumType type = EnumType::Explode;
  // Credited with the kills; none for the bomb and destroyed vehicles.
  eng::Ref<Character> parent_man;
  // A blast needs a clear line to a character.
  bool check_walls = true;
  float radius = 10;
  float destroy_timer = 3;
  int damage = 100;
  int weapon = 0;
  float force = 2000;
  eng::Ref<WorldAssets> script_game;

  // Creates area effect `index` of the registry's `explosion` list; null for index 0 or a
  // missing entry (logged).
  static sc_explosion* Create(WorldAssets& game, int index, const eng::Vector3& position,
                              const eng::Quaternion& rotation);

  void Start() override;

  // The three effects, run by delayed calls.
  void Explosion();
  void Flash();
  void Fire();

  static void Reflect(eng::TypeBuilder<sc_explosion>& t);

 private:
  void ClampFields();
  WorldAssets* Game();
};

template <>
struct eng::EnumNames<sc_explosion::EnumType> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{{
      {"Explode", 0},
      {"Flash", 1},
      {"Smoke", 2},
      {"Fire", 3},
  }};
};
