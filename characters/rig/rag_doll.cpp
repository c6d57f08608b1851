/*
 * Builds a physics rag doll on a character's bones and takes it down again. FindBones fills the
 * bone entries by child index, starting at `pelvis`; CreateRagDoll then clears an earlier build,
 * adds bodies and colliders, joins and tags them, and gives `script_man` its hit bones. The
 * entries are the state these steps share, and later steps look for a Rigidbody on a bone to see
 * whether it takes part. Bones must therefore be found before building, and bodies made before
 * joints. Removal also works through the entries, so it has to come before ClearBones.
 */
#include "characters/rig/rag_doll.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

// A rig has a handful of spine bones; a larger count from a file is a mistake.
constexpr int kMaxSpineCount = 16;

// Passes a null parent on as null, so that chained lookups run through a missing bone and simply
// leave the later ones empty.
eng::Transform* Child(const eng::Transform* parent, int index) {
  return parent ? parent->GetChild(index) : nullptr;
}

// Null for a missing bone as well as for one without a body, so callers need a single test.
eng::Rigidbody* BodyOf(const eng::Transform* bone) {
  return bone ? bone->object().GetComponent<eng::Rigidbody>() : nullptr;
}

template <class T>
void DestroyAll(eng::Object& object) {
  // The components are collected first and destroyed afterwards, so the search does not run over a
  // list that is changing.
  std::vector<T*> found;
  object.GetComponents(found);
  for (T* c : found) object.scene().runtime().Destroy(c);
}

}  // namespace

void ClassRagDollCollider::Reflect(eng::TypeBuilder<ClassRagDollCollider>& t) {
  t.Field("draw", &ClassRagDollCollider::draw);
  t.Field("activate", &ClassRagDollCollider::activate);
  t.Field("dont_create", &ClassRagDollCollider::dont_create);
  t.Field("axis", &ClassRagDollCollider::axis);
  t.Field("collider", &ClassRagDollCollider::collider);
  t.Field("size", &ClassRagDollCollider::size);
  t.Field("center", &ClassRagDollCollider::center);
  t.Field("radius", &ClassRagDollCollider::radius);
  t.Field("height", &ClassRagDollCollider::height);
}

void ClassRagDollBone::Reflect(eng::TypeBuilder<ClassRagDollBone>& t) {
  t.Field("bone", &ClassRagDollBone::bone);
  t.Field("collider", &ClassRagDollBone::collider);
  t.Field("mass", &ClassRagDollBone::mass);
  t.Field("tag", &ClassRagDollBone::tag);
  t.Field("join", &ClassRagDollBone::join);
}

void ClassRagDollJoin::Reflect(eng::TypeBuilder<ClassRagDollJoin>& t) {
  t.Field("draw", &ClassRagDollJoin::draw);
  t.Field("activate", &ClassRagDollJoin::activate);
  t.Field("axis", &ClassRagDollJoin::axis);
  t.Field("swing_axis", &ClassRagDollJoin::swing_axis);
  t.Field("limit", &ClassRagDollJoin::limit);
  t.Field("swing_limit", &ClassRagDollJoin::swing_limit);
}

void ClassBoneComp::Reflect(eng::TypeBuilder<ClassBoneComp>& t) {
  t.Field("mass", &ClassBoneComp::mass);
  t.Field("connect_bone", &ClassBoneComp::connect_bone);
  t.Field("collider", &ClassBoneComp::collider);
  t.Field("join", &ClassBoneComp::join);
}

void RagDoll::Reflect(eng::TypeBuilder<RagDoll>& t) {
  t.Field("script_man", &RagDoll::script_man);
  t.Field("pelvis", &RagDoll::pelvis);
  t.Field("spine_end", &RagDoll::spine_end);
  t.Field("physic_material", &RagDoll::physic_material);
  t.Field("type", &RagDoll::type);
  t.Field("col_trigger", &RagDoll::col_trigger);
  t.Field("is_kinematic", &RagDoll::is_kinematic);
  t.Field("hands_in_neck", &RagDoll::hands_in_neck);
  t.Field("spine_count", &RagDoll::spine_count);
  t.Field("index_leg_l", &RagDoll::index_leg_l);
  t.Field("index_leg_r", &RagDoll::index_leg_r);
  t.Field("index_foot", &RagDoll::index_foot);
  t.Field("index_spine", &RagDoll::index_spine);
  t.Field("index_neck", &RagDoll::index_neck);
  t.Field("index_arm_l", &RagDoll::index_arm_l);
  t.Field("index_arm_r", &RagDoll::index_arm_r);
  t.Field("index_hand", &RagDoll::index_hand);
  t.Field("collider_scale", &RagDoll::collider_scale);
  t.Field("joint_type", &RagDoll::joint_type);
  t.Field("body_drag", &RagDoll::body_drag);
  t.Field("body_angular_drag", &RagDoll::body_angular_drag);
  t.Field("body_use_gravity", &RagDoll::body_use_gravity);
  t.Field("spine", &RagDoll::spine);
  t.Field("bone_comp", &RagDoll::bone_comp);
  // Not the same as `pelvis`: that is the root transform the search starts from, while `pelvis_`
  // is the entry with its mass, collider and tag, pointed at that transform by FindLimbs.
  t.Field("pelvis_", &RagDoll::pelvis_);
  t.Field("leg_l", &RagDoll::leg_l);
  t.Field("leg_r", &RagDoll::leg_r);
  t.Field("foot_l", &RagDoll::foot_l);
  t.Field("foot_r", &RagDoll::foot_r);
  t.Field("neck", &RagDoll::neck);
  t.Field("head", &RagDoll::head);
  t.Field("arm_l", &RagDoll::arm_l);
  t.Field("arm_r", &RagDoll::arm_r);
  t.Field("hand_l", &RagDoll::hand_l);
  t.Field("hand_r", &RagDoll::hand_r);
  t.Field("pelvis_set", &RagDoll::pelvis_set);
  t.Field("spine_set", &RagDoll::spine_set);
  t.Field("head_set", &RagDoll::head_set);
  t.Field("legs_set", &RagDoll::legs_set);
  t.Field("arms_set", &RagDoll::arms_set);
  t.Field("join_spine", &RagDoll::join_spine);
  t.Field("join_legs", &RagDoll::join_legs);
  t.Field("join_foots", &RagDoll::join_foots);
  t.Field("join_head", &RagDoll::join_head);
  t.Field("join_arms", &RagDoll::join_arms);
  t.Field("join_hands", &RagDoll::join_hands);
}

// ---- Finding the bones ----

void RagDoll::FindBones() {
  if (script_man) {
    // A hips bone found under the man replaces the pelvis that was set; otherwise the set one
    // stays.
    if (eng::Transform* hips = script_man->transform().Find("mixamorig:Hips")) pelvis = hips;
  }
  FindSpine();
  // Limbs are looked up from the topmost spine bone. Without one, as with a spine count of 0, the
  // limb entries keep what they held.
  if (eng::Transform* top = Top()) FindLimbs(*top);
}

// A count out of range is only logged; the entries are kept and their bones are still looked up
// again.
void RagDoll::FindSpine() {
  if (spine_count < 0 || spine_count > kMaxSpineCount) {
    eng::Log::Warn("RagDoll: spine count ", spine_count, " on '", object().name(),
                   "' is outside 0..", kMaxSpineCount, "; kept at ", spine.size());
  } else if (spine.size() != static_cast<size_t>(spine_count)) {
    // Done only when the size differs, because it replaces all entries with defaults and so drops
    // the mass, collider and joint settings made for single spine bones.
    spine.assign(static_cast<size_t>(spine_count), ClassRagDollBone());
  }
  // `index_spine` picks the first spine bone among the pelvis's children; from there the chain
  // follows child 0. If the rig has fewer bones than entries, the remaining entries get null.
  eng::Transform* bone = Child(pelvis.Get(), index_spine);
  for (ClassRagDollBone& entry : spine) {
    entry.bone = bone;
    bone = Child(bone, 0);
  }
}

// Null also when the last entry has no bone, which means the chain was shorter than `spine_count`.
eng::Transform* RagDoll::Top() const {
  return spine.empty() ? nullptr : spine.back().bone.Get();
}

void RagDoll::FindLimbs(eng::Transform& top) {
  pelvis_.bone = pelvis;
  leg_l.bone = Child(pelvis.Get(), index_leg_l);
  leg_r.bone = Child(pelvis.Get(), index_leg_r);
  foot_l.bone = Child(leg_l.bone.Get(), index_foot);
  foot_r.bone = Child(leg_r.bone.Get(), index_foot);
  // In such a rig the arms and the head branch from the same bone, so the last spine entry doubles
  // as the neck and the head is its direct child. Otherwise the neck is a bone of its own with the
  // head as its child 0.
  if (hands_in_neck) {
    neck.bone = &top;
    head.bone = Child(&top, index_neck);
  } else {
    neck.bone = Child(&top, index_neck);
    head.bone = Child(neck.bone.Get(), 0);
  }
  // Goes down two levels: the bone at `index_arm_l` is passed over and its first child becomes the
  // arm.
  arm_l.bone = Child(Child(&top, index_arm_l), 0);
  arm_r.bone = Child(Child(&top, index_arm_r), 0);
  hand_l.bone = Child(arm_l.bone.Get(), index_hand);
  hand_r.bone = Child(arm_r.bone.Get(), index_hand);
}

// The spine entries go together with their settings, while the other parts lose only their bone
// and keep mass, collider, joint and tag for the next search.
void RagDoll::ClearBones() {
  spine.clear();
  for (ClassRagDollBone* part : {&pelvis_, &leg_l, &leg_r, &foot_l, &foot_r, &neck, &head, &arm_l,
                                 &arm_r, &hand_l, &hand_r}) {
    part->bone.Reset();
  }
}

// ---- Building ----

void RagDoll::CreateRagDoll() {
  // Without this a second build would add another set of bodies, colliders and joints to the same
  // bones.
  RemoveRagDoll();
  CreateBodies();
  // Has to stand between the two steps: the search looks for bodies, so they must exist, and
  // CreateJoints hangs the head and arms from `spine_end`.
  const ClassRagDollBone* last = LastSpineWithBody();
  spine_end = last ? last->bone : eng::Ref<eng::Transform>();
  CreateJoints();
  Tag();
  FillHitBones();
}

void RagDoll::CreateBodies() {
  for (size_t i = 0; i < spine.size(); ++i) {
    // Here the last spine entry is the neck bone, which gets no body, so `spine_end` becomes a
    // spine bone below it.
    if (hands_in_neck && i + 1 == spine.size()) break;
    CreateBody(spine[i], spine_set);
    // Spine parts are tagged here because Tag goes through the other parts only.
    TagPart(spine[i], "body");
  }
  CreateBody(pelvis_, pelvis_set);
  for (const ClassRagDollBone* leg : {&leg_l, &leg_r, &foot_l, &foot_r}) CreateBody(*leg, legs_set);
  CreateBody(head, head_set);
  for (const ClassRagDollBone* arm : {&arm_l, &arm_r, &hand_l, &hand_r}) CreateBody(*arm, arms_set);
}

// A body on every bone handled, also one without a collider shape.
void RagDoll::CreateBody(const ClassRagDollBone& part, const ClassRagDollBone& group) const {
  // The part's own `dont_create` decides, never the group's. CreateJoint and TagPart make the same
  // test, so a skipped bone gets no joint or tag either.
  if (!part.bone || part.collider.dont_create) return;
  eng::Transform& bone = *part.bone;
  auto* body = bone.object().AddComponent<eng::Rigidbody>();
  // A mass of zero or less counts as not set and gives the default.
  body->set_mass(part.mass > 0 ? part.mass : kBoneMass);
  body->set_is_kinematic(is_kinematic);
  body->set_drag(body_drag);
  body->set_angular_drag(body_angular_drag);
  body->set_use_gravity(body_use_gravity);
  // The part's own collider record is used when marked `activate`; otherwise the group's record
  // applies, for example `legs_set` for both legs and feet.
  CreateCollider(bone, part.collider.activate ? part.collider : group.collider);
}

// `collider_scale` is applied to the sizes, while the centre is used as recorded.
void RagDoll::CreateCollider(eng::Transform& bone, const ClassRagDollCollider& record) const {
  using Shape = ClassRagDollCollider::EnumRagDollCollider;
  eng::Collider* collider = nullptr;
  if (record.collider == Shape::Box) {
    auto* box = bone.object().AddComponent<eng::BoxCollider>();
    box->set_size(record.size * collider_scale);
    collider = box;
  } else if (record.collider == Shape::Sphere) {
    auto* sphere = bone.object().AddComponent<eng::SphereCollider>();
    sphere->set_radius(record.radius * collider_scale);
    collider = sphere;
  } else if (record.collider == Shape::Capsule) {
    auto* capsule = bone.object().AddComponent<eng::CapsuleCollider>();
    capsule->set_radius(record.radius * collider_scale);
    capsule->set_height(record.height * collider_scale);
    // Axis values 1, 2 and 3 become directions 0, 1 and 2. The clamp keeps other values in range,
    // so 0 also gives direction 0.
    capsule->set_direction(std::clamp(static_cast<int>(record.axis) - 1, 0, 2));
    collider = capsule;
  }
  // A record that names none of the three shapes leaves the bone with a body alone.
  if (!collider) return;
  collider->set_center(record.center);
  collider->set_material(physic_material);
  collider->set_is_trigger(col_trigger);
}

// Returns a pointer into `spine`, valid only until the list is resized or cleared.
const ClassRagDollBone* RagDoll::FirstSpineWithBody() const {
  for (const ClassRagDollBone& entry : spine) {
    if (BodyOf(entry.bone.Get())) return &entry;
  }
  return nullptr;
}

// Searches from the top down. With a single body in the spine it returns the same entry as
// FirstSpineWithBody, which CreateJoints checks for.
const ClassRagDollBone* RagDoll::LastSpineWithBody() const {
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    if (BodyOf(it->bone.Get())) return &*it;
  }
  return nullptr;
}

// Spine bones between the first and the last with a body hang from neither: they get no joint.
void RagDoll::CreateJoints() {
  const ClassRagDollBone* first = FirstSpineWithBody();
  const ClassRagDollBone* last = LastSpineWithBody();
  // The pelvis is the root that the chains lead back to and gets no joint itself.
  if (first) CreateJoint(*first, pelvis_.bone.Get(), join_spine);
  // The comparison keeps a lone spine body from being joined to itself. If `last` is set, `first`
  // is too, so it can be dereferenced.
  if (last && last != first) CreateJoint(*last, first->bone.Get(), join_spine);
  CreateJoint(leg_l, pelvis_.bone.Get(), join_legs);
  CreateJoint(leg_r, pelvis_.bone.Get(), join_legs);
  CreateJoint(foot_l, leg_l.bone.Get(), join_foots);
  CreateJoint(foot_r, leg_r.bone.Get(), join_foots);
  // If no spine bone has a body, `spine_end` is null and the head and arm joints are made without
  // a connected body.
  CreateJoint(head, spine_end.Get(), join_head);
  CreateJoint(arm_l, spine_end.Get(), join_arms);
  CreateJoint(arm_r, spine_end.Get(), join_arms);
  CreateJoint(hand_l, arm_l.bone.Get(), join_hands);
  CreateJoint(hand_r, arm_r.bone.Get(), join_hands);
}

void RagDoll::CreateJoint(const ClassRagDollBone& part, const eng::Transform* connected,
                          const ClassRagDollJoin& group) const {
  if (!part.bone || part.collider.dont_create) return;
  // As with colliders, the part's own joint record wins when marked `activate`, and the group's is
  // used otherwise.
  const ClassRagDollJoin& settings = part.join.activate ? part.join : group;
  if (joint_type == EnumRagDollJoint::Configurable) {
    CreateConfigurableJoint(part.bone->object(), BodyOf(connected), settings);
    return;
  }
  auto* joint = part.bone->object().AddComponent<eng::CharacterJoint>();
  // If the bone above was skipped and has no body, the joint is still created but no body is
  // connected.
  if (eng::Rigidbody* body = BodyOf(connected)) joint->set_connected_body(body);
  joint->set_axis(settings.axis);
  joint->set_swing_axis(settings.swing_axis);
  // One swing limit for both swing axes: the limb swings within a cone.
  joint->SetLimits(settings.limit.x, settings.limit.y, settings.swing_limit, settings.swing_limit);
}

// Moves free of the bone above it only by turning, within the limits.
void RagDoll::CreateConfigurableJoint(eng::Object& bone, eng::Rigidbody* connected,
                                      const ClassRagDollJoin& settings) {
  using Motion = eng::ConfigurableJointMotion;
  auto* joint = bone.AddComponent<eng::ConfigurableJoint>();
  if (connected) joint->set_connected_body(connected);
  joint->set_axis(settings.axis);
  joint->secondary_axis_value = settings.swing_axis;
  joint->angular_x_motion = Motion::kLimited;
  joint->angular_y_motion = Motion::kLimited;
  joint->angular_z_motion = Motion::kLimited;
  // `limit.x` and `limit.y` are the lower and upper ends of the turn about the main axis, as in
  // the character joint.
  joint->low_angular_x_limit.limit = settings.limit.x;
  joint->high_angular_x_limit.limit = settings.limit.y;
  joint->angular_y_limit.limit = settings.swing_limit;
  // Unlike the character joint, which uses `swing_limit` twice, this one takes its z limit from
  // `limit.z`, so the two swings can differ.
  joint->angular_z_limit.limit = settings.limit.z;
}

void RagDoll::TagPart(const ClassRagDollBone& part, const char* tag) {
  if (!part.bone || part.collider.dont_create) return;
  // A tag set on the part itself overrides the default passed in.
  part.bone->object().set_tag(part.tag.empty() ? std::string(tag) : part.tag);
}

void RagDoll::Tag() const {
  TagPart(head, "head");
  TagPart(pelvis_, "body");
  for (const ClassRagDollBone* leg : {&leg_l, &leg_r, &foot_l, &foot_r}) TagPart(*leg, "hands");
  for (const ClassRagDollBone* arm : {&arm_l, &arm_r, &hand_l, &hand_r}) TagPart(*arm, "body");
}

// Fixes the order of the man's hit bones: pelvis, spine from the bottom up, then the limbs. The
// neck is left out, as CreateBodies gives it no body of its own.
std::vector<const ClassRagDollBone*> RagDoll::HitOrder() const {
  std::vector<const ClassRagDollBone*> order = {&pelvis_};
  for (const ClassRagDollBone& entry : spine) order.push_back(&entry);
  for (const ClassRagDollBone* part :
       {&leg_l, &leg_r, &foot_l, &foot_r, &head, &arm_l, &arm_r, &hand_l, &hand_r}) {
    order.push_back(part);
  }
  return order;
}

// Bone 0, the default hit bone, is the pelvis.
void RagDoll::FillHitBones() const {
  sc_man* man = script_man.Get();
  if (!man) return;
  // The list is rebuilt from scratch, and parts without a body are left out, so later indexes move
  // down. With three spine entries, the last serving as the neck, the pelvis is 0, the spine 1 and
  // 2, and the left leg 3.
  man->bone.clear();
  for (const ClassRagDollBone* part : HitOrder()) {
    if (BodyOf(part->bone.Get())) man->bone.push_back(part->bone);
  }
  // These three are set whether or not the bones have bodies, and `spine` may be null if no spine
  // bone has one.
  man->pelvis = pelvis;
  man->head = head.bone;
  man->spine = spine_end;
}

// ---- Removing ----

std::vector<const ClassRagDollBone*> RagDoll::Limbs() const {
  // The pelvis is missing on purpose of the callers' order: RemoveRagDoll handles it separately,
  // as it has a body but no joint.
  return {&leg_l, &leg_r, &foot_l, &foot_r, &neck, &head, &arm_l, &arm_r, &hand_l, &hand_r};
}

// Both kinds of joint the builder makes go, whichever it makes now.
void RagDoll::RemoveJoints(const ClassRagDollBone& part) {
  if (!part.bone) return;
  DestroyAll<eng::CharacterJoint>(part.bone->object());
  DestroyAll<eng::ConfigurableJoint>(part.bone->object());
}

void RagDoll::RemoveRagDoll() {
  // All joints go before any body, because a joint refers to the body of another bone as well as
  // its own.
  for (const ClassRagDollBone* part : Limbs()) RemoveJoints(*part);
  for (const ClassRagDollBone& entry : spine) RemoveJoints(entry);
  for (const ClassRagDollBone& entry : spine) RemoveFrom(entry);
  RemoveFrom(pelvis_);
  for (const ClassRagDollBone* part : Limbs()) RemoveFrom(*part);
}

// Clears all colliders and bodies found on the bone, including ones the builder did not add.
// Colliders go through their base type, so the shape need not be known.
void RagDoll::RemoveFrom(const ClassRagDollBone& part) const {
  if (!part.bone) return;
  DestroyAll<eng::Collider>(part.bone->object());
  DestroyAll<eng::Rigidbody>(part.bone->object());
}
