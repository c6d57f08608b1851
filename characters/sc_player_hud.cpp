// The player controller's HUD write-back: weapon, health, armour, charge, spawn protection and
// which buttons are enabled. Shown and enabled states are written only when they differ.
#include <algorithm>
#include <cmath>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/transform.h"
#include "engine/gui/canvas.h"
#include "engine/math/mathf.h"
#include "game_base/item_records.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

namespace {

// Entry of the language's text_0 that WriteHudButtons reads into the use button.
constexpr int kUseTextId = 80;

// A null object is skipped, so callers pass the result of Get() straight in; Enable and ShowButton
// do the same.
void Show(eng::Object* object, bool shown) {
  if (object && object->active_self() != shown) object->SetActive(shown);
}

void Enable(eng::Behaviour* behaviour, bool enabled) {
  if (behaviour && behaviour->enabled() != enabled) behaviour->set_enabled(enabled);
}

// A canvas button shows or hides with its picture.
void ShowButton(gui_convas_button* button, bool shown) {
  if (button && button->enabled() != shown) button->Enabled(shown);
}

// Entry `index` of a scene-data list, or empty when the list is too short.
std::string Entry(const std::vector<std::string>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(index)];
}

// Writes 1 to y and z too, so a bar drawn with another scale on those axes would lose it here.
void SetScaleX(eng::Object* bar, float x) {
  if (bar) bar->transform().set_local_scale({x, 1, 1});
}

// The picture of the catalogue weapon a pickup holds; empty when its id is not in the catalogue.
std::string PickupSprite(const eng::Object& pickup, const WorldAssets* game) {
  const auto* lying = pickup.GetComponent<sc_weapon_network>();
  if (!lying || !game || lying->weapon < 0 ||
      lying->weapon >= static_cast<int>(game->weapon.size())) {
    return {};
  }
  return game->weapon[static_cast<size_t>(lying->weapon)].sprite;
}

// Lays a screen-placed label over most of a canvas button, wherever the button stands.
void LayOver(gui_label& label, const gui_convas_button& button) {
  const auto* element = button.GetComponent<eng::RectTransform>();
  if (!element) return;
  const eng::Rect rect = widget::CanvasRect(*element, widget::CanvasUnit());
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  if (w <= 0 || h <= 0) return;
  constexpr float kInset = 0.8f;
  // Position and scale are fractions of the screen, with the position at the button's centre. On a
  // screen 1000 wide, a button at x 800 and 200 wide gives position (800 + 100) / 1000 = 0.9 and
  // scale 200 * 0.8 / 1000 = 0.16.
  label.transform().set_local_position(
      {(rect.x + rect.width / 2) / w, (rect.y + rect.height / 2) / h, 0});
  label.transform().set_local_scale({rect.width * kInset / w, rect.height * kInset / h, 1});
}

}  // namespace

// Above 1000 bullets the text is empty, so no count is printed; exactly 1000 still prints, as in
// "1000 / 2".
std::string sc_player::BulletsText(int bullets, int clips) {
  if (bullets > 1000) return {};
  return std::to_string(bullets) + " / " + std::to_string(clips);
}

// Rounds up in steps of 25, so any health above zero gets at least picture 1: 0 gives 0, 1 and 25
// give 1, 26 gives 2, 100 and more give 4.
int sc_player::SpriteIndex(int health) {
  return std::clamp(static_cast<int>(std::ceil(static_cast<float>(health) / 25.0f)), 0, 4);
}

// Maps a timer running from 3 down to 0 onto pictures 0 to 24: 3 gives 0, 1.5 gives 50 / 4.16 =
// 12, and 0 gives 100 / 4.16 = 24. The clamp holds timers outside that range to the end pictures.
int sc_player::BlockedIndex(float blocked_timer) {
  return std::clamp(static_cast<int>((100 - 100 * blocked_timer / 3) / 4.16f), 0, 24);
}

// Only the health bar uses dt. Each part checks its own references, so a missing widget in one
// does not stop the parts after it.
void sc_player::WriteHud(const sc_man& man, float dt) {
  WriteWeaponHud(man);
  WriteHealthBar(man, dt);
  WriteArmour(man);
  WriteHudButtons(man);
}

void sc_player::WriteWeaponHud(const sc_man& man) {
  const sc_weapon* weapons = man.Weapons();
  const ClassWeapon* current = weapons ? weapons->Current() : nullptr;
  if (lab_bullets) {
    // An empty magazine keeps the label while clips remain; without a current weapon it hides, and
    // the name and picture keep their last values.
    const bool left = current && (current->bullets > 0 || current->clips > 0);
    Show(&lab_bullets->object(), left);
    if (current) lab_bullets->text = BulletsText(current->bullets, current->clips);
  }
  if (!current) return;
  if (lab_weapon_name) lab_weapon_name->text = current->name;
  if (img_weapon) img_weapon->texture = current->sprite;
}

void sc_player::WriteHealthBar(const sc_man& man, float dt) {
  eng::Object* bar = bar_health.Get();
  if (!bar) return;
  const float max = static_cast<float>(man.health_max);
  const float t = max > 0 ? static_cast<float>(man.health) / max : 0;
  // The bar closes a share of the gap per call: at dt 0.02 k is 0.1, so a bar at 1.0 heading for
  // 0.5 moves to 0.95. The clamp stops a frame longer than 0.2 seconds from overshooting the
  // target.
  const float k = eng::Mathf::Clamp01(5 * dt);
  const float x = bar->transform().local_scale().x;
  const float nx = x + (t - x) * k;
  SetScaleX(bar, nx);
  ClassInput* in = class_input();
  gui_label* image = in ? in->img_bar_health.Get() : nullptr;
  if (!image) return;
  // The colour follows the direction the bar still has to go. At 0.95 with target 0.5 it blends
  // towards col_health_minus; within 0.01 of the target it returns to col_health, so the easing's
  // endless small remainder does not hold the change colour.
  const eng::Color goal = nx < t - 0.01f   ? col_health_plus
                          : nx > t + 0.01f ? col_health_minus
                                           : col_health;
  image->color = eng::Color::Lerp(image->color, goal, k);
}

void sc_player::WriteArmour(const sc_man& man) {
  ClassInput* in = class_input();
  const WorldAssets* game = script_game.Get();
  if (!in || !game) return;
  if (gui_label* armour = in->img_bar_armor.Get()) {
    // The armor value decides whether the picture shows and health_armor which one it is; the
    // helmet is split the same way.
    Show(&armour->object(), man.armor > 0);
    armour->texture = Entry(game->sprite_armor, SpriteIndex(man.health_armor));
  }
  if (gui_label* helmet = in->img_bar_helmet.Get()) {
    Show(&helmet->object(), man.helmet > 0);
    helmet->texture = Entry(game->sprite_helmet, SpriteIndex(man.health_helmet));
  }
  if (gui_label* power = in->img_bar_power.Get()) {
    Enable(power, shot_power > 0);
    // The cast drops the fraction, so a charge of 3.7 shows entry 3. OnFootWeaponKeys charges up
    // to 9, which makes 9 the highest entry it asks for.
    power->texture = Entry(game->sprite_power_bar, static_cast<int>(shot_power));
  }
  const bool blocked = man.blocked;
  Show(in->input_blocked.Get(), blocked);
  if (blocked && in->blocked_image) {
    in->blocked_image->texture =
        Entry(game->tex_controll_point_bar, BlockedIndex(man.blocked_timer));
  }
}

// The take-weapon button shows while a weapon lies within reach, with that weapon's picture.
void sc_player::WriteTakeWeapon() {
  ClassInput* in = class_input();
  gui_convas_button* button = in ? in->but_take_weapon.Get() : nullptr;
  if (!button) return;
  const WorldRules* network = script_network.Get();
  const eng::Object* near = network ? network->near_weapon.Get() : nullptr;
  Show(&button->object(), near != nullptr);
  gui_label* picture = in->lab_take_weapon.Get();
  if (!near || !picture) return;
  picture->texture = PickupSprite(*near, script_game.Get());
  // Placed again on each call with a weapon near, so the picture follows the button when the
  // layout or screen size changes.
  LayOver(*picture, *button);
}

// Each branch writes only its own fire and zoom controls; those of the other mode are left as they
// are. The use button is shared: shown throughout a ride, but on foot only with a vehicle near.
void sc_player::WriteHudButtons(const sc_man& man) {
  ClassInput* in = class_input();
  if (!in) return;
  const WorldRules* network = script_network.Get();
  if (const sc_vehicle* vehicle = man.script_vehicle.Get()) {
    SetScaleX(bar_car_health.Get(),
              vehicle->health_max > 0
                  ? static_cast<float>(vehicle->health) / static_cast<float>(vehicle->health_max)
                  : 0);
    if (lab_vehicle) lab_vehicle->texture = vehicle->image;
    ShowButton(but_use.Get(), true);
    // The gun controls show only for a vehicle that has a gun.
    const bool gun = static_cast<bool>(vehicle->script_turret);
    Enable(in->but_fire_veh.Get(), gun);
    ShowButton(in->but_zoom_veh.Get(), gun);
  } else {
    Enable(in->but_fire.Get(), true);
    if (in->but_zoom && !in->but_zoom->enabled()) in->but_zoom->Enabled(true);
    ShowButton(but_use.Get(), network && network->near_vehicle);
  }
  // Runs before the use button's null check, so the take-weapon button is updated even when that
  // one is missing.
  WriteTakeWeapon();
  gui_button2* use = in->but_use_object.Get();
  if (!use) return;
  const int item = man.current_object;
  const WorldAssets* game = script_game.Get();
  // The same conditions as CarriedItem and UseCarried, so the button is enabled just when using
  // the item would act; change them together. Index 0 means empty hands.
  const bool usable = item != 0 && game && item > 0 &&
                      item < static_cast<int>(game->take_object.size()) &&
                      game->take_object[static_cast<size_t>(item)].use > 0;
  Enable(use, usable);
  const sc_language* language = network ? network->script_language.Get() : nullptr;
  if (usable && language) language->Read(language->text_0, kUseTextId, use->text);
}
