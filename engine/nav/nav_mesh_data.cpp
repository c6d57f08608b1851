/*
 * Wraps a Detour mesh and turns it into bytes and back. Init creates the mesh and hands it private
 * copies of baked tiles; Save writes a header, the agent settings and then each occupied tile as a
 * size and Detour's raw block. Load reads the same order, calls Init without tiles to size the
 * mesh, then adds the tiles itself after CheckCounts and CheckIndices have passed them. Numbers
 * and tiles are stored in the machine's own byte order and layout, so a change to the field order
 * must be made in Save and Load together and needs a new kVersion.
 */
#include "engine/nav/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr uint32_t kMagic = 0x56414E56;  // "VNAV"
constexpr uint32_t kVersion = 1;
constexpr int kMaxTiles = 1 << 16;
constexpr int kMaxTileBytes = 16 << 20;

class Writer {
 public:
  void U32(uint32_t v) { Raw(&v, 4); }
  void F32(float v) { Raw(&v, 4); }
  void Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
  bool U32(uint32_t* v) { return Raw(v, 4); }
  // Also fails on NaN and infinity, so no such value from a file reaches the mesh parameters or
  // agent settings.
  bool F32(float* v) { return Raw(v, 4) && std::isfinite(*v); }
  bool Raw(void* p, size_t n) {
    // pos_ never exceeds the size, so this subtraction cannot wrap, whereas pos_ + n could for a
    // huge n. A failed read leaves the position where it was.
    if (n > bytes_.size() - pos_) return false;
    std::memcpy(p, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Rounds up to a multiple of four, as Detour pads each section of a tile: 5 gives 8, and 8 stays
// 8.
int64_t Align4(int64_t n) {
  return (n + 3) & ~int64_t{3};
}

// Accepts a tile only when its counts add up to exactly its byte size. CheckIndices finds the
// sections from these counts, so it may run only after this has returned true.
bool CheckCounts(const dtMeshHeader& h, int size, int max_polys) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  // The cap also keeps the 64-bit products below far from overflowing.
  for (int c : counts) {
    if (c < 0 || c > (1 << 20)) return false;
  }
  // Polygons store vertex indices in 16 bits, and CheckIndices reads one detail record per
  // polygon, so these counts must agree. Off-mesh connections must be absent because the size sum
  // below has no section for them.
  if (h.polyCount > max_polys || h.vertCount > 0xffff || h.offMeshConCount != 0 ||
      h.detailMeshCount != h.polyCount) {
    return false;
  }
  // Sections in Detour's order: header, vertices, polygons, links, detail meshes, detail vertices,
  // detail triangles, bounding volume nodes.
  const int64_t total = Align4(sizeof(dtMeshHeader)) + Align4(12LL * h.vertCount) +
                        Align4(int64_t{sizeof(dtPoly)} * h.polyCount) +
                        Align4(int64_t{sizeof(dtLink)} * h.maxLinkCount) +
                        Align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) +
                        Align4(12LL * h.detailVertCount) + Align4(4LL * h.detailTriCount) +
                        Align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
  return total == size;
}

// Every index inside the tile stays inside its arrays.
bool CheckIndices(const uint8_t* data, const dtMeshHeader& h) {
  const uint8_t* p = data + Align4(sizeof(dtMeshHeader)) + Align4(12LL * h.vertCount);
  const auto* polys = reinterpret_cast<const dtPoly*>(p);
  p += Align4(int64_t{sizeof(dtPoly)} * h.polyCount) +
       Align4(int64_t{sizeof(dtLink)} * h.maxLinkCount);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(p);
  p += Align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) + Align4(12LL * h.detailVertCount);
  const uint8_t* tris = p;
  p += Align4(4LL * h.detailTriCount);
  const auto* nodes = reinterpret_cast<const dtBVNode*>(p);
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
        poly.getType() != DT_POLYTYPE_GROUND) {
      return false;
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return false;
      const unsigned nei = poly.neis[j];
      // Neighbours are stored as index plus one, with 0 for a border edge and DT_EXT_LINK for an
      // edge leading to another tile. With 10 polygons, 10 is accepted (index 9) and 11 is
      // refused.
      if (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= static_cast<unsigned>(h.polyCount)) {
        return false;
      }
    }
    const dtPolyDetail& d = details[i];
    // Bases are 32-bit unsigned values from the file; adding in 64 bits keeps a huge base from
    // wrapping to a small sum.
    if (int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
        int64_t{d.triBase} + d.triCount > h.detailTriCount) {
      return false;
    }
    for (int t = 0; t < d.triCount; ++t) {
      const uint8_t* tri = tris + 4 * (static_cast<size_t>(d.triBase) + t);
      for (int k = 0; k < 3; ++k) {
        // Corner numbers below vertCount mean the polygon's own vertices and the rest its detail
        // vertices. Four of the first and two of the second allow 0 to 5.
        if (tri[k] >= poly.vertCount + d.vertCount) return false;
      }
    }
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const int idx = nodes[i].i;
    // A leaf holds a polygon index; a negative value is an escape offset that skips a subtree.
    // Node 3 with -4 jumps to node 7, so at least 7 nodes are needed; landing exactly on the count
    // ends the walk.
    if (idx >= h.polyCount || (idx < 0 && int64_t{i} - idx > h.bvNodeCount)) return false;
  }
  return true;
}

}  // namespace

NavMeshData::NavMeshData() = default;

NavMeshData::~NavMeshData() {
  dtFreeNavMesh(mesh_);
}

// Replaces any earlier mesh. False comes only from refused parameters; a refused tile is logged
// and skipped, and empty tiles are passed over.
bool NavMeshData::Init(const float origin[3], float tile_size, int tile_count_hint,
                       std::vector<std::vector<uint8_t>> tiles, const NavAgentSettings& agent) {
  dtFreeNavMesh(mesh_);
  mesh_ = dtAllocNavMesh();
  agent_ = agent;
  dtNavMeshParams params{};
  dtVcopy(params.orig, origin);
  params.tileWidth = tile_size;
  params.tileHeight = tile_size;
  const int max_tiles = std::max(1, std::min(kMaxTiles, tile_count_hint));
  // Tile and polygon bits share 22 bits of a 32-bit polygon reference, leaving 10 for Detour's
  // salt. A hint of 100 rounds up to 128 tiles, or 7 bits, which leaves 15 bits, or 32768 polygons
  // per tile. More tiles therefore mean fewer polygons in each.
  const int tile_bits = std::min(static_cast<int>(dtIlog2(dtNextPow2(max_tiles))), 14);
  params.maxTiles = 1 << tile_bits;
  params.maxPolys = 1 << (22 - tile_bits);
  if (dtStatusFailed(mesh_->init(&params))) return false;
  for (const std::vector<uint8_t>& tile : tiles) {
    if (tile.empty()) continue;
    // DT_TILE_FREE_DATA makes Detour release the block with dtFree, so it must come from dtAlloc
    // and not from the vector.
    auto* copy = static_cast<uint8_t*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    std::memcpy(copy, tile.data(), tile.size());
    if (dtStatusFailed(
            mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      Log::Warn("nav: a baked tile was refused");
      // The mesh owns the block only once addTile succeeds.
      dtFree(copy);
    }
  }
  return true;
}

int NavMeshData::tile_count() const {
  if (!mesh_) return 0;
  int n = 0;
  // The const pointer is needed: Detour's getTile is public only in its const form.
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    if (m->getTile(i)->header) ++n;
  }
  return n;
}

int NavMeshData::polygon_count() const {
  if (!mesh_) return 0;
  int n = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    if (const dtMeshTile* t = m->getTile(i); t->header) n += t->header->polyCount;
  }
  return n;
}

size_t NavMeshData::memory_bytes() const {
  if (!mesh_) return 0;
  size_t n = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    if (const dtMeshTile* t = m->getTile(i); t->header) n += t->dataSize;
  }
  return n;
}

std::vector<uint8_t> NavMeshData::Save() const {
  Writer w;
  w.U32(kMagic);
  w.U32(kVersion);
  const dtNavMeshParams* p = mesh_->getParams();
  for (float f : p->orig) w.F32(f);
  w.F32(p->tileWidth);
  // The polygon limit is not stored, since Init derives it from maxTiles. That is already a power
  // of two, so Load arrives at the same split of bits.
  w.U32(static_cast<uint32_t>(p->maxTiles));
  w.F32(agent_.radius);
  w.F32(agent_.height);
  w.F32(agent_.step_height);
  w.F32(agent_.max_slope);
  // tile_count uses the same header test as the loop below, so the count matches the records
  // written.
  w.U32(static_cast<uint32_t>(tile_count()));
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t->header) continue;
    w.U32(static_cast<uint32_t>(t->dataSize));
    w.Raw(t->data, static_cast<size_t>(t->dataSize));
  }
  return std::move(w.out);
}

// Any failure returns null, and the partly filled mesh is freed with `data`.
std::unique_ptr<NavMeshData> NavMeshData::Load(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [error](const char* what) {
    if (error) *error = what;
    return nullptr;
  };
  Reader r(bytes);
  uint32_t magic = 0, version = 0, max_tiles = 0, count = 0;
  float origin[3];
  float tile_size = 0;
  NavAgentSettings agent;
  if (!r.U32(&magic) || magic != kMagic || !r.U32(&version) || version != kVersion) {
    return fail("not a navmesh file of version 1");
  }
  if (!r.F32(&origin[0]) || !r.F32(&origin[1]) || !r.F32(&origin[2]) || !r.F32(&tile_size) ||
      !r.U32(&max_tiles) || !r.F32(&agent.radius) || !r.F32(&agent.height) ||
      !r.F32(&agent.step_height) || !r.F32(&agent.max_slope) || !r.U32(&count)) {
    return fail("navmesh header truncated");
  }
  if (tile_size <= 0 || max_tiles == 0 || max_tiles > kMaxTiles || count > max_tiles) {
    return fail("navmesh header values out of range");
  }
  auto data = std::make_unique<NavMeshData>();
  if (!data->Init(origin, tile_size, static_cast<int>(max_tiles), {}, agent)) {
    return fail("navmesh parameters refused");
  }
  const int max_polys = data->mesh_->getParams()->maxPolys;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    // Checked before allocating: the size fits an int, the bytes are there, so the Raw call below
    // cannot fail, and there is room for the header that CheckCounts reads.
    if (!r.U32(&size) || size > kMaxTileBytes || size > r.left() || size < sizeof(dtMeshHeader)) {
      return fail("navmesh tile size out of range");
    }
    auto* tile = static_cast<uint8_t*>(dtAlloc(size, DT_ALLOC_PERM));
    r.Raw(tile, size);
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile);
    if (!CheckCounts(*header, static_cast<int>(size), max_polys) || !CheckIndices(tile, *header) ||
        dtStatusFailed(
            data->mesh_->addTile(tile, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      // Still owned here, because a tile that failed a check never reached the mesh and a refused
      // one was not taken over.
      dtFree(tile);
      return fail("navmesh tile malformed");
    }
  }
  return data;
}

}  // namespace eng
