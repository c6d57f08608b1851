#pragma once
// Queries on the current runtime's navigation mesh, and the named areas.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"

namespace eng {

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int mask = 0;  // area bit of the polygon hit
  bool hit = false;
};

enum class NavMeshPathStatus { kPathComplete = 0, kPathPartial = 1, kPathInvalid = 2 };

class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::kPathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::kPathInvalid;
  }
};

class NavMesh {
 public:
  static constexpr int kAreaCount = 32;
  static constexpr int AllAreas = -1;

  // Nearest point on the mesh within `max_distance` of `source`, on an area in `area_mask`.
  static bool SamplePosition(const Vector3& source, NavMeshHit* hit, float max_distance,
                             int area_mask);
  // Corners of the shortest path between the mesh points nearest `from` and `to`. True when a
  // path, complete or partial, was found.
  static bool CalculatePath(const Vector3& from, const Vector3& to, int area_mask,
                            NavMeshPath* path);

  // Built in: 0 "Walkable", 1 "Not Walkable" (never baked as ground), 2 "Jump". -1 if unknown.
  static int GetAreaFromName(std::string_view name);
  static void SetAreaName(int area, std::string name);
  static float GetAreaCost(int area);
  static void SetAreaCost(int area, float cost);
};

}  // namespace eng
