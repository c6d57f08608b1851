#pragma once
// The HUD button options (window 29): the movable HUD controls can be dragged by their move
// handles, the fire buttons and the move stick can be made static, and the save button writes
// the layout that every later scene start applies. While the window is open the controls are
// shown for arranging and do not act; leaving it by any route restores the HUD as it was.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class gui_box;
class gui_button2;
class gui_button_active;
class gui_button_fire;
class gui_convas_button;
class gui_tumbler;
class in_joystick;
class sc_windows;

class win_button_opt : public eng::Behaviour {
  ENG_TYPE(win_button_opt, eng::Behaviour)

 public:
  eng::Ref<sc_windows> script_windows;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_save;
  eng::Ref<gui_button2> but_default;
  eng::Ref<gui_tumbler> tumbler_fire;
  eng::Ref<gui_tumbler> tumbler_joystick;
  eng::Ref<gui_box> info;
  eng::Ref<gui_button_active> but_man;
  eng::Ref<gui_button_active> but_veh;
  std::vector<eng::Ref<eng::Object>> deactivate_elements;
  std::vector<eng::Ref<gui_convas_button>> deactivate_buttons;
  eng::Ref<gui_button_fire> fire_button;
  eng::Ref<gui_button_fire> fire_veh_button;
  eng::Ref<in_joystick> joystick_button;
  bool activate_input_all = false;
  bool activate_input_man = false;
  bool activate_input_man_info = false;
  bool activate_input_0 = false;
  bool activate_input_car = false;

  void Start() override;
  void Update() override;

  void Activate();
  void DeActivate();
  void SaveButton();
  void StartSaveButton();
  void ActivateInput();
  void DeActivateInput();
  void ActivateButtonComponents(bool _activate);
  void DeactivateElements(bool _activate);

  static void Reflect(eng::TypeBuilder<win_button_opt>& t);

 private:
  // The HUD groups whose visibility the window changes, in the order they are remembered.
  std::vector<eng::Object*> Groups() const;
  void ShowFireStatic();
  void PollButtons();
  void PollSwitches();
  void PollTabs();
  void SelectTab(bool on_foot);
  void SetFireRadius(float radius_max);
};
