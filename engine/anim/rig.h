#pragma once
// A skeleton as data: bones with parents and rest poses. Built as child objects of a root, so
// that carried objects and armour can be parented to bones.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

class Object;

struct RigBone {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1: child of the root
  Vector3 position;
  Quaternion rotation;
};

class Rig {
 public:
  std::string name;
  std::vector<RigBone> bones;

  int Find(const std::string& bone) const;
  // Bones name their parent by name; a parent must come before its children.
  static std::unique_ptr<Rig> FromJson(const nlohmann::json& j, std::string* error);
  nlohmann::json ToJson() const;
  // Creates the bones as objects under `root`, keeping bones that already exist there.
  void Build(Object& root) const;
};

}  // namespace eng
