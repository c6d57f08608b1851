/*
 * Ties a scene object to one agent slot in a Detour crowd. Place takes a slot and stores it in
 * index_, Unplace gives it back, and the crowd queries return a fallback while index_ is -1.
 * Around a crowd step, BeforeCrowdUpdate sends the current settings in and AfterCrowdUpdate copies
 * position and heading out. The crowd works with points on the mesh, so base_offset is subtracted
 * on the way in and added on the way out.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/nav/navigation_system.h"

namespace eng {
namespace {

// Half extents of the search boxes: a placed agent must have mesh within 2 units sideways and 4 up
// or down, while a destination may lie 5 and 20 away.
constexpr float kPlaceExtents[3] = {2, 4, 2};
constexpr float kTargetExtents[3] = {5, 20, 5};

Vector3 FromFloats(const float* f) {
  return {f[0], f[1], f[2]};
}

}  // namespace

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angular_speed", &NavMeshAgent::angular_speed)
      .Field("stopping_distance", &NavMeshAgent::stopping_distance)
      .Field("auto_braking", &NavMeshAgent::auto_braking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("base_offset", &NavMeshAgent::base_offset)
      .Field("update_position", &NavMeshAgent::update_position)
      .Field("update_rotation", &NavMeshAgent::update_rotation)
      .Field("area_mask", &NavMeshAgent::area_mask);
  t.Method("Stop", &NavMeshAgent::Stop).Method("Resume", &NavMeshAgent::Resume);
}

NavigationSystem* NavMeshAgent::nav() const {
  return runtime().GetSubsystem<NavigationSystem>();
}

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* n = nav()) n->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* n = nav()) n->RemoveAgent(this);
}

void NavMeshAgent::Place(NavigationSystem& n) {
  // Frees any slot already held, so placing twice does not leave a second agent in the crowd.
  Unplace(n);
  dtCrowd* crowd = n.crowd();
  if (!crowd) return;
  float pos[3];
  const Vector3 p = transform().position() - Vector3(0, base_offset, 0);
  pos[0] = p.x, pos[1] = p.y, pos[2] = p.z;
  dtQueryFilter filter;
  n.FillFilter(area_mask, &filter);
  dtPolyRef ref = 0;
  float on_mesh[3];
  n.query()->findNearestPoly(pos, kPlaceExtents, &filter, &ref, on_mesh);
  if (!ref) {
    Log::Warn("nav: agent ", name(), " is not close enough to the navigation mesh");
    return;
  }
  dtCrowdAgentParams params{};
  params.radius = std::clamp(radius, 0.05f, 2.0f);
  params.height = height;
  params.maxAcceleration = acceleration;
  params.maxSpeed = speed;
  // Ranges follow the clamped radius: 0.5 gives 6 for collisions and 15 for path optimization.
  // PushParams does not recompute them, so a later radius change leaves them alone until the next
  // Place.
  params.collisionQueryRange = params.radius * 12;
  params.pathOptimizationRange = params.radius * 30;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 1;
  params.queryFilterType = 0;
  index_ = crowd->addAgent(on_mesh, &params);
  if (index_ < 0) Log::Warn("nav: crowd full; agent ", name(), " does not move");
  // The destination outlives the slot, so an agent placed again resumes its journey.
  if (index_ >= 0 && has_destination_) SetDestination(destination_);
}

void NavMeshAgent::Unplace(NavigationSystem& n) {
  if (index_ >= 0 && n.crowd()) n.crowd()->removeAgent(index_);
  // Reset even without a crowd, so an old index is not used on a new one.
  index_ = -1;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0) return false;
  dtQueryFilter filter;
  n->FillFilter(area_mask, &filter);
  const float pos[3] = {target.x, target.y, target.z};
  dtPolyRef ref = 0;
  float on_mesh[3];
  n->query()->findNearestPoly(pos, kTargetExtents, &filter, &ref, on_mesh);
  // A refusal leaves the earlier destination_ in place. On success the snapped mesh point is
  // stored, not the target passed in.
  if (!ref || !n->crowd()->requestMoveTarget(index_, ref, on_mesh)) return false;
  destination_ = FromFloats(on_mesh);
  has_destination_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  has_destination_ = false;
  NavigationSystem* n = nav();
  if (n && n->crowd() && index_ >= 0) n->crowd()->resetMoveTarget(index_);
}

bool NavMeshAgent::path_pending() const {
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0 || !has_destination_) return false;
  const dtCrowdAgent* ag = n->crowd()->getAgent(index_);
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::has_path() const {
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0 || !has_destination_) return false;
  const dtCrowdAgent* ag = n->crowd()->getAgent(index_);
  return ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

// Distance over the corners the crowd keeps; *known when they reach the path's end.
float NavMeshAgent::EndDistance(bool* known) const {
  *known = false;
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0) return 0;
  const dtCrowdAgent* ag = n->crowd()->getAgent(index_);
  float d = 0;
  const float* from = ag->npos;
  for (int i = 0; i < ag->ncorners; ++i) {
    d += dtVdist(from, &ag->cornerVerts[3 * i]);
    from = &ag->cornerVerts[3 * i];
  }
  *known = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  // Without corners, the straight line to the target is taken as the whole remaining way.
  if (ag->ncorners == 0) {
    d = dtVdist(ag->npos, ag->targetPos);
    *known = true;
  }
  return d;
}

float NavMeshAgent::remaining_distance() const {
  if (!has_destination_) return 0;
  // Infinity keeps a test such as remaining_distance() < 1 from passing before the path exists.
  if (path_pending()) return std::numeric_limits<float>::infinity();
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0) return 0;
  bool known = false;
  const float near = EndDistance(&known);
  if (known) return near;
  // Beyond the crowd's corners: walk the whole corridor.
  dtCrowdAgent* ag = n->crowd()->getEditableAgent(index_);
  constexpr int kMaxCorners = 256;
  float verts[3 * kMaxCorners];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  // findCorners is not const, hence the editable agent. Filter 0 matches the queryFilterType given
  // in Place. The sum covers at most 256 corners.
  const int count = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, n->query(),
                                             n->crowd()->getFilter(0));
  float d = 0;
  const float* from = ag->npos;
  for (int i = 0; i < count; ++i) {
    d += dtVdist(from, &verts[3 * i]);
    from = &verts[3 * i];
  }
  return d;
}

Vector3 NavMeshAgent::velocity() const {
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0) return Vector3::Zero();
  return FromFloats(n->crowd()->getAgent(index_)->vel);
}

Vector3 NavMeshAgent::steering_target() const {
  NavigationSystem* n = nav();
  if (!n || !n->crowd() || index_ < 0) return transform().position();
  const dtCrowdAgent* ag = n->crowd()->getAgent(index_);
  return ag->ncorners > 0 ? FromFloats(ag->cornerVerts) : FromFloats(ag->npos);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationSystem* n = nav();
  if (!n) return false;
  // Cleared before Place, which would otherwise request the old destination again. The transform
  // also has to move first, because Place reads the start position from it. When no mesh is near,
  // the object has moved all the same and the result is false.
  has_destination_ = false;
  transform().set_position(position + Vector3(0, base_offset, 0));
  Place(*n);
  return index_ >= 0;
}

// Needs a valid index_ and a live crowd; BeforeCrowdUpdate checks the index. Stopping only lowers
// the speed limit to 0, so the destination is kept and Resume carries on toward it.
void NavMeshAgent::PushParams() {
  NavigationSystem* n = nav();
  dtCrowdAgentParams params = n->crowd()->getAgent(index_)->params;
  float max_speed = stopped_ ? 0 : std::max(0.0f, speed);
  bool known = false;
  const float to_end = has_destination_ ? EndDistance(&known) : 0;
  if (has_destination_ && known && !stopped_) {
    const float left = to_end - stopping_distance;
    if (left <= 0) {
      max_speed = 0;
    } else if (auto_braking) {
      // sqrt(2 * a * d) is the highest speed that can still brake to rest within d. With
      // acceleration 8, 0.25 left allows 2, while 1 left allows 4 and the default speed of 3.5
      // decides.
      max_speed = std::min(max_speed, std::sqrt(2 * std::max(acceleration, 0.1f) * left));
    }
  }
  params.maxSpeed = max_speed;
  params.maxAcceleration = std::max(0.0f, acceleration);
  params.radius = std::clamp(radius, 0.05f, 2.0f);
  params.height = height;
  n->crowd()->updateAgentParameters(index_, &params);
}

void NavMeshAgent::BeforeCrowdUpdate() {
  if (index_ < 0) return;
  PushParams();
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
  if (index_ < 0) return;
  const dtCrowdAgent* ag = nav()->crowd()->getAgent(index_);
  if (update_position) transform().set_position(FromFloats(ag->npos) + Vector3(0, base_offset, 0));
  // Height is dropped so the object does not pitch on slopes. The limit of 0.01 below is a squared
  // speed: at 0.1 or slower the heading stays as it is.
  const Vector3 v(ag->vel[0], 0, ag->vel[2]);
  if (update_rotation && v.SqrMagnitude() > 0.01f) {
    const Quaternion target = Quaternion::LookRotation(v);
    transform().set_rotation(
        Quaternion::RotateTowards(transform().rotation(), target, angular_speed * dt));
  }
}

}  // namespace eng
