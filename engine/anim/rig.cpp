/*
 * Converts a bone list to and from JSON and lays it out as a transform hierarchy. Reading resolves
 * a parent name only against bones already stored, so a parent index is smaller than its child's.
 * Build depends on that order to make the tree in one forward pass.
 */
#include "engine/anim/rig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_member.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

constexpr size_t kMaxBones = 256;

// Needs exactly n finite numbers. On failure out may be partly filled, which is harmless here
// because the caller then drops the bone.
bool ReadVector(const nlohmann::json& j, size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

int Rig::Find(const std::string& bone) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == bone) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<Rig> Rig::FromJson(const nlohmann::json& j, std::string* error) {
  if (!j.is_object() || JsonMember(j, "format", 0) != 1 || !j.contains("bones") ||
      !j["bones"].is_array() || j["bones"].size() > kMaxBones) {
    if (error) *error = "not a rig document of format 1 with at most 256 bones";
    return nullptr;
  }
  auto rig = std::make_unique<Rig>();
  // value() with a string default throws if the key holds another type, so the type is tested
  // through a json default first.
  rig->name = j.value("name", nlohmann::json("")).is_string() ? j.value("name", "") : "";
  for (const auto& b : j["bones"]) {
    RigBone bone;
    float p[3] = {0, 0, 0};
    float e[3] = {0, 0, 0};
    const bool named = b.is_object() && b.contains("name") && b["name"].is_string();
    if (!named || (b.contains("position") && !ReadVector(b["position"], 3, p)) ||
        (b.contains("rotation") && !ReadVector(b["rotation"], 3, e))) {
      Log::Warn("anim: rig ", rig->name, ": bad bone skipped");
      continue;
    }
    bone.name = b["name"].get<std::string>();
    // Names must be unique, since parents are looked up by name and the first match wins.
    if (rig->Find(bone.name) >= 0) {
      Log::Warn("anim: rig ", rig->name, ": repeated bone ", bone.name, " skipped");
      continue;
    }
    if (b.contains("parent") && b["parent"].is_string()) {
      // The bone itself is not stored yet, so it cannot be its own parent. If "hand" names "arm"
      // but is listed before it, Find gives -1 and the hand is kept as a child of the root.
      bone.parent = rig->Find(b["parent"].get<std::string>());
      if (bone.parent < 0)
        Log::Warn("anim: rig ", rig->name, ": bone ", bone.name, " parent unknown");
    }
    bone.position = Vector3(p[0], p[1], p[2]);
    bone.rotation = Quaternion::Euler(e[0], e[1], e[2]);
    rig->bones.push_back(std::move(bone));
  }
  return rig;
}

nlohmann::json Rig::ToJson() const {
  nlohmann::json out_bones = nlohmann::json::array();
  for (const RigBone& b : bones) {
    const Vector3 e = b.rotation.EulerAngles();
    nlohmann::json jb = {{"name", b.name},
                         {"position", {b.position.x, b.position.y, b.position.z}},
                         {"rotation", {e.x, e.y, e.z}}};
    // A child of the root gets no "parent" key, which FromJson reads back as -1.
    if (b.parent >= 0) jb["parent"] = bones[b.parent].name;
    out_bones.push_back(std::move(jb));
  }
  return {{"format", 1}, {"name", name}, {"bones", std::move(out_bones)}};
}

void Rig::Build(Object& root) const {
  std::vector<Transform*> made(bones.size(), nullptr);
  for (size_t i = 0; i < bones.size(); ++i) {
    const RigBone& b = bones[i];
    // The parent's index is below i, so its entry in made is already filled.
    Transform* parent = b.parent >= 0 ? made[b.parent] : &root.transform();
    Transform* t = parent->Find(b.name);
    if (!t) t = &root.scene().CreateObject(b.name, parent)->transform();
    // A bone that was already there is also moved to its rest position and rotation; its scale is
    // left alone.
    t->set_local_position(b.position);
    t->set_local_rotation(b.rotation);
    made[i] = t;
  }
}

}  // namespace eng
