#pragma once
// The character set-up tool, run while characters are authored, never in a game: it gives
// every character under its object the standard parts of a finished reference character (the
// camera point, the name tag, the seat collider and the weapon model, as copies) and wires the
// character's rig bones, skin node, voice, pelvis joint and network view.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class sc_man;

namespace eng {
class Object;
class Transform;
}  // namespace eng

class sc_man_comp : public eng::Behaviour {
  ENG_TYPE(sc_man_comp, eng::Behaviour)

 public:
  // The finished reference character whose parts are copied.
  eng::Ref<sc_man> ready_man;

  void Create();

  static void Reflect(eng::TypeBuilder<sc_man_comp>& t);

 private:
  void SetUp(sc_man& man) const;
  static eng::Transform* Skin(sc_man& man);
  static void FindRigBones(sc_man& man);
  static void LockPelvis(sc_man& man);
  static void ObserveNetwork(sc_man& man);
  void CopyParts(sc_man& man) const;
  void SetUpWeapon(sc_man& man) const;
};
