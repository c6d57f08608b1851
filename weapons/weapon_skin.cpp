/*
 * Paints decals by posing one shared tool: PlaceTool moves it to a decal's saved pose, then
 * PaintAtTool projects the decal from there onto the meshes under each target. Update calls
 * PrintAll when the watched weapon holds another list object, and PrintAll first clears what skin
 * says is painted. Start reads an ancestor's scale into global_scale, which PrintAll and Print
 * multiply into the size; PrintTool takes its size from the tool.
 */
#include "weapons/weapon_skin.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "weapons/sc_fps_anim.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_weapon.h"

void WeaponSkin::Start() {
  const eng::Transform* up = transform().parent();
  // Climbs to the third ancestor: the first parent, then two more steps. With fewer than three
  // ancestors global_scale keeps the value it had.
  for (int i = 1; up && i < 3; ++i) up = up->parent();
  if (up) global_scale = up->local_scale().x;
}

WeaponSkinList WeaponSkin::WatchedList() const {
  const sc_fps_anim* anim = script_fps_anim.Get();
  sc_fps_weapon* view = anim ? anim->script_fps_weapon.Get() : nullptr;
  const ClassWeapon* watched = view ? view->TargetWeapon() : nullptr;
  return watched ? watched->weapon_skin : nullptr;
}

void WeaponSkin::Update() {
  const WeaponSkinList list = WatchedList();
  if (!list) return;
  // Nothing to paint and nothing to remove, even if the two empty lists are different objects.
  if (list->empty() && (!skin || skin->empty())) return;
  // Pointers are compared, not contents. PrintAll stores the list in skin, so the same list is not
  // painted again every frame.
  if (list != skin) PrintAll(list);
}

void WeaponSkin::PrintAll(const WeaponSkinList& list) {
  if (skin && !skin->empty()) ClearAll();
  skin = list ? list : std::make_shared<std::vector<ClassWeaponSkin>>();
  draw = true;
  for (const ClassWeaponSkin& decal : *skin) {
    PlaceTool(decal);
    PaintAtTool(decal, decal.scale * global_scale);
  }
}

void WeaponSkin::Print(const ClassWeaponSkin& decal) {
  draw = true;
  PlaceTool(decal);
  PaintAtTool(decal, decal.scale * global_scale);
}

void WeaponSkin::PrintTool(const ClassWeaponSkin& decal) {
  draw = true;
  // The tool is not moved and global_scale is left out: with the tool at scale 0.5 the decal is
  // painted at size 0.5.
  const eng::Transform* tool = weapon_tool.Get();
  PaintAtTool(decal, tool ? tool->local_scale().x : decal.scale);
}

void WeaponSkin::ClearAll() {
  draw = false;
  // A fresh list rather than clear(), because skin may be the watched weapon's own list, and
  // emptying that would lose the weapon's decals.
  skin = std::make_shared<std::vector<ClassWeaponSkin>>();
  for (const eng::Ref<eng::Transform>& target : weapon) {
    if (!target) continue;
    std::vector<eng::MeshRenderer*> meshes;
    target->object().GetComponentsInChildren(meshes, true);
    for (eng::MeshRenderer* mesh : meshes) mesh->ClearDecals();
  }
}

void WeaponSkin::SelectWeapon() {
  if (!check_select) return;
  // Unlike Update, this repaints even when the list is the one already painted.
  if (WeaponSkinList list = WatchedList()) PrintAll(list);
}

void WeaponSkin::PlaceTool(const ClassWeaponSkin& decal) {
  eng::Transform* tool = weapon_tool.Get();
  if (!tool) return;
  tool->set_local_position(decal.position);
  tool->set_local_euler_angles(decal.rotation);
}

void WeaponSkin::PaintAtTool(const ClassWeaponSkin& decal, float size) {
  const eng::Transform* tool = weapon_tool.Get();
  if (!tool) return;
  for (const eng::Ref<eng::Transform>& target : weapon) {
    if (target) Paint(*target, tool->position(), tool->rotation(), decal, size);
  }
}

// Both faces: the projector looks along the tool's +Z, then back along -Z. Sizes count in the
// model's own units, so a model shown larger carries larger decals.
void WeaponSkin::Paint(eng::Transform& target, const eng::Vector3& at,
                       const eng::Quaternion& rotation, const ClassWeaponSkin& decal,
                       float size) {
  const eng::Texture2D* texture =
      decal.texture.empty() ? nullptr : runtime().resources().Load<eng::Texture2D>(decal.texture);
  if (!texture) return;
  // With size 2 and a lossy scale of 1, side is 2 * 0.1 * 1 = 0.2.
  const float side = size * kDecalMetres * transform().lossy_scale().x;
  const eng::Vector3 box{side, side, kDecalDepth};
  const eng::Quaternion back = rotation * eng::Quaternion::Euler(0, 180, 0);
  std::vector<eng::MeshRenderer*> meshes;
  target.object().GetComponentsInChildren(meshes, true);
  for (eng::MeshRenderer* mesh : meshes) {
    mesh->AddDecal(texture, at, rotation, box);
    mesh->AddDecal(texture, at, back, box);
  }
}

void WeaponSkin::Reflect(eng::TypeBuilder<WeaponSkin>& t) {
  t.Field("script_fps_anim", &WeaponSkin::script_fps_anim);
  t.Field("weapon", &WeaponSkin::weapon);
  t.Field("weapon_tool", &WeaponSkin::weapon_tool);
  t.Field("draw", &WeaponSkin::draw);
  t.Field("check_select", &WeaponSkin::check_select);
  t.Field("global_scale", &WeaponSkin::global_scale);
}
