// The world registry's side of the weapon holders: weapon copies for holders and the
// first-person animation requests.
#include "characters/sc_camera_new.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/sc_game.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_weapon.h"

namespace {

// Finds a descendant by name, depth first.
eng::Transform* FindDeep(eng::Transform& root, std::string_view name) {
  // The root itself is not tested. A child is compared before its own descendants are searched, so
  // with duplicate names the first in depth-first order wins.
  for (eng::Transform* child : root.children()) {
    if (child->object().name() == name) return child;
    if (eng::Transform* found = FindDeep(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// Returns a copy of the catalogue entry with its model mounted on the holder, or nothing for an id
// outside the catalogue. The caller puts the copy into the inventory.
std::optional<ClassWeapon> sc_game::AddWeapon(int id, sc_weapon& holder) {
  if (id < 0 || id >= static_cast<int>(weapon.size())) return std::nullopt;
  ClassWeapon copy = weapon[id].Clone();
  // Cleared so that the copy cannot keep pointing at objects of the catalogue entry when no model
  // is made below.
  copy.transform = nullptr;
  copy.shoot_point = nullptr;
  eng::Transform* mount = nullptr;
  if (eng::Object* holder_object = holder.weapon_ob.Get()) {
    mount = FindDeep(holder_object->transform(), "create_point");
  }
  // Without a prefab or mount the copy is still returned, but its shoot_point stays null and
  // sc_weapon::ShotNew then refuses to fire it.
  if (copy.prefab.get && mount) {
    eng::Object* model =
        runtime().Instantiate(*copy.prefab.get, mount->position(), mount->rotation(), mount);
    if (model) {
      model->transform().set_local_position(eng::Vector3::Zero());
      model->transform().set_local_rotation(eng::Quaternion::Identity());
      copy.transform = &model->transform();
      copy.shoot_point = FindDeep(model->transform(), "shoot_point");
    }
  }
  // A list of its own, so decals added to this copy do not appear on others.
  copy.weapon_skin = std::make_shared<std::vector<ClassWeaponSkin>>();
  return copy;
}

void sc_game::FPSAnim(sc_fps_weapon::EnumFPSanim anim) {
  sc_camera_new* camera = script_camera.Get();
  // The request is dropped quietly when there is no camera or first-person view.
  if (!camera) return;
  if (sc_fps_weapon* view = camera->script_fps_weapon.Get()) view->Anim(anim);
}
