// The rig set-up tools on a small rig: what the ragdoll builder puts on each bone, the hit-bone
// list it fills, and the character tool's wiring; a second run of either changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/rig/rag_doll.h"
#include "characters/rig/sc_man_comp.h"
#include "characters/sc_man.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/characters/man_fixture.h"
#include "weapons/sc_weapon.h"

namespace {

// A bone and its children, as scene data.
std::string Bone(const std::string& name, const std::string& children = "") {
  // The name and the children are pasted in unescaped. The children must be comma-separated
  // objects without the square brackets, which are added here; an empty string leaves the key out.
  std::string bone = R"({"name": "mixamorig:)" + name + R"(")";
  if (!children.empty()) bone += R"(, "children": [)" + children + "]";
  return bone + "}";
}

// Nests the names with the first one outermost. It has to build from the last name back, since
// each bone needs its finished child: for Neck and Head, Head is written first and then wrapped in
// Neck. An empty list gives an empty string.
std::string Chain(const std::vector<std::string>& names) {
  std::string inner;
  for (auto it = names.rbegin(); it != names.rend(); ++it) inner = Bone(*it, inner);
  return inner;
}

// Hips: left leg, right leg, spine; the top spine bone: neck, left arm, right arm.
std::string Rig() {
  // Three sibling chains joined by commas, ready to become the contents of one children array.
  const std::string top = Chain({"Neck", "Head"}) + "," +
                          Chain({"LeftShoulder", "LeftArm", "LeftForeArm", "LeftHand"}) + "," +
                          Chain({"RightShoulder", "RightArm", "RightForeArm", "RightHand"});
  const std::string spine = Bone("Spine", Bone("Spine1", Bone("Spine2", top)));
  return Bone("Hips", Chain({"LeftUpLeg", "LeftLeg"}) + "," + Chain({"RightUpLeg", "RightLeg"}) +
                          "," + spine);
}

// Authoring objects stay inactive: nothing of the character runs while the tools work on it.

// The builder's part colliders: boxes on the trunk, a sphere head, capsule limbs along Y (legs)
// and X (arms); the middle spine bone has its own sphere, the right forearm nothing at all.
constexpr const char* kBuilder = R"({"type": "RagDoll", "fields": {
    "script_man": {"ref": "Maker/Man"}, "is_kinematic": true, "col_trigger": true,
    "collider_scale": 2,
    "pelvis_set": {"collider": {"collider": "Box", "size": [0.3, 0.2, 0.2]}},
    "spine_set": {"collider": {"collider": "Box"}},
    "head_set": {"collider": {"collider": "Sphere", "radius": 0.1}},
    "legs_set": {"collider": {"collider": "Capsule", "axis": "Y", "radius": 0.05, "height": 0.4}},
    "arms_set": {"collider": {"collider": "Capsule", "axis": "X"}},
    "join_legs": {"limit": [-10, 100, 0], "swing_limit": 30}}})";

// Maker carries both tools and has the character Man as its child, with the rig and two loose body
// meshes below it. Ready is a second character that holds the parts the character tool takes over:
// a camera point, a spine collider and a pistol. References are paths starting at a root object's
// name, so renaming an object here means changing the paths to it too.
std::string Scene() {
  return std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + R"(,
    {"name": "Maker", "active": false, "components": [)" +
         kBuilder + R"(, {"type": "sc_man_comp", "fields": {"ready_man": {"ref": "Ready"}}}],
     "children": [{"name": "Man", "components": [{"type": "Rigidbody"}, {"type": "AudioSource"},
                     {"type": "sc_weapon"}, {"type": "sc_man"}],
                   "children": [)" +
         Rig() + R"(, {"name": "body"}, {"name": "body002"}]}]},
    {"name": "Ready", "active": false, "components": [{"type": "sc_weapon", "fields": {
        "weapon_ob": {"ref": "Ready/pistol"}}}, {"type": "sc_man", "fields": {
        "cam_point": {"ref": "Ready/cam"}, "collider_spine": {"ref": "Ready/seat"}}}],
     "children": [{"name": "cam", "position": [0, 1.6, 0], "components": [{"type": "AudioSource"}]},
                  {"name": "seat", "position": [0, 1, 0], "components": [
                      {"type": "CapsuleCollider", "fields": {"radius": 0.25}}]},
                  {"name": "pistol", "position": [0.1, 0, 0.05]}]}
  ]})";
}

// Keeps no pointers of its own: every helper starts from the builder and looks its object up
// again, so nothing goes stale when a tool replaces components.
class RigToolsTest : public ManSceneTest {
 protected:
  RigToolsTest() : ManSceneTest(1) { Load(Scene()); }

  // The search must include inactive objects, because Maker is inactive. If nothing is found,
  // at(0) throws instead of handing out a bad reference.
  RagDoll& Builder() {
    std::vector<RagDoll*> found;
    rt_->FindObjectsOfType(found, true);
    return *found.at(0);
  }
  sc_man_comp& Tool() { return *Builder().GetComponent<sc_man_comp>(); }
  sc_man& Man() { return *Builder().script_man; }
  // Used for the hips, which sit directly below the character; bones further down are reached
  // through Rigged.
  eng::Transform* BoneNamed(const std::string& name) { return Man().transform().Find(name); }
  // The bone "mixamorig:`name`" anywhere in the rig.
  eng::Transform* Rigged(const std::string& name) { return Below(Man().transform(), Short(name)); }

  static std::string Short(const std::string& bone) { return "mixamorig:" + bone; }
  const eng::Rigidbody* BodyOfBone(const std::string& name) {
    // The bone must exist, as the lookup result is used unchecked; the body may be missing, which
    // gives null.
    return Rigged(name)->object().GetComponent<eng::Rigidbody>();
  }

  // Depth-first search that tests a child before that child's own subtree and never tests the
  // root. With duplicate names the first in that order wins; null means that no descendant has the
  // name.
  static eng::Transform* Below(eng::Transform& root, const std::string& name) {
    for (eng::Transform* child : root.children()) {
      if (child->object().name() == name) return child;
      if (eng::Transform* found = Below(*child, name)) return found;
    }
    return nullptr;
  }

  // The ragdoll built once, its destroyed parts gone.
  void Build() {
    // Bones are found before anything is built on them. Tests that tune single bone records call
    // the two steps themselves, since the tuning has to go between them.
    Builder().FindBones();
    Builder().CreateRagDoll();
    rt_.Step();
  }

  // The character as text, so that two states can be compared in one go: a leftover, doubled or
  // changed value that the loader writes out makes the strings differ.
  std::string ManData() { return eng::SceneLoader::ObjectToJson(Man().object()).dump(); }

  // An empty entry is given a placeholder name, so it shows up in a failed comparison at its own
  // position instead of being dereferenced.
  std::vector<std::string> HitBoneNames() {
    std::vector<std::string> names;
    for (const auto& b : Man().bone) names.push_back(b ? b->object().name() : "(none)");
    return names;
  }
};

// A capsule's name includes its direction, 0 for X and 1 for Y, so arms and legs can be told
// apart. A bone without a collider gives an empty string.
std::string ShapeOf(const eng::Object& bone) {
  if (bone.GetComponent<eng::BoxCollider>()) return "box";
  if (bone.GetComponent<eng::SphereCollider>()) return "sphere";
  if (const auto* c = bone.GetComponent<eng::CapsuleCollider>()) {
    return "capsule " + std::to_string(c->direction());
  }
  return "";
}

// Keeps two cases apart: an empty string means no character joint, while "(world)" means a joint
// that is tied to no body. Configurable joints are not looked at, so a bone with only one of those
// also gives an empty string.
std::string JointTo(const eng::Object& bone) {
  const auto* joint = bone.GetComponent<eng::CharacterJoint>();
  if (!joint) return "";
  return joint->connected_body() ? joint->connected_body()->object().name() : "(world)";
}

TEST_F(RigToolsTest, EachBoneGetsItsPartsColliderBodyJointAndTag) {
  // One record for each of the three spine bones, which makes index 1 below the middle one,
  // Spine1.
  Builder().spine.assign(3, ClassRagDollBone());
  Builder().FindBones();
  // Before the build, its own records: the middle spine bone a sphere, the right forearm none.
  Builder().spine[1].collider.activate = true;
  Builder().spine[1].collider.collider = ClassRagDollCollider::EnumRagDollCollider::Sphere;
  // Despite its name, this record belongs to the right forearm: RightForeArm is the bone expected
  // to stay bare in the rows below.
  Builder().hand_r.collider.dont_create = true;
  Builder().CreateRagDoll();
  rt_.Step();
  struct Row {
    const char* bone;
    const char* tag;
    const char* shape;
    const char* joint_to;  // empty: no joint
  };
  // Joints skip the bones that get no body. Neck has none, so Head hangs on Spine2; LeftShoulder
  // has none, so LeftArm does too. Untagged is what a bone shows when the builder leaves it alone.
  const Row rows[] = {
      {"Hips", "body", "box", ""},
      {"Spine", "body", "box", "mixamorig:Hips"},
      {"Spine1", "body", "sphere", ""},  // between the first and the last: no joint
      {"Spine2", "body", "box", "mixamorig:Spine"},
      {"LeftUpLeg", "hands", "capsule 1", "mixamorig:Hips"},
      {"RightUpLeg", "hands", "capsule 1", "mixamorig:Hips"},
      {"LeftLeg", "hands", "capsule 1", "mixamorig:LeftUpLeg"},
      {"Neck", "Untagged", "", ""},
      {"Head", "head", "sphere", "mixamorig:Spine2"},
      {"LeftShoulder", "Untagged", "", ""},
      {"LeftArm", "body", "capsule 0", "mixamorig:Spine2"},
      {"LeftForeArm", "body", "capsule 0", "mixamorig:LeftArm"},
      {"RightForeArm", "Untagged", "", ""},  // dont_create: nothing at all
      {"LeftHand", "Untagged", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bone);
    eng::Transform* bone = Rigged(row.bone);
    ASSERT_NE(bone, nullptr);
    const eng::Object& o = bone->object();
    EXPECT_EQ(o.tag(), row.tag);
    EXPECT_EQ(ShapeOf(o), row.shape);
    EXPECT_EQ(JointTo(o), row.joint_to);
    const auto* body = o.GetComponent<eng::Rigidbody>();
    // Collider and body come together: a bone has both or neither.
    EXPECT_EQ(body != nullptr, std::string(row.shape) != "");
    if (body) {
      EXPECT_FLOAT_EQ(body->mass(), RagDoll::kBoneMass);
      EXPECT_TRUE(body->is_kinematic());
      EXPECT_TRUE(o.GetComponent<eng::Collider>()->is_trigger());
    }
  }
}

TEST_F(RigToolsTest, CollidersTakeTheScaleAndJointsTheirPartsSettings) {
  Build();
  const auto* leg = Rigged("LeftUpLeg")->object().GetComponent<eng::CapsuleCollider>();
  ASSERT_NE(leg, nullptr);
  // The scene gives the legs a radius of 0.05 and a height of 0.4, and collider_scale is 2, hence
  // 0.1 and 0.8.
  EXPECT_FLOAT_EQ(leg->radius(), 0.1f);
  EXPECT_FLOAT_EQ(leg->height(), 0.8f);
  const auto* joint = Rigged("LeftUpLeg")->object().GetComponent<eng::CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  // The legs' limit of [-10, 100, 0] supplies the low twist from its first number and the high
  // twist from its second; the swing comes from the separate swing_limit of 30.
  EXPECT_FLOAT_EQ(joint->low_twist_limit().limit, -10);
  EXPECT_FLOAT_EQ(joint->high_twist_limit().limit, 100);
  EXPECT_FLOAT_EQ(joint->swing1_limit().limit, 30);
  // The scene sets no axis for the legs, so this is the one a joint gets when its part names none.
  EXPECT_EQ(joint->axis(), eng::Vector3(0, 0, 1));
}

// A rig tuned bone by bone: the left thigh has its own mass, tag and one-sided joint; the
// right one keeps its part's. Configurable joints replace the character joints, also on a
// second build.
TEST_F(RigToolsTest, ABoneTakesItsOwnSettingsAndConfigurableJointsBendOneWay) {
  RagDoll& builder = Builder();
  builder.FindBones();
  builder.joint_type = RagDoll::EnumRagDollJoint::Configurable;
  builder.body_drag = 0.05f;
  builder.body_angular_drag = 0.5f;
  builder.body_use_gravity = false;
  ClassRagDollBone& thigh = builder.leg_l;
  thigh.mass = 7.5f;
  thigh.tag = "body";
  // Marks the bone's own joint settings as the ones to use. The right thigh leaves its flag alone
  // and therefore follows join_legs.
  thigh.join.activate = true;
  thigh.join.axis = {1, 0, 0};
  thigh.join.swing_axis = {0, 0, 1};
  thigh.join.limit = {-100, 20, 15};
  builder.CreateRagDoll();
  rt_.Step();
  struct Row {
    const char* bone;
    const char* tag;
    float mass;
    float low, high, lean, twist;
  };
  // Low, high and twist are the three numbers of a limit: -100, 20, 15 from the left thigh's own
  // record and -10, 100, 0 from the legs' part. Lean is the swing limit, 30 from the part; the
  // left thigh's record is given none here and ends up with 25.
  const Row rows[] = {{"LeftUpLeg", "body", 7.5f, -100, 20, 25, 15},
                      {"RightUpLeg", "hands", RagDoll::kBoneMass, -10, 100, 30, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bone);
    const eng::Object& o = Rigged(row.bone)->object();
    EXPECT_EQ(o.tag(), row.tag);
    const auto* body = o.GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), row.mass);
    EXPECT_FLOAT_EQ(body->drag(), 0.05f);
    EXPECT_FLOAT_EQ(body->angular_drag(), 0.5f);
    EXPECT_FALSE(body->use_gravity());
    EXPECT_EQ(o.GetComponent<eng::CharacterJoint>(), nullptr);
    const auto* joint = o.GetComponent<eng::ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connected_body(), BodyOfBone("Hips"));
    EXPECT_EQ(joint->angular_x_motion, eng::ConfigurableJointMotion::kLimited);
    EXPECT_EQ(joint->angular_z_motion, eng::ConfigurableJointMotion::kLimited);
    EXPECT_FLOAT_EQ(joint->low_angular_x_limit.limit, row.low);
    EXPECT_FLOAT_EQ(joint->high_angular_x_limit.limit, row.high);
    EXPECT_FLOAT_EQ(joint->angular_y_limit.limit, row.lean);
    EXPECT_FLOAT_EQ(joint->angular_z_limit.limit, row.twist);
  }
  EXPECT_EQ(Rigged("LeftUpLeg")->object().GetComponent<eng::ConfigurableJoint>()->axis(),
            eng::Vector3(1, 0, 0));
  const std::string once = ManData();
  // Built again from the same records without another bone search, so the thigh's own mass, tag
  // and joint must come out the same and no second joint may appear.
  builder.CreateRagDoll();
  rt_.Step();
  EXPECT_EQ(ManData(), once);
}

TEST_F(RigToolsTest, TheHitBoneListStartsAtThePelvisAndSkipsBonesWithoutABody) {
  Builder().FindBones();
  // arm_r stands for RightArm. Only that bone drops out of the list; RightForeArm below it still
  // has a body and stays.
  Builder().arm_r.collider.dont_create = true;
  Builder().CreateRagDoll();
  // The order is part of the check: trunk from the hips upwards, both thighs, both lower legs,
  // head, then the arms. With no bone left out there would be 13 entries.
  const std::vector<std::string> expected = {
      "mixamorig:Hips",    "mixamorig:Spine",       "mixamorig:Spine1",
      "mixamorig:Spine2",  "mixamorig:LeftUpLeg",   "mixamorig:RightUpLeg",
      "mixamorig:LeftLeg", "mixamorig:RightLeg",    "mixamorig:Head",
      "mixamorig:LeftArm", "mixamorig:LeftForeArm", "mixamorig:RightForeArm"};
  EXPECT_EQ(HitBoneNames(), expected);
  EXPECT_EQ(Man().pelvis.Get(), BoneNamed("mixamorig:Hips"));
  EXPECT_EQ(Man().head->object().name(), "mixamorig:Head");
  // The character's spine is the topmost spine bone and not the first, although the list above
  // begins its spine entries at the bottom.
  EXPECT_EQ(Man().spine.Get(), Builder().spine_end.Get());
  EXPECT_EQ(Man().spine->object().name(), "mixamorig:Spine2");
}

TEST_F(RigToolsTest, BuildingAgainChangesNothing) {
  Build();
  const std::string once = ManData();
  // Counted once the first build has settled, by a lambda called on the spot so that the count can
  // be const. Inactive objects are included, as the whole rig is inactive.
  const size_t joints = [&] {
    std::vector<eng::CharacterJoint*> all;
    Man().object().GetComponentsInChildren(all, true);
    return all.size();
  }();
  Build();
  EXPECT_EQ(ManData(), once);
  std::vector<eng::CharacterJoint*> again;
  Man().object().GetComponentsInChildren(again, true);
  EXPECT_EQ(again.size(), joints);
  // Hips, three spine bones, four leg bones, the head and four arm bones make 13 bodies; without
  // the two that have no joint, 11 remain.
  EXPECT_EQ(joints, 11u) << "every body but the pelvis and the middle spine bone";
}

TEST_F(RigToolsTest, RemovingTakesEveryPartAwayAndClearingForgetsTheBones) {
  Build();
  Builder().RemoveRagDoll();
  // The removed components are gone only after a frame, so counting has to wait for it.
  rt_.Step();
  std::vector<eng::Rigidbody*> bodies;
  Man().object().GetComponentsInChildren(bodies, true);
  EXPECT_EQ(bodies.size(), 1u) << "only the character's own body stays";
  std::vector<eng::Collider*> colliders;
  Man().object().GetComponentsInChildren(colliders, true);
  EXPECT_TRUE(colliders.empty());
  Builder().ClearBones();
  // The spine is a list and is emptied, whereas the head's record stays and only loses its bone.
  EXPECT_TRUE(Builder().spine.empty());
  EXPECT_FALSE(Builder().head.bone);
}

TEST_F(RigToolsTest, TheCharacterToolWiresTheRigAndCopiesTheReferenceParts) {
  Tool().Create();
  rt_.Step();
  sc_man& man = Man();
  ASSERT_TRUE(man.mesh);
  EXPECT_EQ(man.mesh->object().name(), "Skin");
  EXPECT_EQ(man.mesh->child_count(), 2) << "body and body002 moved under the skin";
  EXPECT_EQ(man.pelvis.Get(), BoneNamed("mixamorig:Hips"));
  EXPECT_EQ(man.spine->object().name(), "mixamorig:Spine2");
  EXPECT_EQ(man.head->object().name(), "mixamorig:Head");
  // Slots 2 and 3 are the right and the left hand. The weapon checks below rely on slot 2, as the
  // weapon hangs on the right hand.
  EXPECT_EQ(man.take_bone[2]->object().name(), "mixamorig:RightHand");
  EXPECT_EQ(man.take_bone[3]->object().name(), "mixamorig:LeftHand");
  EXPECT_EQ(man.audio_source.Get(), man.GetComponent<eng::AudioSource>());
  ASSERT_TRUE(man.cam_point);
  // The camera point must hang on this character, with the local position it had on Ready; a plain
  // reference to Ready's own object would fail here.
  EXPECT_EQ(man.cam_point->parent(), &man.transform());
  EXPECT_EQ(man.cam_point->local_position(), eng::Vector3(0, 1.6f, 0));
  ASSERT_TRUE(man.collider_spine);
  EXPECT_FLOAT_EQ(man.collider_spine->radius(), 0.25f);
  const auto* holder = man.GetComponent<sc_weapon>();
  EXPECT_EQ(holder->weapon_bone.Get(), man.take_bone[2].Get());
  ASSERT_TRUE(holder->weapon_ob);
  EXPECT_EQ(holder->weapon_ob->transform().parent(), man.take_bone[2].Get());
  // The weapon's sound source is the one on the camera point, unlike the character's own source
  // checked above, which sits on its root object.
  EXPECT_EQ(holder->audio_source->object().name(), "cam");
}

TEST_F(RigToolsTest, SettingUpAgainChangesNothing) {
  Tool().Create();
  rt_.Step();
  // Both tools run before the snapshot and again after it, in the same order. This also catches
  // one tool undoing what the other has set, which running either alone would miss.
  Build();
  const std::string once = ManData();
  Tool().Create();
  rt_.Step();
  Build();
  EXPECT_EQ(ManData(), once);
}

}  // namespace
