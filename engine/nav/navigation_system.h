#pragma once
// The navigation service: the current mesh, its queries and the crowd that moves the agents.
// A loaded scene gets the mesh baked for it (navmesh/<scene>.nav under the data folders).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace eng {

class NavMeshAgent;

class NavigationSystem final : public Subsystem {
 public:
  static constexpr int kMaxAgents = 512;

  NavigationSystem();
  ~NavigationSystem() override;

  // Replaces the mesh; agents are placed on the new one.
  void SetNavMesh(std::unique_ptr<NavMeshData> data);
  const NavMeshData* nav_mesh() const { return data_.get(); }

  bool SamplePosition(const Vector3& source, NavMeshHit* hit, float max_distance,
                      int area_mask) const;
  bool CalculatePath(const Vector3& from, const Vector3& to, int area_mask,
                     NavMeshPath* path) const;

  void Attach(Runtime& runtime) override;
  void BeginFrame() override;
  void SceneLoaded(Scene& scene) override;
  // Reads a saved mesh; false (with a log line) when the file is missing or malformed.
  bool LoadNavMeshFile(const std::string& path);
  // Moves every agent by `dt` seconds.
  void UpdateAgents(float dt);

  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  dtCrowd* crowd() const { return crowd_; }
  dtNavMeshQuery* query() const { return query_; }
  void FillFilter(int area_mask, dtQueryFilter* filter) const;

 private:
  Runtime* runtime_ = nullptr;
  std::unique_ptr<NavMeshData> data_;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;
  // The mesh came from a scene's file, so the next scene without one drops it.
  bool mesh_from_scene_ = false;
};

}  // namespace eng
