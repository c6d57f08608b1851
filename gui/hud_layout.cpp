/*
 * Carries HUD control positions between the scene and the saved settings. The mark under the bare
 * object name is the gate: loading and restoring defaults skip a control without it, recording
 * skips one that has it. Reading and placing use the same choice between anchor and local
 * position, so a saved value fits the control it came from. Controls with equal names share their
 * keys.
 */
#include "gui/hud_layout.h"

#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/gui/canvas.h"
#include "gui/class_input.h"

namespace hud_layout {
namespace {

using eng::SavedSettings;

bool Recorded(const eng::Object& control) {
  return SavedSettings::HasKey(control.name());
}

eng::Vector2 Saved(const eng::Object& control, std::string_view x, std::string_view y) {
  return {SavedSettings::GetFloat(Key(control, x)), SavedSettings::GetFloat(Key(control, y))};
}

void Write(const eng::Object& control, std::string_view x, std::string_view y,
           const eng::Vector2& at) {
  SavedSettings::SetFloat(Key(control, x), at.x);
  SavedSettings::SetFloat(Key(control, y), at.y);
}

void SetFireStatic(gui_button_fire* fire) {
  if (fire) fire->radius_max = 0;
}

}  // namespace

std::string Key(const eng::Object& control, std::string_view suffix) {
  std::string key = control.name();
  key += suffix;
  return key;
}

eng::Vector2 Position(const eng::Object& control) {
  if (const auto* element = control.GetComponent<eng::RectTransform>()) return element->anchor_min;
  const eng::Vector3 p = control.transform().local_position();
  return {p.x, p.y};
}

void Place(eng::Object& control, const eng::Vector2& at) {
  // Both anchors get the same point, so `anchor_min` alone is enough for Position to read the
  // place back.
  if (auto* element = control.GetComponent<eng::RectTransform>()) {
    element->anchor_min = at;
    element->anchor_max = at;
    return;
  }
  // The control's own z is replaced by 0.
  control.transform().set_local_position({at.x, at.y, 0});
}

void ApplySaved(const Controls& controls) {
  for (const eng::Ref<eng::Object>& c : controls) {
    if (c && Recorded(*c)) Place(*c, Saved(*c, "pos_x", "pos_y"));
  }
}

void RecordDefaults(const Controls& controls) {
  for (const eng::Ref<eng::Object>& c : controls) {
    // A recorded control is left alone, so a place it was moved to later does not become its
    // default.
    if (!c || Recorded(*c)) continue;
    const eng::Vector2 at = Position(*c);
    Write(*c, "pos_x", "pos_y", at);
    Write(*c, "def_pos_x", "def_pos_y", at);
    SavedSettings::SetInt(c->name(), 1);
  }
}

// Sets no mark: what is written here is ignored by ApplySaved until RecordDefaults has marked the
// control.
void SavePositions(const Controls& controls) {
  for (const eng::Ref<eng::Object>& c : controls) {
    if (c) Write(*c, "pos_x", "pos_y", Position(*c));
  }
}

void PlaceDefaults(const Controls& controls) {
  for (const eng::Ref<eng::Object>& c : controls) {
    if (c && Recorded(*c)) Place(*c, Saved(*c, "def_pos_x", "def_pos_y"));
  }
}

void ForgetPositions(const Controls& controls) {
  for (const eng::Ref<eng::Object>& c : controls) {
    if (!c) continue;
    SavedSettings::DeleteKey(Key(*c, "pos_x"));
    SavedSettings::DeleteKey(Key(*c, "pos_y"));
    SavedSettings::DeleteKey(c->name());
  }
}

void ApplyStatic(ClassInput& in) {
  // Only a missing key is filled in, so a stored 0 keeps the stick floating.
  if (!SavedSettings::HasKey(kJoystickStatic)) SavedSettings::SetInt(kJoystickStatic, 1);
  if (SavedSettings::GetInt(kFireStatic) == 1) {
    SetFireStatic(in.but_fire.Get());
    SetFireStatic(in.but_fire_veh.Get());
  }
  if (SavedSettings::GetInt(kJoystickStatic) == 1 && in.joystick) in.joystick->statical = true;
}

}  // namespace hud_layout
