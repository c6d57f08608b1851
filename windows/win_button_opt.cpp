/*
 * Turns the HUD into an arranging view while the window is open and puts it back on leaving.
 * Activate stores which HUD groups were visible, shows the set for arranging, and swaps the
 * controls from acting to draggable; DeActivateInput reverses this from the stored flags. In
 * between, Update polls the buttons, switches and tabs, and the switches write straight to the
 * fire buttons and the stick. An opening has to be followed by DeActivateInput before the next
 * one, because ActivateInput overwrites the stored flags with whatever is visible at that moment.
 */
#include "windows/win_button_opt.h"

#include "characters/sc_player.h"
#include "engine/core/reflect.h"
#include "engine/core/saved_settings.h"
#include "engine/gui/canvas.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_active.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_move_button.h"
#include "gui/gui_tumbler.h"
#include "gui/hud_layout.h"
#include "gui/in_joystick.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"

namespace {

bool IsActive(const eng::Object* group) {
  return group && group->active_self();
}

void SetActive(eng::Object* group, bool active) {
  if (group) group->SetActive(active);
}

// This form looks the component up on an object, so the caller names the type; an object without
// that component is skipped.
template <class T>
void Enable(eng::Object& control, bool enabled) {
  if (T* c = control.GetComponent<T>()) c->set_enabled(enabled);
}

// This form takes a typed reference and deduces the component type; an empty reference is skipped.
template <class T>
void Enable(const eng::Ref<T>& component, bool enabled) {
  if (T* c = component.Get()) c->set_enabled(enabled);
}

// A one-shot press of a button or a switch, cleared when read.
template <class T>
bool Take(const eng::Ref<T>& control) {
  T* c = control.Get();
  if (!c || !c->down_pressed) return false;
  c->down_pressed = false;
  return true;
}

}  // namespace

void win_button_opt::Start() {
  const sc_language* table = script_windows ? script_windows->script_language.Get() : nullptr;
  // A table that has not loaded yet leaves the scene's captions.
  if (!table || table->menu_text.empty()) return;
  const auto& texts = table->menu_text;
  // The numbers select entries of menu_text. The two switches take theirs in reverse order: 36 for
  // fire, 35 for the joystick.
  if (info) table->Read(texts, 31, info->text);
  if (but_default) table->Read(texts, 32, but_default->text);
  if (but_man) table->Read(texts, 33, but_man->text);
  if (but_veh) table->Read(texts, 34, but_veh->text);
  if (tumbler_fire) table->Read(texts, 36, tumbler_fire->text);
  if (tumbler_joystick) table->Read(texts, 35, tumbler_joystick->text);
  if (but_save) table->Read(texts, 27, but_save->text);
}

void win_button_opt::Update() {
  // The controls are read only while this window is the current one, so presses are not consumed
  // under another window.
  if (!script_windows || script_windows->window_index != sc_windows::kButtonOptions) return;
  PollButtons();
  PollSwitches();
  PollTabs();
}

void win_button_opt::PollButtons() {
  if (Take(but_back)) {
    // The groups and controls are restored before the HUD opens, so whatever opening it does works
    // on the restored state. The return leaves a default or save press of the same frame
    // unhandled.
    DeActivateInput();
    script_windows->OpenWindow(sc_windows::kHud);
    return;
  }
  if (Take(but_default)) script_windows->DefaultButtonOpt();
  if (Take(but_save)) SaveButton();
}

void win_button_opt::PollSwitches() {
  // A locked switch means a static fire button: locked gives a radius of 0, unlocked gives 1.
  // ShowFireStatic reads the same mapping backwards, so the two must change together.
  if (Take(tumbler_fire)) SetFireRadius(tumbler_fire->locked ? 0.0f : 1.0f);
  // Take stands first in the condition, so the press is cleared even when there is no joystick to
  // change.
  if (Take(tumbler_joystick) && joystick_button) {
    joystick_button->statical = tumbler_joystick->locked;
  }
}

void win_button_opt::PollTabs() {
  // Unlike the other buttons, the tabs are not cleared after reading. SelectTab sets fixed states
  // rather than toggling, so running it again in later frames changes nothing. If both are down,
  // the vehicle tab wins because it is read last.
  if (but_man && but_man->down_pressed) SelectTab(true);
  if (but_veh && but_veh->down_pressed) SelectTab(false);
}

// Keeps the two tabs opposite and shows the matching control group while hiding the other. The
// stored visibility flags are not touched, so switching tabs does not affect what is restored on
// leaving.
void win_button_opt::SelectTab(bool on_foot) {
  if (but_man) but_man->pressed = on_foot;
  if (but_veh) but_veh->pressed = !on_foot;
  SetActive(script_windows ? script_windows->input_man.Get() : nullptr, on_foot);
  SetActive(script_windows ? script_windows->class_input.input_car.Get() : nullptr, !on_foot);
}

void win_button_opt::SetFireRadius(float radius_max) {
  if (fire_button) fire_button->radius_max = radius_max;
  if (fire_veh_button) fire_veh_button->radius_max = radius_max;
}

void win_button_opt::Activate() {
  // The defaults are recorded before ActivateInput enables the move handles, so this opening's
  // dragging cannot have altered them yet.
  StartSaveButton();
  ActivateInput();
  DeactivateElements(false);
  ShowFireStatic();
}

void win_button_opt::ShowFireStatic() {
  // The on-foot fire button is the source for both: the switch is set from its radius, and the
  // vehicle button then copies that radius. A radius of 1 shows unlocked, while 0, or another
  // value such as 0.5, shows locked.
  if (tumbler_fire && fire_button) tumbler_fire->locked = fire_button->radius_max != 1;
  if (fire_button && fire_veh_button) fire_veh_button->radius_max = fire_button->radius_max;
  if (tumbler_joystick && joystick_button) tumbler_joystick->locked = joystick_button->statical;
}

void win_button_opt::DeActivate() {
  DeActivateInput();
}

void win_button_opt::StartSaveButton() {
  if (script_windows) hud_layout::RecordDefaults(script_windows->opt_button);
}

// The result holds five entries, or none when there is no window manager, which is what callers
// test for. Single entries may be null, for example the fourth when the player is missing or has
// no inputs. The order must match the flag and visibility arrays in ActivateInput and
// DeActivateInput.
std::vector<eng::Object*> win_button_opt::Groups() const {
  const sc_windows* w = script_windows.Get();
  if (!w) return {};
  const sc_player* player = w->script_player.Get();
  eng::Object* none_input = player && !player->inputs.empty() ? player->inputs[0].Get() : nullptr;
  return {w->input_all.Get(), w->input_man.Get(), w->input_man_info.Get(), none_input,
          w->class_input.input_car.Get()};
}

void win_button_opt::ActivateInput() {
  const std::vector<eng::Object*> groups = Groups();
  if (groups.size() != 5) return;
  bool* remembered[5] = {&activate_input_all, &activate_input_man, &activate_input_man_info,
                         &activate_input_0, &activate_input_car};
  // The visibility must be stored before the next loop changes it; otherwise leaving would restore
  // the arranging view. A null group is stored as inactive.
  for (size_t i = 0; i < groups.size(); ++i) *remembered[i] = IsActive(groups[i]);
  // The first three groups are shown, the player's first input and the car group are hidden. This
  // matches the on-foot tab selected just below.
  const bool shown[5] = {true, true, true, false, false};
  for (size_t i = 0; i < groups.size(); ++i) SetActive(groups[i], shown[i]);
  if (but_man) but_man->pressed = true;
  if (but_veh) but_veh->pressed = false;
  ActivateButtonComponents(true);
}

void win_button_opt::DeActivateInput() {
  const std::vector<eng::Object*> groups = Groups();
  // Without the five groups the visibility step is skipped, but the elements and buttons below are
  // still switched back on.
  if (groups.size() == 5) {
    const bool remembered[5] = {activate_input_all, activate_input_man, activate_input_man_info,
                                activate_input_0, activate_input_car};
    for (size_t i = 0; i < groups.size(); ++i) SetActive(groups[i], remembered[i]);
  }
  ActivateButtonComponents(false);
  DeactivateElements(true);
}

// True means arranging: the move handle is enabled and the two click components are disabled.
// False swaps them back. A control lacking one of the components is still handled for the others.
void win_button_opt::ActivateButtonComponents(bool _activate) {
  if (!script_windows) return;
  for (const eng::Ref<eng::Object>& ref : script_windows->opt_button) {
    eng::Object* control = ref.Get();
    if (!control) continue;
    Enable<gui_move_button>(*control, _activate);
    Enable<eng::UiButton>(*control, !_activate);
    Enable<gui_convas_button>(*control, !_activate);
  }
}

// The flag has the opposite sense to ActivateButtonComponents: opening passes false here and
// leaving passes true. No earlier state is remembered, so leaving turns these elements and
// components on whatever they were before.
void win_button_opt::DeactivateElements(bool _activate) {
  for (const eng::Ref<eng::Object>& element : deactivate_elements) {
    SetActive(element.Get(), _activate);
  }
  for (const eng::Ref<gui_convas_button>& button : deactivate_buttons) Enable(button, _activate);
  Enable(fire_button, _activate);
  Enable(fire_veh_button, _activate);
  Enable(joystick_button, _activate);
}

void win_button_opt::SaveButton() {
  if (script_windows) hud_layout::SavePositions(script_windows->opt_button);
  // The saved flags come from the switches, not from the fire buttons or the stick, and a missing
  // switch is saved as 0. They are written even when there is no window manager to supply the
  // positions.
  const auto flag = [](const eng::Ref<gui_tumbler>& t) { return t && t->locked ? 1 : 0; };
  eng::SavedSettings::SetInt(hud_layout::kFireStatic, flag(tumbler_fire));
  eng::SavedSettings::SetInt(hud_layout::kJoystickStatic, flag(tumbler_joystick));
}

// The activate_input flags are not registered here; ActivateInput fills them when the window
// opens.
void win_button_opt::Reflect(eng::TypeBuilder<win_button_opt>& t) {
  t.Field("script_windows", &win_button_opt::script_windows);
  t.Field("but_back", &win_button_opt::but_back);
  t.Field("but_save", &win_button_opt::but_save);
  t.Field("but_default", &win_button_opt::but_default);
  t.Field("tumbler_fire", &win_button_opt::tumbler_fire);
  t.Field("tumbler_joystick", &win_button_opt::tumbler_joystick);
  t.Field("info", &win_button_opt::info);
  t.Field("but_man", &win_button_opt::but_man);
  t.Field("but_veh", &win_button_opt::but_veh);
  t.Field("deactivate_elements", &win_button_opt::deactivate_elements);
  t.Field("deactivate_buttons", &win_button_opt::deactivate_buttons);
  t.Field("fire_button", &win_button_opt::fire_button);
  t.Field("fire_veh_button", &win_button_opt::fire_veh_button);
  t.Field("joystick_button", &win_button_opt::joystick_button);
  t.Method("Activate", &win_button_opt::Activate);
  t.Method("DeActivate", &win_button_opt::DeActivate);
  t.Method("SaveButton", &win_button_opt::SaveButton);
}
