/*
 * Owns the current mesh with the Detour query and crowd built on it, and answers position and path
 * requests. SetNavMesh is the one place that swaps all three, and it takes agents off the old
 * crowd before placing them on the new one. SceneLoaded reaches it through LoadNavMeshFile. Each
 * frame BeginFrame steps the crowd through UpdateAgents. Without a mesh, query_ and crowd_ are
 * null, so requests return false and updates do nothing.
 */
#include "engine/nav/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch_list.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"

namespace eng {
namespace {

// The largest node pool Detour accepts, as its node indices are 16 bits wide.
constexpr int kMaxNodes = 65535;
constexpr int kMaxPathPolys = 4096;
constexpr float kMaxAgentRadius = 2;

void ToFloats(const Vector3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

NavigationSystem::NavigationSystem() = default;

// The crowd and query point into the mesh, so they go first; data_ is destroyed only after this
// body.
NavigationSystem::~NavigationSystem() {
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
}

void NavigationSystem::Attach(Runtime& runtime) {
  runtime_ = &runtime;
}

// Detour lets a polygon through when its flags share a bit with the include mask. A mask of -1
// becomes 0xffff and admits any polygon with a flag set. Costs are read on each call, so a query
// sees the current ones, while SetNavMesh copies them into the crowd's filters once per mesh.
void NavigationSystem::FillFilter(int area_mask, dtQueryFilter* filter) const {
  filter->setIncludeFlags(static_cast<unsigned short>(area_mask & 0xffff));
  filter->setExcludeFlags(0);
  for (int a = 0; a < NavMesh::kAreaCount && a < DT_MAX_AREAS; ++a) {
    filter->setAreaCost(a, NavMesh::GetAreaCost(a));
  }
}

void NavigationSystem::SetNavMesh(std::unique_ptr<NavMeshData> data) {
  // A copy, so the two loops do not depend on agents_ staying unchanged while agents are unplaced
  // and placed.
  std::vector<NavMeshAgent*> agents = agents_;
  // Must happen while the old crowd still exists.
  for (NavMeshAgent* a : agents) a->Unplace(*this);
  mesh_from_scene_ = false;
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  crowd_ = nullptr;
  query_ = nullptr;
  data_ = std::move(data);
  if (!data_ || !data_->mesh()) return;
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (dtStatusFailed(query_->init(data_->mesh(), kMaxNodes)) ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, data_->mesh())) {
    Log::Warn("nav: cannot set up queries on the mesh");
    return;
  }
  for (int i = 0; i < 16; ++i) FillFilter(-1, crowd_->getEditableFilter(i));
  for (NavMeshAgent* a : agents) a->Place(*this);
}

bool NavigationSystem::SamplePosition(const Vector3& source, NavMeshHit* hit, float max_distance,
                                      int area_mask) const {
  // Written as a negation so that NaN is refused too.
  if (!query_ || !(max_distance > 0)) return false;
  dtQueryFilter filter;
  FillFilter(area_mask, &filter);
  float center[3];
  ToFloats(source, center);
  const float d = std::min(max_distance, 1e4f);
  const float extents[3] = {d, d, d};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) {
    return false;
  }
  const Vector3 p(nearest[0], nearest[1], nearest[2]);
  const float distance = Vector3::Distance(p, source);
  // The search covers a box, whose corners lie farther away than its half size. With a limit of 5,
  // a point offset by (4, 4, 0) is inside the box but about 5.66 away, and is refused.
  if (distance > max_distance) return false;
  if (hit) {
    unsigned char area = 0;
    data_->mesh()->getPolyArea(ref, &area);
    *hit = {p, distance, 1 << area, true};
  }
  return true;
}

// Snaps both ends to the mesh, finds a corridor of polygons and pulls it tight into corners.
// Corners are appended to the path, so a caller reusing one must clear it first. If an end has no
// polygon nearby, the path is left untouched.
bool NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to, int area_mask,
                                     NavMeshPath* path) const {
  if (!query_ || !path) return false;
  dtQueryFilter filter;
  FillFilter(area_mask, &filter);
  const float extents[3] = {2, 4, 2};
  float start[3], end[3], start_on[3], end_on[3];
  ToFloats(from, start);
  ToFloats(to, end);
  dtPolyRef start_ref = 0, end_ref = 0;
  query_->findNearestPoly(start, extents, &filter, &start_ref, start_on);
  query_->findNearestPoly(end, extents, &filter, &end_ref, end_on);
  if (!start_ref || !end_ref) return false;
  ScratchList<dtPolyRef> kept_polys;
  std::vector<dtPolyRef>& polys = kept_polys.list();
  polys.resize(kMaxPathPolys);
  int count = 0;
  if (dtStatusFailed(query_->findPath(start_ref, end_ref, start_on, end_on, &filter, polys.data(),
                                      &count, kMaxPathPolys)) ||
      count == 0) {
    return false;
  }
  float target[3];
  dtVcopy(target, end_on);
  // Detour succeeds even when the goal cannot be reached or the buffer fills up, and then returns
  // the best corridor it has. Only the last polygon tells the cases apart; for a partial path, the
  // target moves to the point on that polygon closest to the goal.
  const bool complete = polys[count - 1] == end_ref;
  if (!complete) query_->closestPointOnPoly(polys[count - 1], end_on, target, nullptr);
  ScratchList<float> kept_corners;
  std::vector<float>& corners = kept_corners.list();
  corners.resize(3 * kMaxPathPolys);
  int ncorners = 0;
  query_->findStraightPath(start_on, target, polys.data(), count, corners.data(), nullptr, nullptr,
                           &ncorners, kMaxPathPolys);
  path->corners.reserve(path->corners.size() + static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) {
    path->corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  }
  path->status = complete ? NavMeshPathStatus::kPathComplete : NavMeshPathStatus::kPathPartial;
  return ncorners > 0;
}

// Adding an agent twice keeps one entry but places it again. The list holds plain pointers, so an
// agent must be removed before it is destroyed.
void NavigationSystem::AddAgent(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
  agent->Place(*this);
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
  agent->Unplace(*this);
  std::erase(agents_, agent);
}

bool NavigationSystem::LoadNavMeshFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warn("nav: cannot read ", path);
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::string error;
  std::unique_ptr<NavMeshData> data = NavMeshData::Load(bytes, &error);
  if (!data) {
    Log::Warn("nav: ", path, " is not a navigation mesh: ", error);
    return false;
  }
  // Reached only after a full parse, so a bad file leaves the current mesh in use.
  SetNavMesh(std::move(data));
  return true;
}

void NavigationSystem::SceneLoaded(Scene& scene) {
  if (!runtime_ || scene.name().empty()) return;
  const std::string path = runtime_->resources().Resolve("navmesh/" + scene.name() + ".nav");
  const bool previous_from_scene = mesh_from_scene_;
  std::error_code ec;
  // The error code keeps a failing file check from throwing; it then counts as no file.
  if (!path.empty() && std::filesystem::is_regular_file(path, ec) && LoadNavMeshFile(path)) {
    // Set after loading, because SetNavMesh clears the flag.
    mesh_from_scene_ = true;
    return;
  }
  // A mesh set by hand (tests, tools) stays; one of the previous scene does not.
  if (previous_from_scene) SetNavMesh(nullptr);
}

void NavigationSystem::BeginFrame() {
  if (runtime_) UpdateAgents(runtime_->time().delta_time());
}

void NavigationSystem::UpdateAgents(float dt) {
  if (!crowd_ || agents_.empty() || dt <= 0) return;
  // Both loops walk agents_ itself, so these callbacks must not add or remove agents.
  for (NavMeshAgent* a : agents_) a->BeforeCrowdUpdate();
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) a->AfterCrowdUpdate(dt);
}

}  // namespace eng
