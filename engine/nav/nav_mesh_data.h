#pragma once
// A baked navigation mesh: tiles of polygons with areas. Saved and loaded as bytes; loading
// checks every count and index before Detour sees the data.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class dtNavMesh;

namespace eng {

struct NavAgentSettings {
  float radius = 0.5f;
  float height = 2.0f;
  float step_height = 0.4f;
  float max_slope = 45;  // degrees
};

class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Takes tiles made by dtCreateNavMeshData. False when Detour refuses them.
  bool Init(const float origin[3], float tile_size, int tile_count_hint,
            std::vector<std::vector<uint8_t>> tiles, const NavAgentSettings& agent);

  std::vector<uint8_t> Save() const;
  // Null (with *error) on any malformed input.
  static std::unique_ptr<NavMeshData> Load(std::span<const uint8_t> bytes, std::string* error);

  dtNavMesh* mesh() const { return mesh_; }
  const NavAgentSettings& agent() const { return agent_; }
  int tile_count() const;
  int polygon_count() const;
  // Bytes of tile data held.
  size_t memory_bytes() const;

 private:
  dtNavMesh* mesh_ = nullptr;
  NavAgentSettings agent_;
};

}  // namespace eng
