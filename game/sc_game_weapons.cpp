// The world registry's first-person animation requests of the weapon holders.
#include "characters/sc_camera_new.h"
#include "game/sc_game.h"
#include "weapons/sc_fps_weapon.h"

void sc_game::FPSAnim(sc_fps_weapon::EnumFPSanim anim) {
  sc_camera_new* camera = script_camera.Get();
  if (!camera) return;
  if (sc_fps_weapon* view = camera->script_fps_weapon.Get()) view->Anim(anim);
}
