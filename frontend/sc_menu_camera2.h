#pragma once
// Sways the menu camera: its yaw swings 15 degrees either side of where it started, slowly,
// on game time (it stands still while time is stopped).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_menu_camera2 : public eng::Behaviour {
  ENG_TYPE(sc_menu_camera2, eng::Behaviour)

 public:
  static constexpr float kSwing = 15;
  static constexpr float kRate = 0.2f;

  bool animate = true;
  // Degrees.
  float start_angle = 0;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_menu_camera2>& t);
};

// The menu's first-person weapon holder: a reference and no behaviour.
class sc_weapon_menu : public eng::Behaviour {
  ENG_TYPE(sc_weapon_menu, eng::Behaviour)

 public:
  // The first-person weapon model shown in the menu.
  eng::Ref<eng::Behaviour> script_weapon_fps;

  static void Reflect(eng::TypeBuilder<sc_weapon_menu>& t);
};
