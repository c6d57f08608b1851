#include "tools/chargen/rig_tools.h"

#include <memory>
#include <tuple>
#include <vector>

#include "characters/rig/rag_doll.h"
#include "characters/rig/sc_man_comp.h"
#include "characters/sc_man.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "game/comander.h"

namespace chargen {
namespace {

using nlohmann::json;
using Shape = ClassRagDollCollider::EnumRagDollCollider;

constexpr const char* kSetUp = "chargen";
constexpr const char* kFlesh = "Flesh (Instance)";
constexpr float kFleshFriction = 0.8f;

ClassRagDollCollider Box(eng::Vector3 size, eng::Vector3 center) {
  ClassRagDollCollider c;
  c.activate = true;
  c.collider = Shape::Box;
  c.size = size;
  c.center = center;
  return c;
}

ClassRagDollCollider Sphere(float radius, eng::Vector3 center) {
  ClassRagDollCollider c;
  c.activate = true;
  c.collider = Shape::Sphere;
  c.radius = radius;
  c.center = center;
  return c;
}

// Along the bone (its Y axis), the centre halfway down.
ClassRagDollCollider Capsule(float radius, float height, eng::Vector3 center) {
  ClassRagDollCollider c;
  c.activate = true;
  c.collider = Shape::Capsule;
  c.axis = ClassRagDollCollider::EnumRagDollAxis::Y;
  c.radius = radius;
  c.height = height;
  c.center = center;
  return c;
}

// A joint that bends about the bone's side axis from `low` to `high` degrees (positive bends
// swing the lower end backwards), leans about the forward axis up to `lean` and twists along
// the bone up to `twist`.
ClassRagDollJoin Bend(float low, float high, float lean, float twist) {
  ClassRagDollJoin j;
  j.activate = true;
  j.axis = {1, 0, 0};
  j.swing_axis = {0, 0, 1};
  j.limit = {low, high, twist};
  j.swing_limit = lean;
  return j;
}

void Part(ClassRagDollBone& part, float mass, const char* tag, ClassRagDollCollider collider,
          ClassRagDollJoin join = {}) {
  part.mass = mass;
  part.tag = tag;
  part.collider = collider;
  part.join = join;
}

// The rig has no shoulder bones: the arms are the upper arms and the hands the forearms, whose
// own colliders take the hands' hit volumes in.
void TakeArms(RagDoll& builder) {
  eng::Transform* top = builder.spine.empty() ? nullptr : builder.spine.back().bone.Get();
  if (!top) return;
  for (auto [arm, hand, side] : {std::tuple{&builder.arm_l, &builder.hand_l, "_l"},
                                 std::tuple{&builder.arm_r, &builder.hand_r, "_r"}}) {
    arm->bone = top->Find(std::string("upper_arm") + side);
    hand->bone = arm->bone ? arm->bone->Find(std::string("forearm") + side) : nullptr;
  }
}

// ---- Writing back ----

// A component as scene data, with only the fields that differ from a new one of its type.
json ComponentJson(const eng::Component& c) {
  const eng::TypeInfo& type = c.GetType();
  std::unique_ptr<eng::Component> fresh(type.create ? type.create() : nullptr);
  json fields = json::object();
  for (const eng::TypeInfo* ti = &type; ti; ti = ti->base) {
    for (const eng::FieldInfo& f : ti->fields) {
      if (fields.contains(f.name)) continue;
      json value;
      f.write(&c, value);
      json plain;
      if (fresh) f.write(fresh.get(), plain);
      if (!fresh || value != plain) fields[f.name] = std::move(value);
    }
  }
  return {{"type", type.name}, {"fields", std::move(fields)}};
}

bool IsRigPart(const eng::Component& c) {
  return dynamic_cast<const eng::Rigidbody*>(&c) || dynamic_cast<const eng::Collider*>(&c) ||
         dynamic_cast<const eng::Joint*>(&c);
}

// Refs made in the set-up scene name the character's path there; the template names its root.
void RootRefs(json& value, const std::string& from, const std::string& to) {
  if (value.is_object()) {
    if (auto ref = value.find("ref"); ref != value.end() && ref->is_string()) {
      const std::string path = ref->get<std::string>();
      if (path.rfind(from, 0) == 0) *ref = to + path.substr(from.size());
    }
  }
  if (value.is_structured()) {
    for (json& item : value) RootRefs(item, from, to);
  }
}

// A bone's tag and its rig parts, for `node` and the nodes below it; nodes the tools did not
// touch keep their components as the template gives them.
void WriteBones(json& node, const eng::Object& object) {
  node.erase("tag");
  if (object.tag() != "Untagged") node["tag"] = object.tag();
  json parts = json::array();
  bool rigged = false;  // also when the tools removed every part
  for (const auto& c : object.components()) {
    if (c.get() == &object.transform()) continue;
    rigged = rigged || IsRigPart(*c);
    if (!c->destroying()) parts.push_back(ComponentJson(*c));
  }
  if (rigged) {
    node.erase("components");
    if (!parts.empty()) node["components"] = std::move(parts);
  }
  auto children = node.find("children");
  if (children == node.end()) return;
  for (json& child : *children) {
    const eng::Transform* t = object.transform().Find(child.value("name", ""));
    if (t && t->parent() == &object.transform()) WriteBones(child, t->object());
  }
}

// The hit-bone list and what the builder points the character at.
void WriteHitBones(json& root, const sc_man& man) {
  const eng::TypeInfo& type = man.GetType();
  for (json& c : root["components"]) {
    if (c.value("type", "") != type.name) continue;
    for (const char* field : {"bone", "pelvis", "spine", "head"}) {
      if (const eng::FieldInfo* f = type.FindField(field)) f->write(&man, c["fields"][field]);
    }
  }
}

json* ChildNamed(json& node, const std::string& name) {
  auto children = node.find("children");
  if (children == node.end()) return nullptr;
  for (json& child : *children) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

// Builds a copy of the template, with nothing of it running.
eng::Object* Unpack(eng::Runtime& rt, const eng::Template& tmpl, eng::Transform& under,
                    std::string* error) {
  eng::SceneLoader loader(rt);
  std::vector<eng::Object*> created;
  eng::Object* copy = loader.InstantiateTemplate(tmpl, rt.active_scene(), &created, error);
  if (copy) copy->transform().SetParent(&under, false);
  return copy;
}

// The runtime that was current before the tools' own, current again once that one is gone.
struct KeepCurrent {
  eng::Runtime* before = eng::Runtime::Current();
  ~KeepCurrent() {
    if (before) before->MakeCurrent();
  }
};

}  // namespace

void TuneRagDoll(RagDoll& builder, const eng::Transform& character) {
  builder.script_man = character.object().GetComponent<sc_man>();
  builder.pelvis = character.Find("mesh/root/pelvis");
  builder.joint_type = RagDoll::EnumRagDollJoint::Configurable;
  builder.col_trigger = true;  // hit volumes while the character lives
  builder.is_kinematic = true;
  builder.body_drag = 0.05f;
  builder.body_angular_drag = 0.5f;
  builder.body_use_gravity = false;
  builder.physic_material.name = kFlesh;
  builder.physic_material.dynamic_friction = kFleshFriction;
  builder.physic_material.static_friction = kFleshFriction;
  // pelvis: spine, left thigh, right thigh; spine1: neck, left arm, right arm.
  builder.spine_count = 2;
  builder.index_spine = 0;
  builder.index_leg_l = 1;
  builder.index_leg_r = 2;
  builder.index_foot = 0;
  builder.index_neck = 0;
  builder.spine.assign(2, ClassRagDollBone());
  Part(builder.pelvis_, 12, "body", Box({0.28f, 0.18f, 0.2f}, {0, 0, 0}));
  Part(builder.spine[0], 10, "body", Box({0.28f, 0.18f, 0.19f}, {0, 0.1f, 0}),
       Bend(-30, 20, 15, 15));
  Part(builder.spine[1], 12, "body", Box({0.36f, 0.24f, 0.21f}, {0, 0.13f, 0}),
       Bend(-25, 20, 15, 15));
  Part(builder.head, 5, "head", Sphere(0.12f, {0, 0.1f, 0}), Bend(-40, 40, 30, 50));
  for (auto* arm : {&builder.arm_l, &builder.arm_r}) {
    Part(*arm, 2.5f, "body", Capsule(0.05f, 0.3f, {0, -0.14f, 0}), Bend(-150, 40, 40, 30));
  }
  for (auto* hand : {&builder.hand_l, &builder.hand_r}) {
    Part(*hand, 2, "hands", Capsule(0.045f, 0.26f, {0, -0.13f, 0}), Bend(-140, 0, 5, 20));
  }
  for (auto* leg : {&builder.leg_l, &builder.leg_r}) {
    Part(*leg, 7.5f, "body", Capsule(0.07f, 0.44f, {0, -0.21f, 0}), Bend(-100, 20, 30, 15));
  }
  for (auto* calf : {&builder.foot_l, &builder.foot_r}) {
    Part(*calf, 4, "body", Capsule(0.055f, 0.42f, {0, -0.21f, 0}), Bend(0, 130, 3, 3));
  }
}

namespace {

// The character under the set-up object, and a reference copy of it beside that; both stay
// inactive, so nothing of the characters runs.
eng::Object* SetUpScene(eng::Runtime& rt, const json& object, std::string* error) {
  const eng::Template* made =
      rt.resources().AddTemplate("chargen/" + object.value("name", ""), object);
  eng::Object* setup = rt.active_scene().CreateObject(kSetUp);
  eng::Object* reference = rt.active_scene().CreateObject("reference");
  setup->SetActive(false);
  reference->SetActive(false);
  eng::Object* character = made ? Unpack(rt, *made, setup->transform(), error) : nullptr;
  eng::Object* ready = made ? Unpack(rt, *made, reference->transform(), error) : nullptr;
  if (!character || !ready) return nullptr;
  setup->AddComponent<sc_man_comp>()->ready_man = ready->GetComponent<sc_man>();
  return character;
}

// The commander's button runs the character tool, which copies the reference's parts and wires
// the rig by its bone names; then the ragdoll builder.
void RunTools(eng::Object& setup, const eng::Transform& character) {
  setup.AddComponent<Comander>()->Button();
  auto* builder = setup.AddComponent<RagDoll>();
  TuneRagDoll(*builder, character);
  builder->FindBones();
  TakeArms(*builder);
  builder->CreateRagDoll();
}

bool WriteBack(json& root, const eng::Object& character, std::string* error) {
  const eng::Transform* mesh = character.transform().Find("mesh");
  json* mesh_node = ChildNamed(root, "mesh");
  const sc_man* man = character.GetComponent<sc_man>();
  if (!mesh || !mesh_node || !man) {
    *error = eng::RefPathOf(&character) + ": no mesh or character";
    return false;
  }
  WriteBones(*mesh_node, mesh->object());
  WriteHitBones(root, *man);
  RootRefs(root, eng::RefPathOf(&character), root.value("name", ""));
  return true;
}

}  // namespace

bool RigTemplate(json& tmpl, std::string* error) {
  const KeepCurrent keep;
  eng::Runtime rt;
  json& root = tmpl["object"];
  eng::Object* character = SetUpScene(rt, root, error);
  if (!character) return false;
  RunTools(character->transform().parent()->object(), character->transform());
  return WriteBack(root, *character, error);
}

}  // namespace chargen
