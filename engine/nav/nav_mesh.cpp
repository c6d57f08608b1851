/*
 * Forwards mesh queries to the navigation system of the current runtime and keeps a table of area
 * names and costs. The queries return false when there is no runtime or system. The table is one
 * per process, so it outlives any single runtime.
 */
#include "engine/nav/nav_mesh.h"

#include <array>

#include "engine/core/runtime.h"
#include "engine/nav/navigation_system.h"

namespace eng {
namespace {

struct AreaTable {
  std::array<std::string, NavMesh::kAreaCount> names{"Walkable", "Not Walkable", "Jump"};
  std::array<float, NavMesh::kAreaCount> costs;
  AreaTable() {
    costs.fill(1);
    costs[2] = 2;
  }
};

AreaTable& Areas() {
  static AreaTable table;
  return table;
}

NavigationSystem* CurrentNav() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->GetSubsystem<NavigationSystem>() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit* hit, float max_distance,
                             int area_mask) {
  NavigationSystem* nav = CurrentNav();
  // Cleared first, so a failed query leaves nothing from an earlier call.
  if (hit) *hit = {};
  return nav && nav->SamplePosition(source, hit, max_distance, area_mask);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int area_mask,
                            NavMeshPath* path) {
  NavigationSystem* nav = CurrentNav();
  if (path) path->ClearCorners();
  return nav && nav->CalculatePath(from, to, area_mask, path);
}

int NavMesh::GetAreaFromName(std::string_view name) {
  const AreaTable& t = Areas();
  for (int i = 0; i < kAreaCount; ++i) {
    // Unnamed areas are skipped, so an empty name finds none of them; of duplicates the lowest
    // index wins.
    if (!t.names[i].empty() && t.names[i] == name) return i;
  }
  return -1;
}

void NavMesh::SetAreaName(int area, std::string name) {
  // Areas 0 to 2 keep their built-in names.
  if (area >= 3 && area < kAreaCount) Areas().names[area] = std::move(name);
}

float NavMesh::GetAreaCost(int area) {
  return area >= 0 && area < kAreaCount ? Areas().costs[area] : 1;
}

void NavMesh::SetAreaCost(int area, float cost) {
  // Costs below 1 and NaN are ignored, leaving the old cost.
  if (area >= 0 && area < kAreaCount && cost >= 1) Areas().costs[area] = cost;
}

}  // namespace eng
