#pragma once
// The ragdoll builder of a character rig, run while characters are authored, never in a game:
// it finds the rig's body parts by child index, puts colliders, rigid bodies and character
// joints on them, tags them for damage ("head", "body", "hands") and fills the character's
// hit-bone list, whose order gives the bone numbers damage uses. Building again first removes
// what the last build made, so a rig built twice is the same as one built once. A rig tuned
// bone by bone gives a bone its own mass, tag and joint, and may ask for configurable joints.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/physics/physic_material.h"

class sc_man;

namespace eng {
class Object;
class Rigidbody;
class Transform;
}  // namespace eng

class ClassRagDollCollider {
  ENG_RECORD(ClassRagDollCollider)

 public:
  enum class EnumRagDollAxis { None = 0, X = 1, Y = 2, Z = 3 };
  enum class EnumRagDollCollider { None = 0, Capsule = 1, Sphere = 2, Box = 3 };

  bool draw = false;
  // Use this record instead of the part group's.
  bool activate = false;
  // No collider, body or joint for this bone.
  bool dont_create = false;
  EnumRagDollAxis axis = EnumRagDollAxis::None;
  EnumRagDollCollider collider = EnumRagDollCollider::None;
  eng::Vector3 size{0.2f, 0.2f, 0.2f};
  eng::Vector3 center;
  float radius = 0.2f;
  float height = 0.2f;

  static void Reflect(eng::TypeBuilder<ClassRagDollCollider>& t);
};

template <>
struct eng::EnumNames<ClassRagDollCollider::EnumRagDollAxis> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"None", 0}, {"X", 1}, {"Y", 2}, {"Z", 3}}};
};

template <>
struct eng::EnumNames<ClassRagDollCollider::EnumRagDollCollider> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"None", 0}, {"Capsule", 1}, {"Sphere", 2}, {"Box", 3}}};
};

class ClassRagDollJoin {
  ENG_RECORD(ClassRagDollJoin)

 public:
  bool draw = false;
  // Use this record instead of the part group's.
  bool activate = false;
  eng::Vector3 axis{0, 0, 1};
  eng::Vector3 swing_axis{0, 1, 0};
  // x: low twist limit, y: high twist limit (degrees); z: a configurable joint's limit about
  // its third axis (a character joint has none).
  eng::Vector3 limit{-20, 70, 0};
  float swing_limit = 25;

  static void Reflect(eng::TypeBuilder<ClassRagDollJoin>& t);
};

class ClassRagDollBone {
  ENG_RECORD(ClassRagDollBone)

 public:
  eng::Ref<eng::Transform> bone;
  ClassRagDollCollider collider;
  // This bone's own body mass (0: the builder's), damage tag (empty: its part's) and joint
  // (used when `join.activate`).
  float mass = 0;
  std::string tag;
  ClassRagDollJoin join;

  static void Reflect(eng::TypeBuilder<ClassRagDollBone>& t);
};

class ClassBoneComp {
  ENG_RECORD(ClassBoneComp)

 public:
  float mass = 10;
  eng::Ref<eng::Transform> connect_bone;
  ClassRagDollCollider collider;
  ClassRagDollJoin join;

  static void Reflect(eng::TypeBuilder<ClassBoneComp>& t);
};

class RagDoll : public eng::Behaviour {
  ENG_TYPE(RagDoll, eng::Behaviour)

 public:
  enum class EnumRagDollType { Hierarchy = 0, Assign = 1 };
  // Character joints twist and swing in a cone; configurable joints bend one way about `axis`
  // (`limit.x` to `limit.y`), up to `swing_limit` about `swing_axis` and `limit.z` about the
  // third axis.
  enum class EnumRagDollJoint { Character = 0, Configurable = 1 };

  // Mass of every body the builder makes.
  static constexpr float kBoneMass = 10;

  eng::Ref<sc_man> script_man;
  eng::Ref<eng::Transform> pelvis;
  eng::Ref<eng::Transform> spine_end;
  eng::PhysicMaterial physic_material;
  EnumRagDollType type = EnumRagDollType::Hierarchy;
  bool col_trigger = false;
  bool is_kinematic = false;
  // The arms hang from the neck bone: the top spine bone is the neck.
  bool hands_in_neck = false;
  int spine_count = 3;
  // Child indices that find the parts below their parents.
  int index_leg_l = 0;
  int index_leg_r = 1;
  int index_foot = 0;
  int index_spine = 2;
  int index_neck = 0;
  int index_arm_l = 1;
  int index_arm_r = 2;
  int index_hand = 0;
  float collider_scale = 1;
  EnumRagDollJoint joint_type = EnumRagDollJoint::Character;
  // The made bodies' drag, angular drag and gravity; a rigid body's own by default.
  float body_drag = 0;
  float body_angular_drag = 0.05f;
  bool body_use_gravity = true;
  std::vector<ClassRagDollBone> spine;
  std::vector<ClassBoneComp> bone_comp;
  ClassRagDollBone pelvis_, leg_l, leg_r, foot_l, foot_r, neck, head, arm_l, arm_r, hand_l, hand_r;
  // Default colliders of each part group (their `collider` is used).
  ClassRagDollBone pelvis_set, spine_set, head_set, legs_set, arms_set;
  ClassRagDollJoin join_spine, join_legs, join_foots, join_head, join_arms, join_hands;

  void FindBones();
  void ClearBones();
  void CreateRagDoll();
  void RemoveRagDoll();

  static void Reflect(eng::TypeBuilder<RagDoll>& t);

 private:
  eng::Transform* Top() const;
  void FindSpine();
  void FindLimbs(eng::Transform& top);
  void CreateBodies();
  void CreateBody(const ClassRagDollBone& part, const ClassRagDollBone& group) const;
  void CreateCollider(eng::Transform& bone, const ClassRagDollCollider& record) const;
  const ClassRagDollBone* FirstSpineWithBody() const;
  const ClassRagDollBone* LastSpineWithBody() const;
  void CreateJoints();
  void CreateJoint(const ClassRagDollBone& part, const eng::Transform* connected,
                   const ClassRagDollJoin& group) const;
  static void CreateConfigurableJoint(eng::Object& bone, eng::Rigidbody* connected,
                                      const ClassRagDollJoin& settings);
  static void TagPart(const ClassRagDollBone& part, const char* tag);
  void Tag() const;
  void FillHitBones() const;
  std::vector<const ClassRagDollBone*> HitOrder() const;
  std::vector<const ClassRagDollBone*> Limbs() const;
  static void RemoveJoints(const ClassRagDollBone& part);
  void RemoveFrom(const ClassRagDollBone& part) const;
};

template <>
struct eng::EnumNames<RagDoll::EnumRagDollType> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"Hierarchy", 0}, {"Assign", 1}}};
};

template <>
struct eng::EnumNames<RagDoll::EnumRagDollJoint> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"Character", 0}, {"Configurable", 1}}};
};
