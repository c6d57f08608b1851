/*
 * Turns game time into a sine sway of the menu camera's yaw and registers the fields of both menu
 * components.
 */
#include "frontend/sc_menu_camera2.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

void sc_menu_camera2::Start() { start_angle = transform().local_euler_angles().y; }

void sc_menu_camera2::Update() {
  if (!animate) return;
  const auto t = static_cast<float>(runtime().time().time());
  eng::Vector3 angles = transform().local_euler_angles();
  // Built on start_angle, not the current yaw, so the sway does not drift; one full swing takes 2π
  // / 0.2, about 31 s.
  angles.y = start_angle + kSwing * std::sin(kRate * t);
  transform().set_local_euler_angles(angles);
}

void sc_menu_camera2::Reflect(eng::TypeBuilder<sc_menu_camera2>& t) {
  t.Field("animate", &sc_menu_camera2::animate);
  t.Field("start_angle", &sc_menu_camera2::start_angle);
}

void sc_weapon_menu::Reflect(eng::TypeBuilder<sc_weapon_menu>& t) {
  t.Field("script_weapon_fps", &sc_weapon_menu::script_weapon_fps);
}
