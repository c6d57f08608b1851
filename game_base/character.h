#pragma once
// The character (sc_man) as the weapons and the vehicles see it: the holder of a weapon and the
// occupant of a seat. sc_man derives from it; a weapon holder or a seat keeps a reference to
// this base and never includes the character's header.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}
class WorldAssets;
class sc_vehicle;

class Character : public eng::Behaviour {
  ENG_TYPE(Character, eng::Behaviour)

 public:
  bool death = false;
  // Seen through the first-person camera.
  bool fps = false;
  // The local player's character.
  bool player = false;
  float speed_now = 0;
  // The vehicle the character sits in, or none.
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<WorldAssets> script_game;
  // Attachment bones: spine, spine1, hand_r, hand_l.
  std::array<eng::Ref<eng::Transform>, 4> take_bone;

  // This peer simulates the character: offline, or its network view is this peer's.
  virtual bool HasLocalAuthority() const = 0;
  // A hit of `damage` points with a push at a point of bone `bone` (0 the body).
  virtual void Damage(int damage, const eng::Vector3& force, const eng::Vector3& point,
                      int bone) = 0;

 protected:
  Character() = default;
};
