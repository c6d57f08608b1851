#pragma once
// A window that is not built yet: a titled panel whose back button returns to the HUD, so that
// every index of the window table opens something and comes back.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class gui_button2;
class sc_windows;

class win_empty : public eng::Behaviour {
  ENG_TYPE(win_empty, eng::Behaviour)

 public:
  eng::Ref<sc_windows> script_windows;
  eng::Ref<gui_button2> but_back;

  void Update() override;

  static void Reflect(eng::TypeBuilder<win_empty>& t);
};
