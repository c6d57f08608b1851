/*
 * Create walks the direct children of its object and runs SetUp on each one that has an sc_man.
 * SetUp's steps share state through the character's own fields, so their order matters: Skin sets
 * the mesh that CopyParts hangs the name tag under, FindRigBones sets the pelvis that LockPelvis
 * reads and the bones SetUpWeapon uses, and CopyParts makes the camera point whose voice
 * SetUpWeapon takes. Parts the character already owns are destroyed before new copies are made, so
 * the tool can be run again on the same character.
 */
#include "characters/rig/sc_man_comp.h"

#include <string>

#include "characters/sc_man.h"
#include "characters/sc_man_network.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "weapons/sc_weapon.h"

namespace {

// Paths are spelled from the character's root, node by node, so renaming or inserting a bone in
// the rig makes the lookup miss.
constexpr const char* kHips = "mixamorig:Hips";
constexpr const char* kSpine2 = "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2";
constexpr const char* kBodyMeshes[] = {"body", "body001", "body002", "body003"};

// The side goes into four node names: "Right" continues the spine path with
// mixamorig:RightShoulder, RightArm, RightForeArm and RightHand, each with the same prefix.
std::string HandPath(const std::string& side) {
  return std::string(kSpine2) + "/mixamorig:" + side + "Shoulder/mixamorig:" + side +
         "Arm/mixamorig:" + side + "ForeArm/mixamorig:" + side + "Hand";
}

// `part` hangs directly under `character` or under `holder`, the node its copy goes under: a
// second set-up replaces the first one's copy instead of adding another.
bool OwnPart(const eng::Transform& character, const eng::Transform& holder,
             const eng::Transform* part) {
  // A part parented anywhere else, such as one still belonging to the reference character, is not
  // owned and must not be destroyed.
  return part && (part->parent() == &character || part->parent() == &holder);
}

// A copy of `original` under `parent` with the original's local place and turn.
eng::Object* CopyUnder(const eng::Object& original, eng::Transform& parent) {
  eng::Object* copy = parent.object().scene().runtime().Instantiate(original, parent.position(),
                                                                    parent.rotation(), &parent);
  // Callers must accept null, which leaves their field empty.
  if (!copy) return nullptr;
  copy->set_name(original.name());
  // Instantiate placed the copy at the parent's position and rotation; the original's local values
  // now replace those. Scale is not touched here.
  copy->transform().set_local_position(original.transform().local_position());
  copy->transform().set_local_euler_angles(original.transform().local_euler_angles());
  return copy;
}

// Destroys `old` when it is the character's own, then copies `reference` under `parent`.
template <class T>
T* Replace(sc_man& man, T* old, const T* reference, eng::Transform& parent) {
  if (old && OwnPart(man.transform(), parent, &old->transform())) {
    man.object().scene().runtime().Destroy(&old->object());
  }
  // With no reference the old part is already gone, and the null returned clears the caller's
  // field.
  if (!reference) return nullptr;
  eng::Object* copy = CopyUnder(reference->object(), parent);
  return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace

void sc_man_comp::Reflect(eng::TypeBuilder<sc_man_comp>& t) {
  t.Field("ready_man", &sc_man_comp::ready_man);
}

void sc_man_comp::Create() {
  // Both CopyParts and SetUpWeapon dereference ready_man unchecked, so this test guards them.
  if (!ready_man) return;
  for (eng::Transform* child : transform().children()) {
    if (sc_man* man = child->object().GetComponent<sc_man>()) SetUp(*man);
  }
}

void sc_man_comp::SetUp(sc_man& man) const {
  man.audio_source = man.GetComponent<eng::AudioSource>();
  man.mesh = Skin(man);
  FindRigBones(man);
  LockPelvis(man);
  ObserveNetwork(man);
  CopyParts(man);
  SetUpWeapon(man);
}

// The node "Skin" holds the body meshes; one is made when the character has none.
eng::Transform* sc_man_comp::Skin(sc_man& man) {
  // An existing node is returned as it is, without gathering the body meshes again.
  if (eng::Transform* skin = man.transform().Find("Skin")) return skin;
  eng::Object* skin = man.object().scene().CreateObject("Skin");
  skin->transform().SetParent(&man.transform(), false);
  skin->transform().set_local_position({0, 0, 0});
  skin->transform().set_local_euler_angles({0, 0, 0});
  for (const char* name : kBodyMeshes) {
    if (eng::Transform* body = man.transform().Find(name)) body->SetParent(&skin->transform());
  }
  return &skin->transform();
}

void sc_man_comp::FindRigBones(sc_man& man) {
  const eng::Transform& root = man.transform();
  man.pelvis = root.Find(kHips);
  man.spine = root.Find(kSpine2);
  man.head = root.Find(std::string(kSpine2) + "/mixamorig:Neck/mixamorig:Head");
  // The order is a contract: SetUpWeapon takes index 2, the right hand, as the weapon bone.
  man.take_bone = {root.Find("mixamorig:Hips/mixamorig:Spine"),
                   root.Find("mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1"),
                   root.Find(HandPath("Right")), root.Find(HandPath("Left"))};
}

// The pelvis hangs from the character's body by a joint that lets it turn but not move.
void sc_man_comp::LockPelvis(sc_man& man) {
  eng::Transform* pelvis = man.pelvis.Get();
  if (!pelvis) return;
  eng::Object& bone = pelvis->object();
  auto* old = bone.GetComponent<eng::ConfigurableJoint>();
  // Only a pelvis that already has a configurable joint gets a new one; otherwise it is left
  // alone.
  if (!old) return;
  bone.scene().runtime().Destroy(old);
  auto* joint = bone.AddComponent<eng::ConfigurableJoint>();
  joint->x_motion = eng::ConfigurableJointMotion::kLocked;
  joint->y_motion = eng::ConfigurableJointMotion::kLocked;
  joint->z_motion = eng::ConfigurableJointMotion::kLocked;
  joint->set_connected_body(man.GetComponent<eng::Rigidbody>());
}

void sc_man_comp::ObserveNetwork(sc_man& man) {
  auto* view = man.GetComponent<eng::network_view>();
  auto* sync = man.GetComponent<sc_man_network>();
  if (!view || !sync) return;
  if (view->observed().empty()) {
    view->observed().emplace_back(sync);
  } else {
    // Overwriting the first entry keeps a repeated set-up from growing the list, and later entries
    // stay.
    view->observed().front() = sync;
  }
}

void sc_man_comp::CopyParts(sc_man& man) const {
  const sc_man& ready = *ready_man;
  // Unlike the parts that go through Replace, the character keeps its camera point when the
  // reference has none.
  if (const eng::Transform* cam = ready.cam_point.Get()) {
    if (OwnPart(man.transform(), man.transform(), man.cam_point.Get())) {
      man.object().scene().runtime().Destroy(&man.cam_point->object());
    }
    eng::Object* copy = CopyUnder(cam->object(), man.transform());
    man.cam_point = copy ? &copy->transform() : nullptr;
  }
  eng::Transform& tag_parent = man.mesh ? *man.mesh : man.transform();
  man.name_mesh = Replace(man, man.name_mesh.Get(), ready.name_mesh.Get(), tag_parent);
  man.collider_spine =
      Replace(man, man.collider_spine.Get(), ready.collider_spine.Get(), man.transform());
}

// The weapon holder hears through the camera point and holds its model in the right hand.
void sc_man_comp::SetUpWeapon(sc_man& man) const {
  auto* holder = man.GetComponent<sc_weapon>();
  if (!holder) return;
  holder->audio_source =
      man.cam_point ? man.cam_point->object().GetComponent<eng::AudioSource>() : nullptr;
  // Must be set before the ownership test below, which compares the old model's parent with this
  // bone.
  holder->weapon_bone = man.take_bone[2];
  eng::Object* old = holder->weapon_ob.Get();
  if (old && holder->weapon_bone &&
      OwnPart(man.transform(), *holder->weapon_bone, &old->transform())) {
    man.object().scene().runtime().Destroy(holder->weapon_ob.Get());
  }
  // Cleared first, so the field stays empty when the reference has no model or the hand was not
  // found.
  holder->weapon_ob.Reset();
  const auto* ready_holder = ready_man->GetComponent<sc_weapon>();
  const eng::Object* model = ready_holder ? ready_holder->weapon_ob.Get() : nullptr;
  if (model && holder->weapon_bone) holder->weapon_ob = CopyUnder(*model, *holder->weapon_bone);
}
