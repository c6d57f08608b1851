#pragma once
// The first-person weapon view: the shown weapon model and its aim zoom.
#include "engine/core/behaviour.h"
#include "game_base/fps_anim.h"

class sc_fps_weapon : public eng::Behaviour {
  ENG_TYPE(sc_fps_weapon, eng::Behaviour)

 public:
  using EnumFPSanim = ::EnumFPSanim;

  bool zoom = false;
  // The weapon shown (catalogue index and kind).
  int weapon_index = -1;
  int weapon_index_type = -1;

  void Zoom(bool zoom_on) { zoom = zoom_on; }
  // Shows weapon `index` of kind `type`; `draw` plays the draw motion.
  void SelectWeapon(int index, int type, bool draw);
  // Plays a first-person animation of the shown model.
  void Anim(EnumFPSanim anim) { anim_last = anim; }
  EnumFPSanim anim_last = EnumFPSanim::none;

  static void Reflect(eng::TypeBuilder<sc_fps_weapon>& t);
};
