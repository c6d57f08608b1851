/*
 * Turns triangles with area numbers into a tiled Detour navigation mesh, using Recast for the
 * voxel work. The Add functions fill the input. NavMeshBuilder::Bake checks it, cuts the x-z plane
 * into square tiles, lists for each tile the triangles that may touch it, and lets threads bake
 * tiles independently through one shared TileBaker. Each tile yields a block of bytes, empty when
 * it has no mesh, and NavMeshData::Init receives the blocks once the threads have been joined.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"

namespace eng {
namespace {

constexpr int kNotWalkable = 1;

// Recast area ids: 0 is unwalkable, so area i is stored as i + 1.
unsigned char RecastArea(int area) {
  // Area 1 and out-of-range areas become unwalkable; area 0 is stored as 1 and area 31 as 32.
  // CreateTile undoes the shift.
  if (area == kNotWalkable || area < 0 || area >= NavMesh::kAreaCount) return RC_NULL_AREA;
  return static_cast<unsigned char>(area + 1);
}

struct TileJob {
  int tx = 0;
  int ty = 0;
  std::vector<int> tris;
};

// Keeps references to the input and settings, so both must outlive it. Bake is const and works on
// its own copy of the config, which lets several threads share one baker.
class TileBaker {
 public:
  TileBaker(const NavBakeInput& in, const NavBakeSettings& s, const float* bmin, const float* bmax)
      : in_(in), s_(s) {
    std::copy(bmin, bmin + 3, bmin_);
    std::copy(bmax, bmax + 3, bmax_);
    verts_.reserve(in.vertices.size() * 3);
    for (const Vector3& v : in.vertices) verts_.insert(verts_.end(), {v.x, v.y, v.z});
    cfg_.cs = s.cell_size;
    cfg_.ch = s.cell_height;
    cfg_.walkableSlopeAngle = s.agent.max_slope;
    // Rounding goes against the agent: height and radius up, climb down. With cells of 0.25, a
    // height of 1.9 becomes 8 cells, a step of 0.4 becomes 1, and a radius of 0.6 becomes 3.
    cfg_.walkableHeight = static_cast<int>(std::ceil(s.agent.height / cfg_.ch));
    cfg_.walkableClimb = static_cast<int>(std::floor(s.agent.step_height / cfg_.ch));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s.agent.radius / cfg_.cs));
    cfg_.maxEdgeLen = static_cast<int>(12 / cfg_.cs);
    cfg_.maxSimplificationError = 1.3f;
    // World area becomes a cell count: 2 square units with cells of 0.25 are 2 / 0.0625 = 32
    // cells.
    cfg_.minRegionArea = static_cast<int>(s.min_region_area / (cfg_.cs * cfg_.cs));
    cfg_.mergeRegionArea = 400;
    // Detour accepts no more than 6 vertices per polygon.
    cfg_.maxVertsPerPoly = 6;
    cfg_.tileSize = s.tile_cells;
    // The border lets erosion and region building see geometry beyond the tile edge, so
    // neighbouring tiles meet there. With a radius of 2 cells it is 5, and a tile of 64 cells is
    // rasterized as 74 by 74.
    cfg_.borderSize = cfg_.walkableRadius + 3;
    cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.height = cfg_.width;
    cfg_.detailSampleDist = cfg_.cs * 6;
    cfg_.detailSampleMaxError = cfg_.ch;
  }

  std::vector<uint8_t> Bake(const TileJob& job) const {
    rcContext ctx(false);
    rcConfig cfg = cfg_;
    const float tile_world = cfg.tileSize * cfg.cs;
    // The box is the tile plus its border on the x and z sides. Cells of 0.25 and 64 per tile give
    // 16 units, so with a border of 5 cells tile 1 runs from 14.75 to 33.25 past the origin.
    // Height covers the whole input.
    cfg.bmin[0] = bmin_[0] + job.tx * tile_world - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = bmin_[1];
    cfg.bmin[2] = bmin_[2] + job.ty * tile_world - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = bmin_[0] + (job.tx + 1) * tile_world + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = bmax_[1];
    cfg.bmax[2] = bmin_[2] + (job.ty + 1) * tile_world + cfg.borderSize * cfg.cs;

    Holder<rcHeightfield, rcFreeHeightField> hf(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
      return {};
    }
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(job.tris.size() * 3);
    for (int t : job.tris) {
      tris.insert(tris.end(), in_.triangles.begin() + 3 * t, in_.triangles.begin() + 3 * t + 3);
      // A triangle without an entry in areas counts as area 0.
      areas.push_back(RecastArea(static_cast<size_t>(t) < in_.areas.size() ? in_.areas[t] : 0));
    }
    const int ntris = static_cast<int>(areas.size());
    // Steep triangles lose their area here, before rasterizing copies the areas into the spans.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts_.data(),
                               static_cast<int>(in_.vertices.size()), tris.data(), ntris,
                               areas.data());
    if (!rcRasterizeTriangles(&ctx, verts_.data(), static_cast<int>(in_.vertices.size()),
                              tris.data(), areas.data(), ntris, *hf, cfg.walkableClimb)) {
      return {};
    }
    // The first filter can make low obstacles walkable again, while the other two only remove
    // spans. They run after it so that ledges and low ceilings have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Holder<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
      return {};
    }
    // Marked after erosion, so volumes are not widened by the agent radius, and before regions are
    // built, because regions do not cross area borders.
    MarkVolumes(&ctx, cfg, *chf);
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
      return {};
    }
    Holder<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    Holder<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    Holder<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        cset->nconts == 0 || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh)) {
      return {};
    }
    return CreateTile(job, cfg, *pmesh, *dmesh);
  }

 private:
  // Frees a Recast object on leaving the scope, which covers the early returns in Bake.
  template <class T, void (*Free)(T*)>
  struct Holder {
    explicit Holder(T* p) : ptr(p) {}
    ~Holder() { Free(ptr); }
    T& operator*() const { return *ptr; }
    T* operator->() const { return ptr; }
    T* ptr;
  };

  void MarkVolumes(rcContext* ctx, const rcConfig& cfg, rcCompactHeightfield& chf) const {
    for (const NavBakeInput::Volume& v : in_.volumes) {
      const Vector3 lo = v.bounds.min();
      const Vector3 hi = v.bounds.max();
      // Height is not compared, since a tile spans the full height of the input.
      if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) {
        continue;
      }
      const float bmin[3] = {lo.x, lo.y, lo.z};
      const float bmax[3] = {hi.x, hi.y, hi.z};
      // Recast leaves cells that are already unwalkable alone, so a volume cannot open blocked
      // ground. Among overlapping volumes the later one wins, except where an earlier one has
      // blocked the cells.
      rcMarkBoxArea(ctx, bmin, bmax, RecastArea(v.area), chf);
    }
  }

  std::vector<uint8_t> CreateTile(const TileJob& job, const rcConfig& cfg, rcPolyMesh& pmesh,
                                  const rcPolyMeshDetail& dmesh) const {
    // Detour indexes vertices with 16 bits and refuses 0xffff or more. An empty result means no
    // tile here.
    if (pmesh.npolys == 0 || pmesh.nverts >= 0xffff) return {};
    for (int i = 0; i < pmesh.npolys; ++i) {
      const int area = pmesh.areas[i] - 1;  // back to the engine's area index
      pmesh.areas[i] = static_cast<unsigned char>(area);
      pmesh.flags[i] = static_cast<unsigned short>(1u << area);
    }
    dtNavMeshCreateParams p{};
    // These pointers are borrowed from pmesh and dmesh, which must live until dtCreateNavMeshData
    // has packed them into its own buffer.
    p.verts = pmesh.verts;
    p.vertCount = pmesh.nverts;
    p.polys = pmesh.polys;
    p.polyAreas = pmesh.areas;
    p.polyFlags = pmesh.flags;
    p.polyCount = pmesh.npolys;
    p.nvp = pmesh.nvp;
    p.detailMeshes = dmesh.meshes;
    p.detailVerts = dmesh.verts;
    p.detailVertsCount = dmesh.nverts;
    p.detailTris = dmesh.tris;
    p.detailTriCount = dmesh.ntris;
    p.walkableHeight = s_.agent.height;
    p.walkableRadius = s_.agent.radius;
    p.walkableClimb = s_.agent.step_height;
    p.tileX = job.tx;
    p.tileY = job.ty;
    rcVcopy(p.bmin, pmesh.bmin);
    rcVcopy(p.bmax, pmesh.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    std::vector<uint8_t> out(data, data + size);
    // The buffer comes from Detour's allocator, so dtFree has to release it once the bytes are
    // copied.
    dtFree(data);
    return out;
  }

  const NavBakeInput& in_;
  const NavBakeSettings& s_;
  float bmin_[3];
  float bmax_[3];
  std::vector<float> verts_;
  rcConfig cfg_{};
};

// Bad indices would read past the vertex array, and non-finite coordinates would spoil the bounds
// from which tile counts are computed.
bool ValidInput(const NavBakeInput& in) {
  if (in.triangles.empty() || in.triangles.size() % 3 != 0) return false;
  const int n = static_cast<int>(in.vertices.size());
  for (int i : in.triangles) {
    if (i < 0 || i >= n) return false;
  }
  for (const Vector3& v : in.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  }
  return true;
}

bool ValidSettings(const NavBakeSettings& s) {
  // Each test is written so that NaN fails it. The lower limits also keep the later divisions by
  // cell size away from zero.
  return s.cell_size >= 0.05f && s.cell_height >= 0.02f && s.tile_cells >= 16 &&
         s.tile_cells <= 1024 && s.agent.radius >= 0 && s.agent.height > 0 &&
         s.agent.step_height >= 0 && s.agent.max_slope >= 0 && s.agent.max_slope < 90;
}

}  // namespace

void NavBakeInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
  // Vertices are not shared between triangles: with 3 already stored, the new indices are 3, 4 and
  // 5. One area entry goes with each triangle, which keeps the arrays in step.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
  areas.push_back(area);
}

void NavBakeInput::AddBox(const NavBox& box) {
  const Vector3 h = box.size * 0.5f;
  Vector3 corner[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the sides: corner 5 (binary 101) lies at +x, -y, +z.
    const Vector3 local(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    corner[i] = box.transform.MultiplyPoint(box.center + local);
  }
  // Corners run around the edge of each face, so entries 0 and 2 are opposite and their midpoint
  // is the face centre. The direction of travel does not matter, as the test below swaps corners
  // where needed, even for a mirrored transform.
  static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                   {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const Vector3 middle = box.transform.MultiplyPoint(box.center);
  Bounds world(corner[0], Vector3::Zero());
  for (const Vector3& c : corner) world.Encapsulate(c);
  for (const auto& f : kFaces) {
    const Vector3 face_mid = (corner[f[0]] + corner[f[2]]) * 0.5f;
    for (int t = 0; t < 2; ++t) {
      Vector3 a = corner[f[0]], b = corner[f[1 + t]], c = corner[f[2 + t]];
      // Recast reads a triangle as facing along (b - a) x (c - a); make it face out.
      if (Vector3::Dot(Vector3::Cross(b - a, c - a), face_mid - middle) < 0) std::swap(b, c);
      AddTriangle(a, b, c, box.area);
    }
  }
  // Other areas than 0 also mark a volume, which affects all walkable ground inside it and not
  // just the box's own faces. It is aligned to the axes, so for a rotated box it covers more than
  // the box itself.
  if (box.area != 0) {
    world.Expand(Vector3(0, 0.4f, 0));
    volumes.push_back({world, box.area});
  }
}

void NavBakeInput::AddBounds(const Bounds& bounds, int area) {
  NavBox box;
  box.center = bounds.center;
  box.size = bounds.size();
  box.area = area;
  AddBox(box);
}

void NavBakeInput::AddGround(const Bounds& b, int area) {
  const Vector3 lo = b.min();
  const Vector3 hi = b.max();
  // The ground is a flat sheet at the centre height; the vertical size of the bounds is ignored.
  const float y = b.center.y;
  const Vector3 p0(lo.x, y, lo.z), p1(hi.x, y, lo.z), p2(hi.x, y, hi.z), p3(lo.x, y, hi.z);
  // This corner order makes (b - a) x (c - a) point up. Reversed, Recast would see a face turned
  // downward and treat it as unwalkable.
  AddTriangle(p0, p2, p1, area);
  AddTriangle(p0, p3, p2, area);
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Bake(const NavBakeInput& input,
                                                  const NavBakeSettings& settings, Stats* stats) {
  const auto start = std::chrono::steady_clock::now();
  if (!ValidInput(input) || !ValidSettings(settings)) {
    Log::Warn("nav: bake input or settings malformed");
    return nullptr;
  }
  float bmin[3], bmax[3];
  std::vector<float> flat;
  flat.reserve(input.vertices.size() * 3);
  for (const Vector3& v : input.vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
  rcCalcBounds(flat.data(), static_cast<int>(input.vertices.size()), bmin, bmax);
  const float tile_world = settings.tile_cells * settings.cell_size;
  // A width of 40 with tiles of 16 gives 2.5, so 3 tiles. At least one is kept for input with no
  // extent along an axis, such as a wall.
  const int tw = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tile_world)));
  const int th = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tile_world)));
  // Multiplied in 64 bits so the product cannot overflow before the check.
  if (static_cast<int64_t>(tw) * th > (1 << 16)) {
    Log::Warn("nav: bake area too large for the tile size");
    return nullptr;
  }
  std::vector<TileJob> jobs(static_cast<size_t>(tw) * th);
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) jobs[y * tw + x] = {x, y, {}};
  }
  // Must equal borderSize * cs in TileBaker; a smaller value would leave triangles out of the
  // border of neighbouring tiles.
  const float border =
      (std::ceil(settings.agent.radius / settings.cell_size) + 3) * settings.cell_size;
  const int ntris = static_cast<int>(input.triangles.size() / 3);
  for (int t = 0; t < ntris; ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const Vector3& v = input.vertices[input.triangles[3 * t + k]];
      lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
      lo[1] = std::min(lo[1], v.z), hi[1] = std::max(hi[1], v.z);
    }
    // With tiles of 16 and a border of 1.25, a triangle from x = 17 to 18 past the origin gives
    // 15.75 / 16 = 0 and 19.25 / 16 = 1, so tile 0 gets it too. Clamping handles the outer edges.
    const int x0 = std::clamp(static_cast<int>((lo[0] - border - bmin[0]) / tile_world), 0, tw - 1);
    const int x1 = std::clamp(static_cast<int>((hi[0] + border - bmin[0]) / tile_world), 0, tw - 1);
    const int y0 = std::clamp(static_cast<int>((lo[1] - border - bmin[2]) / tile_world), 0, th - 1);
    const int y1 = std::clamp(static_cast<int>((hi[1] + border - bmin[2]) / tile_world), 0, th - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) jobs[y * tw + x].tris.push_back(t);
    }
  }
  TileBaker baker(input, settings, bmin, bmax);
  std::vector<std::vector<uint8_t>> tiles(jobs.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each index to one thread, so tiles[i] has a single writer and needs
    // no lock. Both vectors keep their size while the threads run.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i].tris.empty()) tiles[i] = baker.Bake(jobs[i]);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t threads =
      std::min<size_t>(jobs.size(), settings.threads > 0 ? settings.threads : cores);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  // Joined before tiles is read, and before the locals that the lambda captures by reference go
  // away.
  for (std::thread& t : pool) t.join();

  auto data = std::make_unique<NavMeshData>();
  if (!data->Init(bmin, tile_world, tw * th, std::move(tiles), settings.agent)) {
    Log::Warn("nav: Detour refused the baked mesh");
    return nullptr;
  }
  // Filled only on success; the time runs from before validation until after Init.
  if (stats) {
    stats->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats->tiles = data->tile_count();
    stats->polygons = data->polygon_count();
    stats->bytes = data->memory_bytes();
  }
  return data;
}

}  // namespace eng
