// The guided tutorial of mode Training: once the character stands in the map, one step per
// frame checks what the player has done, then brings back the next HUD control with its hint.
#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "game/sc_net_work.h"
#include "game/sc_target.h"
#include "game_base/functions.h"
#include "gui/map/sc_radar.h"
#include "text/sc_language.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"

namespace {

constexpr const char* kTrainingKey = "training";
constexpr int kLastStep = 22;
constexpr float kNearPoint = 1.5f;
constexpr float kStickPushed = 0.5f;
constexpr int kMedicationDamage = 50;
// Height of a target board's middle, and degrees in a radian.
constexpr float kBoardCentre = 1.2f;
constexpr float kDegrees = 57.29578f;
// Where the camera's view stands by the character (its right, up, forward), and the distance
// beyond which it has not come to him yet.
constexpr eng::Vector3 kViewOffset{0.4f, 1.65f, -3};
constexpr float kFarView = 6;
// Help panel and text of the end.
constexpr int kDonePanel = 1;
constexpr int kDoneText = 2;

// A hint arrow: text, position, arrow offset, text position, angle.
struct Hint {
  int text;
  eng::Vector2 position, offset, text_position;
  int angle;
};

// Placed for this HUD: each arrow points at its control (-90 up from below it, 90 down from
// above, 180 left), its text beside the arrow.
constexpr Hint kSelectGun{12, {0.616f, 0.965f}, {-0.2f, 0}, {-0.75f, -4.2f}, -90};
constexpr Hint kWeaponButton{12, {0.694f, 0.676f}, {-0.2f, 0}, {-0.75f, -4.6f}, 180};
constexpr Hint kZoom{15, {0.896f, 0.542f}, {-0.2f, 0}, {-2, -4.2f}, -90};
constexpr Hint kReload{18, {0.766f, 0.91f}, {-0.2f, 0}, {-0.75f, -4.2f}, -90};
constexpr Hint kBackpack{19, {0.841f, 0.329f}, {-0.2f, 0}, {-0.75f, -1.9f}, -90};
constexpr Hint kQuickGrenade{21, {0.98f, 0.78f}, {-0.2f, 0}, {-4, -4.2f}, -90};
constexpr Hint kJump{22, {0.98f, 0.4f}, {-0.2f, 0}, {-3, -2.2f}, 90};
constexpr Hint kMap{23, {0.169f, 0.52f}, {-0.2f, 0}, {-0.75f, -1.9f}, -90};

template <class T>
void Show(const eng::Ref<T>& control, bool shown) {
  if (T* c = control.Get()) c->object().SetActive(shown);
}

void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.Get()) o->SetActive(shown);
}

void Show(eng::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowHint(sc_windows* w, const Hint& h) {
  if (w) w->SetHelpArrow(h.text, h.position, h.offset, h.text_position, h.angle);
}

void HideHint(sc_windows* w) {
  gui_label_arrow* arrow = w ? w->class_input.help_arrow.Get() : nullptr;
  if (arrow) arrow->set_enabled(false);
}

// Help text `n` of the translation table's hint list on the help label.
void HelpText(sc_windows* w, int n) {
  gui_label* label = w ? w->class_input.help_text.Get() : nullptr;
  if (!label) return;
  label->object().SetActive(true);
  label->set_enabled(true);
  if (const sc_language* table = w->script_language.Get()) {
    table->Read(table->help_element, n, label->text);
  }
}

void HideHelpText(sc_windows* w) {
  gui_label* label = w ? w->class_input.help_text.Get() : nullptr;
  if (label) label->object().SetActive(false);
}

}  // namespace

void sc_net_work::StepTraining(float dt) {
  if (training_step >= kLastStep || eng::SavedSettings::HasKey(kTrainingKey)) return;
  if (!TrainingStepDone(training_step, dt)) return;
  TrainingAct(training_step++);
  eng::Log::Info("sc_net_work: training step ", training_step);
}

bool sc_net_work::TrainingStepDone(int step, float dt) {
  if (!script_man || script_man->death) return false;
  switch (step) {
    case 0: return true;
    case 1: return TrainingStickPushed();
    case 2: return TrainingNearPoint(0);
    case 3: return WindowOpen(sc_windows::kWeaponChoice);
    case 4: return CurrentWeaponKind(0);
    case 5: return TargetsHit(0, 1);
    case 6: return CurrentWeaponKind(2);
    case 7: return TargetsHit(2, 3);
    case 8: return CurrentWeaponFlag(&sc_weapon::zoom);
    case 9: return TargetsHit(4, 4);
    case 10: return CurrentWeaponFlag(&sc_weapon::reload);
    case 11: case 14: case 21: return TrainingTimerDone(dt);
    case 12: return CurrentWeaponThrown();
    case 13: return TargetsHit(0, 0);
    case 15: return WindowOpen(sc_windows::kBackpack);
    case 16: case 20: return WindowOpen(sc_windows::kHud);
    case 17: return GrenadeButtonPressed();
    case 18: return !script_man->grounded;
    case 19: return WindowOpen(sc_windows::kMap);
    default: return false;
  }
}

void sc_net_work::TrainingAct(int step) {
  sc_windows* w = Windows();
  ClassInput* in = w ? &w->class_input : nullptr;
  if (!in) return;
  switch (step) {
    case 0: return TrainingHideControls(*in);
    case 1: return Show(game.training.target_icon, true);
    case 2:
      Show(game.training.target_icon, false);
      TrainingFace(0, script_man->transform().position());
      Show(in->input_man_info, true);
      return ShowHint(w, kSelectGun);
    case 3: return ShowHint(w, kWeaponButton);
    case 4:
      Show(in->input_all, true);
      Show(in->but_fire, true);
      Show(in->but_zoom, false);
      HideHint(w);
      HelpText(w, 13);
      return ShowTargetArrows(0, 1);
    case 5:
      HelpText(w, 14);
      return TrainingMoveTo(2, 2);
    case 6:
      ShowTargetArrows(2, 3);
      return HelpText(w, 13);
    case 7:
      HideHelpText(w);
      Show(in->but_zoom, true);
      ShowHint(w, kZoom);
      return TrainingMoveTo(4, 4);
    case 8:
      HideHint(w);
      HelpText(w, 16);
      return ShowTargetArrows(4, 4);
    case 9:
      HideHelpText(w);
      Show(in->but_reload, true);
      return ShowHint(w, kReload);
    case 10:
      HideHint(w);
      training_timer = 5;
      return;
    case 11:
      HideHint(w);
      HelpText(w, 17);
      TrainingMoveTo(0, 0);
      training_timer = 0;
      return;
    case 12:
      StandTargetAgain(0);
      return HelpText(w, 16);
    case 13:
      training_timer = 3;
      return;
    case 14:
      Show(in->but_inventory, true);
      HideHelpText(w);
      ShowHint(w, kBackpack);
      script_man->Damage(kMedicationDamage, {}, {}, 0);
      training_timer = 0;
      return;
    case 15:
      HideHint(w);
      return HelpText(w, 20);
    case 16:
      Show(in->but_grenade, true);
      HideHelpText(w);
      ShowHint(w, kQuickGrenade);
      if (sc_weapon* weapons = script_man->Weapons(); weapons && weapons->weapon.size() > 1) {
        weapons->SelectWeapon(1, true);
      }
      return;
    case 17:
      Show(in->but_jump, true);
      return ShowHint(w, kJump);
    case 18:
      Show(TrainingMiniMap(), true);
      return ShowHint(w, kMap);
    case 19: return HideHint(w);
    case 20:
      training_timer = 1;
      return;
    case 21:
      w->OpenWindowHelp(kDonePanel, kDoneText, std::nullopt, std::nullopt);
      eng::SavedSettings::SetInt(kTrainingKey, 1);
      return;
    default: return;
  }
}

// The HUD keeps the stick and the weapon button: the rest comes back step by step.
void sc_net_work::TrainingHideControls(ClassInput& in) {
  sc_windows* w = Windows();
  HideHelpText(w);
  Show(in.input_man_info, false);
  Show(TrainingMiniMap(), false);
  for (const eng::Ref<gui_convas_button>* b :
       {&in.but_opt, &in.but_chat, &in.but_run, &in.but_grenade, &in.but_inventory,
        &in.but_jump, &in.but_show, &in.but_reload, &in.but_zoom}) {
    Show(*b, false);
  }
  // Our control holder holds the stick too: hiding it would take the walk away, so the fire
  // button stands for the controls it would hide.
  Show(in.but_fire, false);
  for (const eng::Ref<sc_target>& t : game.training.target) {
    if (t && t->arrow) t->arrow->object().SetActive(false);
  }
  TrainingMoveTo(0, 0, {0, 0, 10});
}

bool sc_net_work::TrainingStickPushed() const {
  const sc_windows* w = Windows();
  const in_joystick* stick = w ? w->class_input.joystick.Get() : nullptr;
  if (stick && stick->direction.Magnitude() > kStickPushed) return true;
  const eng::Vector2 keys(eng::Input::GetAxis("Horizontal"), eng::Input::GetAxis("Vertical"));
  return keys.Magnitude() > kStickPushed;
}

bool sc_net_work::TrainingNearPoint(int index) const {
  const eng::Object* point = TrainingPoint(index);
  if (!point) return false;
  const eng::Vector3 d = script_man->transform().position() - point->transform().position();
  return eng::Vector2(d.x, d.z).Magnitude() <= kNearPoint;
}

const eng::Object* sc_net_work::TrainingPoint(int index) const {
  const auto& points = game.training.point;
  if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
  return points[index].Get();
}

bool sc_net_work::WindowOpen(int index) const {
  const sc_windows* w = Windows();
  return w && w->window_index == index;
}

bool sc_net_work::CurrentWeaponKind(int kind) const {
  const sc_weapon* weapons = script_man->Weapons();
  const ClassWeapon* current = weapons ? weapons->Current() : nullptr;
  return current && current->type_inventory == kind;
}

bool sc_net_work::CurrentWeaponThrown() const {
  const sc_weapon* weapons = script_man->Weapons();
  const ClassWeapon* current = weapons ? weapons->Current() : nullptr;
  return current && current->type == sc_weapon::kThrownType;
}

bool sc_net_work::CurrentWeaponFlag(bool sc_weapon::*flag) const {
  const sc_weapon* weapons = script_man->Weapons();
  return weapons && weapons->*flag;
}

// Both targets have fallen; each one's arrow goes as it falls.
bool sc_net_work::TargetsHit(int first, int last) {
  bool all = true;
  for (int i = first; i <= last; ++i) {
    sc_target* t = Target(i);
    const bool hit = t && t->killed;
    if (hit && t->arrow) t->arrow->object().SetActive(false);
    all = all && hit;
  }
  return all;
}

sc_target* sc_net_work::Target(int index) const {
  const auto& targets = game.training.target;
  if (index < 0 || index >= static_cast<int>(targets.size())) return nullptr;
  return targets[index].Get();
}

void sc_net_work::ShowTargetArrows(int first, int last) {
  for (int i = first; i <= last; ++i) {
    sc_target* t = Target(i);
    if (t && t->arrow) t->arrow->object().SetActive(true);
  }
}

void sc_net_work::StandTargetAgain(int index) {
  ShowTargetArrows(index, index);
  if (sc_target* t = Target(index)) t->killed = false;
}

bool sc_net_work::TrainingTimerDone(float dt) {
  training_timer -= dt;
  return training_timer <= 0;
}

// The quick-throw button, or its key.
bool sc_net_work::GrenadeButtonPressed() const {
  const sc_windows* w = Windows();
  const gui_convas_button* b = w ? w->class_input.but_grenade.Get() : nullptr;
  if (b && (b->down_pressed || b->pressed)) return true;
  return eng::Input::GetKeyUp(eng::KeyCode::G) || eng::Input::GetKeyDown(eng::KeyCode::G);
}

// The character to tutorial point `index` (shifted), facing target `aim` of its lane.
void sc_net_work::TrainingMoveTo(int index, int aim, const eng::Vector3& shift) {
  const eng::Object* point = TrainingPoint(index);
  if (!point || !script_man) return;
  const eng::Vector3 from = script_man->transform().position();
  const eng::Vector3 to = point->transform().position() + shift;
  script_man->transform().set_position(to);
  TrainingFace(aim, from);
}

// Turns the character and the camera to the board of target `aim`; `from` is where the
// character stood while the camera followed him.
void sc_net_work::TrainingFace(int aim, const eng::Vector3& from) {
  const eng::Vector3 to = script_man->transform().position();
  const sc_player* player = script_player.Get();
  sc_camera_new* camera = player ? player->script_camera.Get() : nullptr;
  const sc_target* target = Target(aim);
  if (!camera || !target) return;
  // The camera follows from where its view stands beside and behind the character: aim from
  // the same place by the new one, less the view's own tilt, so that the cross-hair lies on the
  // board.
  const eng::Transform* view = camera->camera_main_transform;
  if (!view) view = camera->camera_children ? camera->camera_children : &camera->transform();
  const float tilt = Functions::AngleSingle180(view->euler_angles().x) - camera->rotate_y;
  const float old_yaw = camera->transform().euler_angles().y;
  eng::Vector3 offset =
      eng::Quaternion::Inverse(eng::Quaternion::Euler(0, old_yaw, 0)) * (view->position() - from);
  // Before the camera has come to the character it stands anywhere.
  if (offset.Magnitude() > kFarView) offset = kViewOffset;
  const eng::Vector3 goal = target->transform().position() + eng::Vector3(0, kBoardCentre, 0);
  float yaw = old_yaw;
  eng::Vector3 eye = to;
  for (int pass = 0; pass < 3; ++pass) {
    eye = to + eng::Quaternion::Euler(0, yaw, 0) * offset;
    yaw = std::atan2(goal.x - eye.x, goal.z - eye.z) * kDegrees;
  }
  const float reach = eng::Vector2(goal.x - eye.x, goal.z - eye.z).Magnitude();
  script_man->transform().set_euler_angles({0, yaw, 0});
  camera->transform().set_euler_angles({0, yaw, 0});
  camera->rotate_y = -std::atan2(goal.y - eye.y, reach) * kDegrees - tilt;
}

// The city's minimap, or the radar of a team map.
eng::Object* sc_net_work::TrainingMiniMap() const {
  sc_windows* w = Windows();
  if (!w) return nullptr;
  if (eng::Object* map = w->minimap.Get()) return map;
  sc_radar* radar = w->script_radar.Get();
  return radar ? &radar->object() : nullptr;
}
