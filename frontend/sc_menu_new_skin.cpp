// The menu's weapon-decal editor (window 13): a carousel of first-person weapon models, the
// decal groups, buying decals with the menu currency, placing one with a movable, turnable and
// scalable tool, and the saved decals of each weapon (at most ten) that the map scenes read.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "frontend/sc_menu_new.h"
#include "game_base/sc_info.h"
#include "gui/gui_button2.h"
#include "gui/gui_components.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "weapons/sc_fps_anim.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/weapon_skin.h"

namespace {

using eng::SavedSettings;

// Runs the decal editor as a chain of per-frame steps that react to button presses and to the
// lists' one-shot selected flags. The chosen group and list position together name a decal, and
// weapon_index names the model whose painter shows it. Buying sets an owned flag; placing moves
// the painter's tool, prints through it, and on saving writes the result to SavedSettings under
// keys made of weapon and slot, which spends the flag. The saved count of a weapon decides which
// slots are read back, so the slot keys mean nothing without it.
constexpr int kBackText = 17;
constexpr int kBuyText = 18;
constexpr int kUndoText = 37;
constexpr int kApplyText = 20;
constexpr int kFirstGroupText = 21;
constexpr int kCleanText = 26;
constexpr int kSaveText = 27;
// Where the tool's handle starts, in screen fractions from the top left.
const eng::Vector3 kHandleStart{0.7f, 0.5f, 0};

// A null button counts as not pressed, so callers can pass Get() without a check.
bool Take(gui_button2* b) { return b && widget::TakeDownPress(b); }
bool Held(const gui_button2* b) { return b && b->pressed; }

void Show(eng::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class T>
void ShowWidget(T* widget, bool shown) {
  if (widget) widget->object().SetActive(shown);
}

// Key("ws_pos_x", 4, 2) gives "ws_pos_x4_2". Writing and reading both go through here; a changed
// format would lose touch with decals already saved.
std::string Key(const char* stem, int weapon, int n) {
  return stem + std::to_string(weapon) + "_" + std::to_string(n);
}

std::string CountKey(int weapon) {
  return "ws_count" + std::to_string(weapon);
}

std::string OwnedKey(int decal) {
  return "weapon_skin" + std::to_string(decal);
}

// Columns enough for every item in the grid's rows.
void FitColumns(gui_inventory_simple& grid) {
  // With 7 items and 2 rows this gives 3.5, rounded up to 4 columns. A row count under 1 is taken
  // as 1, which also avoids dividing by zero.
  const float rows = std::max(1.0f, grid.scale.y);
  grid.scale.x = std::ceil(static_cast<float>(grid.objects.size()) / rows);
}

}  // namespace

// Looks up the decal by position: the group's number picks a list in weapon_skin, and the item's
// position picks the entry in it. Anything missing or out of range gives -1. The displayed items
// must therefore keep the order and length of the group's own list, which FillSkinList sees to.
int sc_menu_new::SelectedDecal() const {
  const gui_inventory_simple* groups = inventory_skin_menu.Get();
  const gui_inventory_simple* list = inventory_skin.Get();
  if (!groups || !list) return -1;
  const int g = groups->select_num;
  if (g < 0 || g >= static_cast<int>(weapon_skin.size())) return -1;
  const std::vector<int>& decals = weapon_skin[static_cast<size_t>(g)].value;
  if (list->select_num < 0 || list->select_num >= static_cast<int>(decals.size())) return -1;
  return decals[static_cast<size_t>(list->select_num)];
}

// Falls back to the shared sc_info instance when script_info is not set. Callers pass
// SelectedDecal() straight in, -1 included, and take null to mean that there is no usable decal.
const ClassWeaponSkinInfo* sc_menu_new::DecalInfo(int decal) const {
  const sc_info* info = script_info ? script_info.Get() : sc_info::instance.Get();
  return info ? info->WeaponSkinInfo(decal) : nullptr;
}

// The flag stands for one unused decal: BuySkin sets it and SaveSkin clears it again.
bool sc_menu_new::DecalOwned(int decal) {
  return SavedSettings::GetInt(OwnedKey(decal)) != 0;
}

sc_fps_anim* sc_menu_new::ShownSkinModel() const {
  return script_weapon_fps.Get();
}

eng::Transform* sc_menu_new::SkinTool() const {
  const WeaponSkin* painter = ShownPainter();
  return painter ? painter->weapon_tool.Get() : nullptr;
}

const ClassWeaponSkinResources* sc_menu_new::ShownWeaponModel() const {
  if (weapon_index < 0 || weapon_index >= static_cast<int>(weapon_transform.size())) {
    return nullptr;
  }
  return &weapon_transform[static_cast<size_t>(weapon_index)];
}

void sc_menu_new::StepOpenWeaponSkin() {
  if (!Take(button_weapon_skin.Get())) return;
  Show(main_cam.Get(), false);
  Show(ws_cam.Get(), true);
  // An index of 0 or more is taken as it is, so the false has no effect here.
  SelectWeapon(0, false);
  ActivateWindow(kWeaponSkin, false);
  // Raises the flag by hand so that the next StepSkinGroups fills the decal list without waiting
  // for a click.
  if (gui_inventory_simple* groups = inventory_skin_menu.Get()) groups->selected = true;
}

void sc_menu_new::StepWeaponSkin() {
  CaptionSkinGroups();
  StepSkinGroups();
  // The back item handled in StepSkinGroups leads to the main window, and the editor's remaining
  // steps must not run there.
  if (window_num != kWeaponSkin) return;
  if (gui_inventory_simple* list = inventory_skin.Get(); list && list->selected) {
    list->selected = false;
    // A refilled list can be shorter than the last one while select_num still holds the old
    // position, so it is clamped before DrawSkin looks the decal up.
    list->ClampIndex();
    DrawSkin();
  }
  StepSkinBuy();
  if (Take(button_weapon_next.Get())) SelectWeapon(-1, true);
  if (Take(button_weapon_prev.Get())) SelectWeapon(-1, false);
  // Read after StepSkinBuy, so a press that opens the placement panel gets its first placement
  // step in the same call. The visible panel is itself the state; no separate flag is kept.
  const bool placing = window_skin.size() > 1 && window_skin[1] && window_skin[1]->active_self();
  if (placing && ShownSkinModel()) StepPlacement();
  CaptionSkinBuy();
}

void sc_menu_new::CaptionSkinGroups() {
  gui_inventory_simple* groups = inventory_skin_menu.Get();
  if (!groups) return;
  // The groups take consecutive menu texts from kFirstGroupText on, and the back item has its own.
  // Items after the back item are left alone.
  for (size_t i = 0; i < groups->objects.size() && i <= kSkinBackItem; ++i) {
    const int item = static_cast<int>(i);
    groups->objects[i].text_0 = item == kSkinBackItem
                                    ? Text(&sc_language::text_0, kBackText)
                                    : Text(&sc_language::menu_text, kFirstGroupText + item);
  }
}

void sc_menu_new::StepSkinGroups() {
  gui_inventory_simple* groups = inventory_skin_menu.Get();
  if (!groups || !groups->selected) return;
  groups->selected = false;
  const int g = groups->select_num;
  if (g == kSkinBackItem) {
    // Opening the editor raises the selected flag on whatever item is current. If the back item
    // stayed current, the editor would close again at once.
    groups->select_num = 0;
    Show(main_cam.Get(), true);
    Show(ws_cam.Get(), false);
    ActivateWindow(kMain, true);
    return;
  }
  FillSkinList(g);
}

void sc_menu_new::FillSkinList(int group) {
  gui_inventory_simple* list = inventory_skin.Get();
  if (!list || group < 0 || group >= static_cast<int>(weapon_skin.size())) return;
  list->objects.clear();
  for (const int d : weapon_skin[static_cast<size_t>(group)].value) {
    ClassISObject item;
    item.index = d;
    if (const ClassWeaponSkinInfo* info = DecalInfo(d)) {
      item.image = info->res_name;
      // An owned decal gets no price but the tick icon below, the same look BuySkin gives a row in
      // place.
      if (!DecalOwned(d)) item.price = info->price;
    } else {
      eng::Log::Warn("sc_menu_new: decal group ", group, " names decal ", d,
                     ", which is not in the catalogue");
    }
    if (DecalOwned(d)) item.icon = tex_yes;
    // A decal missing from the catalogue still gets its row; skipping it would shift the later
    // rows, and SelectedDecal would name the wrong decals.
    list->objects.push_back(std::move(item));
  }
  FitColumns(*list);
  // StepWeaponSkin sees this flag later in the same call, clamps the selection and draws the decal
  // on the weapon.
  list->selected = true;
}

void sc_menu_new::StepSkinBuy() {
  if (!Take(button_weapon_skin_buy.Get())) return;
  const int d = SelectedDecal();
  const ClassWeaponSkinInfo* info = DecalInfo(d);
  if (!info) return;
  // One button has two jobs: it buys a decal that is not owned and starts placing one that is.
  // After a purchase it takes a second press to begin placing.
  if (DecalOwned(d)) {
    EnterPlacement();
  } else if (script_info && script_info->CheckMenuMoney(info->price)) {
    BuySkin(d, *info);
  }
}

void sc_menu_new::EnterPlacement() {
  // Replaces the trial print of the chosen decal with the weapon's saved ones, so the new decal is
  // placed among those it will share the weapon with.
  DrawSaveSkin();
  ResetWeaponSkinTool();
  ShowSkinPanel(1);
  Show(weapon_skin_tool.Get(), true);
  const ClassWeaponSkinInfo* info = DecalInfo(SelectedDecal());
  eng::Transform* preview = weapon_skin_tool ? &weapon_skin_tool->transform() : nullptr;
  // The decal's picture goes on the preview's first child; a preview without children is simply
  // left as it is.
  if (info && preview && preview->child_count() > 0) {
    if (auto* face = preview->GetChild(0)->object().GetComponent<eng::MeshRenderer>()) {
      face->material().main_texture = info->res_name;
    }
  }
  // SaveSkin counts the entries of this list to see if there is room, so it must hold the shown
  // weapon's decals before placing starts.
  LoadWeaponSkinSave();
}

// Needs script_info to be set and the price to be affordable; StepSkinBuy checks both. The
// selected row is updated in place, which keeps the list's selection, instead of filling the list
// again.
void sc_menu_new::BuySkin(int decal, const ClassWeaponSkinInfo& info) {
  SavedSettings::SetInt(OwnedKey(decal), 1);
  if (gui_inventory_simple* list = inventory_skin.Get()) {
    const int at = list->select_num;
    if (at >= 0 && at < static_cast<int>(list->objects.size())) {
      list->objects[static_cast<size_t>(at)].price = 0;
      list->objects[static_cast<size_t>(at)].icon = tex_yes;
    }
  }
  script_info->AddMenuMoney(-info.price);
}

// Panel 0 is the one for choosing decals and panel 1 the one for placing them. Showing one hides
// the others, and a number outside the list hides them all.
void sc_menu_new::ShowSkinPanel(int panel) {
  for (size_t i = 0; i < window_skin.size(); ++i) {
    Show(window_skin[i].Get(), static_cast<int>(i) == panel);
  }
}

// The order matters: the tool is moved, turned and scaled first, so that an apply in the same step
// prints from its current place. Saving comes before leaving because LeavePlacement hides the
// preview, and SaveSkin takes a hidden preview as a sign that the decal was applied.
void sc_menu_new::StepPlacement() {
  CaptionPlacement();
  MoveToolToHandle();
  TurnAndScaleTool();
  if (Take(button_weapon_skin_aply.Get())) ApplySkin();
  if (Take(button_weapon_skin_undo.Get())) UndoSkin();
  SaveSkin();
  if (Take(button_weapon_skin_back.Get())) LeavePlacement();
  if (Take(button_weapon_skin_clear.Get())) CleanSkins();
}

void sc_menu_new::CaptionPlacement() {
  const auto caption = [](gui_button2* b, const std::string& text) {
    if (b) b->text = text;
  };
  caption(button_weapon_skin_clear.Get(), Text(&sc_language::menu_text, kCleanText));
  caption(button_weapon_skin_undo.Get(), Text(&sc_language::text_0, kUndoText));
  caption(button_weapon_skin_save.Get(), Text(&sc_language::menu_text, kSaveText));
  caption(button_weapon_skin_aply.Get(), Text(&sc_language::menu_text, kApplyText));
}

void sc_menu_new::MoveToolToHandle() {
  eng::Transform* tool = SkinTool();
  const gui_button2* handle = button_weapon_skin_tool.Get();
  if (!tool) return;
  if (handle) {
    const eng::Vector3 h = handle->transform().local_position();
    // Maps the handle's screen fractions to the tool's local plane, turning y over because the
    // screen counts it downwards. The start position (0.7, 0.5) gives x = 0.7 * 1.62 - 1.2 =
    // -0.066 and y = 0.5 * -0.8 + 0.4 = 0.
    tool->set_local_position({h.x * 1.62f - 1.2f, h.y * -0.8f + 0.4f, 0});
  }
  if (eng::Object* preview = weapon_skin_tool.Get()) {
    // The preview follows the tool in world space, as the two need not share a parent. Of the
    // scale only x and y are taken; z stays 1.
    preview->transform().SetPositionAndRotation(tool->position(), tool->rotation());
    preview->transform().set_local_scale({tool->local_scale().x, tool->local_scale().y, 1});
  }
}

void sc_menu_new::TurnAndScaleTool() {
  eng::Transform* tool = SkinTool();
  const gui_components* buttons = components_tool.Get();
  // Entries 1 and 2 turn the tool and 3 and 4 grow and shrink it, so five entries must exist.
  // Entry 0 is not read here.
  if (!tool || !buttons || buttons->button.size() < 5) return;
  const float dt = runtime().time().delta_time();
  const auto held = [buttons](size_t i) { return Held(buttons->button[i].Get()); };
  eng::Vector3 euler = tool->local_euler_angles();
  if (held(1)) euler.z += kToolTurnRate * dt;
  if (held(2)) euler.z -= kToolTurnRate * dt;
  tool->set_local_euler_angles(euler);
  // MoveTowards stops at its target, so holding a button cannot push the scale past the limits.
  // The step is the length of the whole vector change: with x and y equal and z already 1, each of
  // the two changes by about 0.71 of it.
  const float step = kToolScaleRate * dt;
  if (held(3)) {
    tool->set_local_scale(eng::Vector3::MoveTowards(
        tool->local_scale(), {kToolScaleMax, kToolScaleMax, 1}, step));
  }
  if (held(4)) {
    tool->set_local_scale(eng::Vector3::MoveTowards(
        tool->local_scale(), {kToolScaleMin, kToolScaleMin, 1}, step));
  }
}

// Hiding the preview also marks the decal as applied, which is what SaveSkin tests for.
void sc_menu_new::ApplySkin() {
  Show(weapon_skin_tool.Get(), false);
  ShowWidget(button_weapon_skin_tool.Get(), false);
  DrawSkinTool();
}

// Showing the preview again takes back the applied mark, and drawing the saved decals afresh wipes
// the unsaved print.
void sc_menu_new::UndoSkin() {
  Show(weapon_skin_tool.Get(), true);
  ShowWidget(button_weapon_skin_tool.Get(), true);
  DrawSaveSkin();
}

// Only an applied decal is saved, and only while the weapon has fewer than ten.
void sc_menu_new::SaveSkin() {
  gui_button2* save = button_weapon_skin_save.Get();
  const gui_inventory_simple* saved = inventory_skin_save.Get();
  const bool applied = weapon_skin_tool && !weapon_skin_tool->active_self();
  const bool room = !saved || static_cast<int>(saved->objects.size()) < kMaxSavedSkins;
  // The press is taken only once these tests pass; a press before applying, or with a full list,
  // is left untaken.
  if (!save || !save->down_pressed || !applied || !room) return;
  Take(save);
  const ClassWeaponSkinResources* model = ShownWeaponModel();
  const eng::Transform* tool = SkinTool();
  const int d = SelectedDecal();
  const ClassWeaponSkinInfo* info = DecalInfo(d);
  if (!model || !tool || !info) return;
  const int w = model->weapon_index;
  // The count is also the number of the next free slot: with 3 decals saved, the new one goes into
  // slot 3 and the count becomes 4.
  const int n = SavedSettings::GetInt(CountKey(w));
  SavedSettings::SetInt(CountKey(w), n + 1);
  SavedSettings::SetInt(Key("ws", w, n), d);
  SavedSettings::SetFloat(Key("ws_pos_x", w, n), tool->local_position().x);
  SavedSettings::SetFloat(Key("ws_pos_y", w, n), tool->local_position().y);
  SavedSettings::SetFloat(Key("ws_rot", w, n), tool->local_euler_angles().z);
  // One axis is enough, because the tool's x and y scale start equal and move towards equal
  // limits.
  SavedSettings::SetFloat(Key("ws_scale", w, n), tool->local_scale().x);
  // Saving uses the decal up, so its row gets the price back and loses the tick; placing it again
  // means buying it again.
  SavedSettings::SetInt(OwnedKey(d), 0);
  if (gui_inventory_simple* list = inventory_skin.Get()) {
    const int at = list->select_num;
    if (at >= 0 && at < static_cast<int>(list->objects.size())) {
      list->objects[static_cast<size_t>(at)].price = info->price;
      list->objects[static_cast<size_t>(at)].icon.clear();
    }
  }
  LeavePlacement();
  // Rebuilds the list of saved decals, whose length the next save compares with the limit.
  LoadWeaponSkinSave();
}

void sc_menu_new::LeavePlacement() {
  ShowSkinPanel(0);
  Show(weapon_skin_tool.Get(), false);
  // ApplySkin hides the handle and EnterPlacement does not show it, so without this line the next
  // placement would start with no handle.
  ShowWidget(button_weapon_skin_tool.Get(), true);
}

// The removed decals stay used up.
void sc_menu_new::CleanSkins() {
  if (WeaponSkin* painter = ShownPainter()) painter->ClearAll();
  if (const ClassWeaponSkinResources* shown = ShownWeaponModel()) {
    // Setting the count to 0 is enough to forget the decals. Their slot keys stay behind and are
    // overwritten by later saves.
    SavedSettings::SetInt(CountKey(shown->weapon_index), 0);
  }
  LoadWeaponSkinSave();
}

void sc_menu_new::CaptionSkinBuy() {
  if (gui_button2* buy = button_weapon_skin_buy.Get()) {
    const int d = SelectedDecal();
    // Uses the same ownership test as StepSkinBuy, so the caption names what a press will do. With
    // nothing selected the buy text is shown.
    buy->text = d >= 0 && DecalOwned(d) ? Text(&sc_language::menu_text, kApplyText)
                                        : Text(&sc_language::text_0, kBuyText);
  }
}

// A negative index means one step from the current weapon, with next giving the direction; other
// values are taken directly. The ends wrap round: with 5 weapons, next from 4 gives 5 and so 0,
// and back from 0 gives -1 and so 4.
void sc_menu_new::SelectWeapon(int index, bool next) {
  if (weapon_transform.empty()) return;
  const int old = weapon_index;
  if (index < 0) index = next ? old + 1 : old - 1;
  const int count = static_cast<int>(weapon_transform.size());
  weapon_index = index >= count ? 0 : (index < 0 ? count - 1 : index);
  ClassWeaponSkinResources& model = weapon_transform[static_cast<size_t>(weapon_index)];
  // A model is loaded when first shown and then kept in its entry, so later visits only switch it
  // on again.
  eng::Transform* shown = model.transform ? model.transform.Get() : LoadWeaponModel(model);
  if (shown) {
    shown->object().SetActive(true);
    // DrawSkin finds the painter through this reference, so it must be set first.
    script_weapon_fps = shown->object().GetComponent<sc_fps_anim>();
    DrawSkin();
  }
  // Choosing the current weapon again, or stepping in a list of one, gives the same index; hiding
  // the old model would then hide the one just shown.
  if (weapon_index != old && old >= 0 && old < count) {
    if (eng::Transform* before = weapon_transform[static_cast<size_t>(old)].transform.Get()) {
      before->object().SetActive(false);
    }
  }
  if (gui_label* name = lab_weapon_name.Get()) name->text = model.name;
}

// The model as the editor shows it: no hands, no motion, only the chosen sub-model.
eng::Transform* sc_menu_new::LoadWeaponModel(ClassWeaponSkinResources& model) {
  if (model.res_name.empty()) return nullptr;
  const eng::Template* tmpl = runtime().resources().LoadTemplate(model.res_name);
  eng::Transform* parent = weapon_point.Get();
  eng::Object* made = tmpl ? runtime().Instantiate(*tmpl, {}, eng::Quaternion::Identity(), parent)
                           : nullptr;
  if (!made) return nullptr;
  sc_fps_weapon::PlaceAsAuthored(made->transform(), tmpl->object(), model.offset_pos,
                                 model.offset_rot);
  // Stored only when the model was made, so a failed load is tried again the next time the weapon
  // is selected.
  model.transform = &made->transform();
  if (sc_fps_anim* anim = made->GetComponent<sc_fps_anim>()) {
    if (anim->hand_mesh) anim->hand_mesh->object().SetActive(false);
    if (anim->arm_mesh) anim->arm_mesh->object().SetActive(false);
    for (size_t i = 0; i < anim->weapon.size(); ++i) {
      if (anim->weapon[i]) {
        // weapon_index2 selects a part inside this model; it is separate from weapon_index, which
        // goes into the keys of the saved decals.
        anim->weapon[i]->object().SetActive(static_cast<int>(i) == model.weapon_index2);
      }
    }
  }
  if (eng::Animator* animator = made->GetComponent<eng::Animator>()) animator->set_enabled(false);
  return model.transform.Get();
}

WeaponSkin* sc_menu_new::ShownPainter() const {
  const sc_fps_anim* model = ShownSkinModel();
  return model ? model->script_weapon_skin.Get() : nullptr;
}

// Fills in just the texture and the catalogue scale, leaving the placement at its defaults. When
// no decal can be found, *out is not touched.
bool sc_menu_new::SelectedSkin(ClassWeaponSkin* out) const {
  const ClassWeaponSkinInfo* info = DecalInfo(SelectedDecal());
  if (!info) return false;
  *out = ClassWeaponSkin();
  out->texture = info->res_name;
  out->scale = info->scale;
  return true;
}

void sc_menu_new::DrawSkin() {
  WeaponSkin* painter = ShownPainter();
  ClassWeaponSkin decal;
  if (!painter || !SelectedSkin(&decal)) return;
  // Clearing first leaves the trial decal alone on the weapon; the saved ones come back with
  // DrawSaveSkin.
  painter->ClearAll();
  painter->Print(decal);
}

ClassWeaponSkin sc_menu_new::SavedSkin(int weapon, int n) {
  ClassWeaponSkin decal;
  decal.index = SavedSettings::GetInt(Key("ws", weapon, n));
  decal.position = {SavedSettings::GetFloat(Key("ws_pos_x", weapon, n)),
                    SavedSettings::GetFloat(Key("ws_pos_y", weapon, n)), 0};
  decal.rotation = {0, 0, SavedSettings::GetFloat(Key("ws_rot", weapon, n))};
  // A slot without a stored scale is read as full size instead of 0, which would make the decal
  // vanish.
  decal.scale = SavedSettings::GetFloat(Key("ws_scale", weapon, n), 1);
  return decal;
}

void sc_menu_new::DrawSaveSkin() {
  const ClassWeaponSkinResources* shown = ShownWeaponModel();
  if (!shown) return;
  auto list = std::make_shared<std::vector<ClassWeaponSkin>>();
  // The stored count is not relied on: a negative one reads as 0 and a larger one as
  // kMaxSavedSkins.
  const int count =
      std::clamp(SavedSettings::GetInt(CountKey(shown->weapon_index)), 0, kMaxSavedSkins);
  for (int n = 0; n < count; ++n) {
    ClassWeaponSkin decal = SavedSkin(shown->weapon_index, n);
    if (const ClassWeaponSkinInfo* info = DecalInfo(decal.index)) decal.texture = info->res_name;
    list->push_back(decal);
  }
  WeaponSkin* painter = ShownPainter();
  if (!painter) return;
  painter->ClearAll();
  if (!list->empty()) painter->PrintAll(list);
}

void sc_menu_new::ResetWeaponSkinTool() {
  eng::Transform* tool = SkinTool();
  const ClassWeaponSkinInfo* info = DecalInfo(SelectedDecal());
  if (!tool) return;
  const float scale = info ? info->scale : 1;
  tool->set_local_position({});
  tool->set_local_euler_angles({});
  tool->set_local_scale({scale, scale, scale});
  if (gui_button2* handle = button_weapon_skin_tool.Get()) {
    // MoveToolToHandle derives the tool's position from the handle in each step, so resetting the
    // tool alone would send it straight back to where the last placement ended.
    handle->transform().set_local_position(kHandleStart);
  }
}

void sc_menu_new::LoadWeaponSkinSave() {
  gui_inventory_simple* saved = inventory_skin_save.Get();
  const ClassWeaponSkinResources* shown = ShownWeaponModel();
  if (!saved) return;
  saved->objects.clear();
  const int count = shown ? std::clamp(SavedSettings::GetInt(CountKey(shown->weapon_index)), 0,
                                       kMaxSavedSkins)
                          : 0;
  // Here n is the slot number, so the rows stand in the order the decals were saved, and that
  // order decides their online, offline or max label.
  for (int n = 0; n < count; ++n) {
    ClassISObject item;
    const int d = SavedSettings::GetInt(Key("ws", shown->weapon_index, n));
    item.index = d;
    if (const ClassWeaponSkinInfo* info = DecalInfo(d)) item.image = info->res_name;
    // Other players see the first three; the tenth is the last one allowed.
    if (n < kOnlineSkins) {
      item.text_0 = "online";
      item.color = {0, 1, 0, 1};
    } else if (n == kMaxSavedSkins - 1) {
      item.text_0 = "max";
      item.color = {0, 0, 1, 1};
    } else {
      item.text_0 = "offline";
      item.color = {1, 0, 0, 1};
    }
    saved->objects.push_back(std::move(item));
  }
  FitColumns(*saved);
}

// Prints the chosen decal through the painter's tool. The decal handed over carries no position or
// rotation of its own, because SelectedSkin does not set them.
void sc_menu_new::DrawSkinTool() {
  WeaponSkin* painter = ShownPainter();
  ClassWeaponSkin decal;
  if (painter && SelectedSkin(&decal)) painter->PrintTool(decal);
}
