#pragma once
// The decal painter of a first-person weapon model: paints a decal list onto the model's
// weapon meshes from the placement tool's pose, and restores them. In a map it repaints when
// the watched weapon's list changes; the menu's decal editor drives it directly.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game_base/class_weapon.h"

namespace eng {
class Transform;
}
class sc_fps_anim;

class WeaponSkin : public eng::Behaviour {
  ENG_TYPE(WeaponSkin, eng::Behaviour)

 public:
  // A decal of size 1 covers this much of a model at scale 1 (metres); the projector reaches
  // this deep through the model.
  static constexpr float kDecalMetres = 0.1f;
  static constexpr float kDecalDepth = 0.3f;

  eng::Ref<sc_fps_anim> script_fps_anim;
  // The list painted now.
  WeaponSkinList skin = std::make_shared<std::vector<ClassWeaponSkin>>();
  // The objects whose meshes receive decals.
  std::vector<eng::Ref<eng::Transform>> weapon;
  // The placement tool: a child of the model whose pose sets where a decal goes.
  eng::Ref<eng::Transform> weapon_tool;
  bool draw = false;
  bool check_select = false;
  float global_scale = 1;

  void Start() override;
  void Update() override;

  void PrintAll(const WeaponSkinList& list);
  void Print(const ClassWeaponSkin& decal);
  // Paints at the tool's current pose and size (the editor's preview).
  void PrintTool(const ClassWeaponSkin& decal);
  void ClearAll();
  void SelectWeapon();

  static void Reflect(eng::TypeBuilder<WeaponSkin>& t);

 private:
  // The decal list of the weapon the first-person view watches; null when none is watched.
  WeaponSkinList WatchedList() const;
  void PlaceTool(const ClassWeaponSkin& decal);
  void PaintAtTool(const ClassWeaponSkin& decal, float size);
  void Paint(eng::Transform& target, const eng::Vector3& at, const eng::Quaternion& rotation,
             const ClassWeaponSkin& decal, float size);
};
