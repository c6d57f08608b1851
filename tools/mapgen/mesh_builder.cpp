/*
 * Turns boxes, pitched roofs, cylinders and balls into vertices and indices appended to one
 * MeshData, then packs such a mesh into a binary glTF file. Each shape pushes its vertices first
 * and hands index triples to AddOrientedTriangle, which settles the winding from the normals, so
 * shape code need not care about corner order. Nothing is cleared between shapes, which is why
 * indices start from the vertex count found on entry. Shade keeps its default here and leaves as
 * the vertex colour, so baking has to come between building and WriteGlb.
 */
#include "tools/mapgen/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/math/mathf.h"

namespace mapgen {
namespace {

// Appends a triangle facing its normal (front faces wind clockwise seen from outside).
void AddOrientedTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position,
                pc = m.vertices[c].position;
  // The cross product of the edges points out of the front side. When it opposes the summed
  // normals, swapping two corners turns the triangle round. A triangle without area gives zero and
  // keeps its order.
  const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
  const Vector3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (Vector3::Dot(face, n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Grows the string to the next multiple of four, the alignment both chunks of a .glb need: 1001
// bytes become 1004, and 1004 stay as they are.
void Pad4(std::string& s, char fill) {
  while (s.size() % 4) s.push_back(fill);
}

// Copies the memory as it lies. glTF is little-endian, so the host has to be little-endian too.
void AppendBytes(std::string& out, const void* data, size_t size) {
  out.append(static_cast<const char*>(data), size);
}

}  // namespace

// The quad is split along the diagonal from p[0] to p[2]. Its four vertices are not shared with
// neighbouring quads, so edges stay hard and each face keeps its own normal and texture corners.
void MeshData::AddQuad(const Vector3 (&p)[4], const Vector3& normal, const float (&uv)[8]) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({p[i], normal, uv[i * 2], uv[i * 2 + 1]});
  AddOrientedTriangle(*this, base, base + 1, base + 2);
  AddOrientedTriangle(*this, base, base + 2, base + 3);
}

// A null `top` gives the top the look of the sides.
void MeshData::AddBox(const Box& box, const Look& side, const Look* top) {
  AddBoxSides(box, side);
  AddBoxTop(box, top ? *top : side);
}

void MeshData::AddBoxSides(const Box& box, const Look& side) {
  const Vector3 h = box.size * 0.5f;
  auto world = [&](float x, float y, float z) { return box.center + RotateY({x, y, z}, box.yaw); };
  // Four sides: each spans a horizontal edge of length `len` and the full height.
  struct Side {
    Vector3 a, b, n;
    float len;
  };
  const Side sides[4] = {
      {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {0, 0, -1}, box.size.x},
      {{h.x, 0, -h.z}, {h.x, 0, h.z}, {1, 0, 0}, box.size.z},
      {{h.x, 0, h.z}, {-h.x, 0, h.z}, {0, 0, 1}, box.size.x},
      {{-h.x, 0, h.z}, {-h.x, 0, -h.z}, {-1, 0, 0}, box.size.z},
  };
  constexpr float kFootRow = 1.2f;
  // Heights of the row edges from the box centre. A box 3 m high gets edges at -1.5, -0.3 and 1.5;
  // one of 2.4 m or less stays a single row, so the upper row is never shorter than the foot row.
  std::vector<float> rows = {-h.y};
  if (box.size.y > kFootRow * 2) rows.push_back(-h.y + kFootRow);
  rows.push_back(h.y);
  for (const Side& s : sides) {
    const float u_len = s.len / side.tile_u;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
      const float y0 = rows[r], y1 = rows[r + 1];
      // Measured from the bottom of the box, so the texture runs on unbroken across the row edge:
      // with tile_v 3, a 3 m side has v at 0, 0.4 and 1.
      const float v0 = (y0 + h.y) / side.tile_v, v1 = (y1 + h.y) / side.tile_v;
      const Vector3 p[4] = {world(s.a.x, y0, s.a.z), world(s.b.x, y0, s.b.z),
                            world(s.b.x, y1, s.b.z), world(s.a.x, y1, s.a.z)};
      const float uv[8] = {0, v0, u_len, v0, u_len, v1, 0, v1};
      AddQuad(p, RotateY(s.n, box.yaw), uv);
    }
  }
}

void MeshData::AddBoxTop(const Box& box, const Look& t) {
  const Vector3 h = box.size * 0.5f;
  auto world = [&](float x, float z) { return box.center + RotateY({x, h.y, z}, box.yaw); };
  // Cells coarse enough to keep the city's triangle count near its boxes'.
  constexpr float kCell = 8.0f;
  constexpr int kMaxCells = 16;
  // Truncation rounds the count down: 20 m gives two cells of 10 m, and anything under 16 m gives
  // one. Past the cap the cells grow instead, to 12.5 m on a 200 m box.
  const int nx = std::clamp(static_cast<int>(box.size.x / kCell), 1, kMaxCells);
  const int nz = std::clamp(static_cast<int>(box.size.z / kCell), 1, kMaxCells);
  // Texture coordinates at a point of the top, local x and z from the -x, -z corner.
  auto uv_at = [&](float lx, float lz, float* u, float* v) {
    if (box.uv_along_z) {
      // The texture turned a quarter for roads that run along z.
      *u = lx / t.tile_v;
      *v = lz / t.tile_u;
    } else {
      *u = lx / t.tile_u;
      *v = lz / t.tile_v;
    }
  };
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int iz = 0; iz <= nz; ++iz) {
    for (int ix = 0; ix <= nx; ++ix) {
      const float lx = box.size.x * ix / nx, lz = box.size.z * iz / nz;
      // Neighbouring cells share these vertices, which works because the whole top has one normal
      // and continuous texture coordinates.
      MeshVertex v{world(lx - h.x, lz - h.z), {0, 1, 0}};
      uv_at(lx, lz, &v.u, &v.v);
      vertices.push_back(v);
    }
  }
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      // A row holds nx + 1 vertices, one more than its cells. With nx 2 and base 0, the cell at ix
      // 1, iz 1 has corners 4, 5, 7 and 8.
      const uint32_t a = base + iz * (nx + 1) + ix, b = a + 1, c = a + nx + 1, d = c + 1;
      AddOrientedTriangle(*this, a, b, d);
      AddOrientedTriangle(*this, a, d, c);
    }
  }
}

// One quad however large the box, so occlusion here is known only at the four corners.
void MeshData::AddBoxBottom(const Box& box, const Look& look) {
  const Vector3 h = box.size * 0.5f;
  auto world = [&](float x, float z) { return box.center + RotateY({x, -h.y, z}, box.yaw); };
  const Vector3 p[4] = {world(-h.x, -h.z), world(h.x, -h.z), world(h.x, h.z), world(-h.x, h.z)};
  const float u = box.size.x / look.tile_u, v = box.size.z / look.tile_v;
  const float uv[8] = {0, 0, u, 0, u, v, 0, v};
  AddQuad(p, {0, -1, 0}, uv);
}

// The centre lies at the height of the eaves: y runs from 0 there to size.y at the ridge, which
// follows local z. A roof 8 m wide and 3 m high has h.x 4 and a slope length of 5.
void MeshData::AddGableSlopes(const Gable& g, const Look& look) {
  const Vector3 h = g.size * 0.5f;
  auto world = [&](float x, float y, float z) { return g.center + RotateY({x, y, z}, g.yaw); };
  const float slope = std::hypot(h.x, g.size.y);
  for (float side : {-1.f, 1.f}) {
    // At a right angle to the slope, whose direction is (-side * h.x, size.y), since the two
    // products cancel. The 8 by 3 m roof gets (0.6, 0.8, 0) on its +x side before the yaw.
    const Vector3 n = RotateY(Vector3(side * g.size.y, h.x, 0).Normalized(), g.yaw);
    const Vector3 p[4] = {world(side * h.x, 0, -h.z), world(side * h.x, 0, h.z),
                          world(0, g.size.y, h.z), world(0, g.size.y, -h.z)};
    const float u = g.size.z / look.tile_u, v = slope / look.tile_v;
    const float uv[8] = {0, 0, u, 0, u, v, 0, v};
    AddQuad(p, n, uv);
  }
}

void MeshData::AddGableEnds(const Gable& g, const Look& ends) {
  const Vector3 h = g.size * 0.5f;
  auto world = [&](float x, float y, float z) { return g.center + RotateY({x, y, z}, g.yaw); };
  // On a roof shorter than 0.6 m both ends land in the middle plane, because the inset stops at
  // zero instead of letting them cross.
  for (float side : {-1.f, 1.f}) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const Vector3 n = RotateY({0, 0, side}, g.yaw);
    // Set a little inside the slopes' ends, so that the eaves overhang them.
    const float z = side * std::max(h.z - 0.3f, 0.0f), x = h.x;
    vertices.push_back({world(-x, 0, z), n, 0, 0});
    vertices.push_back({world(x, 0, z), n, 2 * x / ends.tile_u, 0});
    // The peak stands over the middle of the base, so its u is half that of the far corner and the
    // texture is not skewed.
    vertices.push_back({world(0, g.size.y, z), n, x / ends.tile_u, g.size.y / ends.tile_v});
    AddOrientedTriangle(*this, base, base + 1, base + 2);
  }
}

// An upright tube with a top cap and no bottom; x and z sizes may differ. `segments` is a divisor,
// so it has to be above zero, and three is the least that encloses a volume.
void MeshData::AddCylinder(const Vector3& center, const Vector3& size, const Look& look,
                           int segments) {
  const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // One column more than there are segments: the last lies on the first but carries the full u.
  // With a shared column the last segment would squeeze the texture backwards to 0.
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2 * eng::Mathf::kPi * s / segments;
    const float cx = std::cos(phi), cz = std::sin(phi);
    const float u = static_cast<float>(s) / segments * (size.x * 3.14f / look.tile_u);
    const Vector3 n{cx, 0, cz};
    vertices.push_back({center + Vector3(cx * rx, -hy, cz * rz), n, u, 0});
    vertices.push_back({center + Vector3(cx * rx, hy, cz * rz), n, u, size.y / look.tile_v});
  }
  for (int s = 0; s < segments; ++s) {
    // Each column is stored bottom then top, so a segment uses its own pair and the next: with
    // base 0, segment 1 has 2, 3, 4 and 5.
    const uint32_t a = base + s * 2, b = a + 1, c = a + 2, d = a + 3;
    AddOrientedTriangle(*this, a, b, d);
    AddOrientedTriangle(*this, a, d, c);
  }
  // The cap needs its own rim vertices, since the wall's normals point sideways. Its texture
  // coordinates form a circle of radius 0.5 about the middle, so one repeat covers the cap at any
  // size.
  const uint32_t cap = static_cast<uint32_t>(vertices.size());
  vertices.push_back({center + Vector3(0, hy, 0), {0, 1, 0}, 0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2 * eng::Mathf::kPi * s / segments;
    vertices.push_back({center + Vector3(std::cos(phi) * rx, hy, std::sin(phi) * rz),
                        {0, 1, 0},
                        0.5f + 0.5f * std::cos(phi),
                        0.5f + 0.5f * std::sin(phi)});
  }
  for (int s = 0; s < segments; ++s) AddOrientedTriangle(*this, cap, cap + 1 + s, cap + 2 + s);
}

void MeshData::AddBall(const Vector3& center, const Vector3& size, const Look& look) {
  constexpr int kSegments = 8, kRings = 5;
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int r = 0; r <= kRings; ++r) {
    const float theta = eng::Mathf::kPi * r / kRings;
    const float y = std::cos(theta), ring = std::sin(theta);
    for (int s = 0; s <= kSegments; ++s) {
      const float phi = 2 * eng::Mathf::kPi * s / kSegments;
      // A point of the unit sphere, used as the normal and, scaled by half the size, as the
      // position.
      const Vector3 n{std::cos(phi) * ring, y, std::sin(phi) * ring};
      vertices.push_back({center + Vector3(n.x * size.x, n.y * size.y, n.z * size.z) * 0.5f, n,
                          static_cast<float>(s) / kSegments * 2,
                          static_cast<float>(r) / kRings * 2});
    }
  }
  const uint32_t stride = kSegments + 1;
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      // At the poles a whole row shrinks to a point, so one triangle of each cell there has next
      // to no area; in return the indexing stays the same for all rings.
      const uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      AddOrientedTriangle(*this, a, b, d);
      AddOrientedTriangle(*this, a, d, c);
    }
  }
}

// Lays the data out in blocks: positions, normals, texture coordinates, colours, indices. Each
// offset is the size of `bin` when its block starts; four vertices and six indices give 0, 48, 96,
// 128 and 144, with 168 bytes in all. `error` must not be null, as it is written through when the
// file cannot be opened.
bool WriteGlb(const MeshData& mesh, const std::string& path, std::string* error) {
  const size_t n = mesh.vertices.size();
  std::string bin;
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const MeshVertex& v : mesh.vertices) {
    const float p[3] = {v.position.x, v.position.y, -v.position.z};
    for (int k = 0; k < 3; ++k) {
      // Bounds are taken from the mirrored values, because glTF wants the range of the positions
      // as stored.
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
    AppendBytes(bin, p, sizeof(p));
  }
  const size_t normal_offset = bin.size();
  for (const MeshVertex& v : mesh.vertices) {
    const float q[3] = {v.normal.x, v.normal.y, -v.normal.z};
    AppendBytes(bin, q, sizeof(q));
  }
  const size_t uv_offset = bin.size();
  for (const MeshVertex& v : mesh.vertices) {
    // glTF counts v from the top of the image, the mesh from the bottom.
    const float t[2] = {v.u, 1 - v.v};
    AppendBytes(bin, t, sizeof(t));
  }
  const size_t color_offset = bin.size();
  for (const MeshVertex& v : mesh.vertices) {
    // Adding 0.5 rounds to the nearest step: shade 0.45 is 114.75 and becomes 115. The clamp keeps
    // the cast within a byte.
    const uint8_t g = static_cast<uint8_t>(std::clamp(v.shade, 0.0f, 1.0f) * 255 + 0.5f);
    const uint8_t c[4] = {g, g, g, 255};
    AppendBytes(bin, c, sizeof(c));
  }
  const size_t index_offset = bin.size();
  AppendBytes(bin, mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
  Pad4(bin, '\0');

  using nlohmann::json;
  json doc;
  doc["asset"] = {{"version", "2.0"}, {"generator", "mapgen"}};
  doc["scene"] = 0;
  doc["scenes"] = json::array({{{"nodes", {0}}}});
  doc["nodes"] = json::array({{{"mesh", 0}}});
  // These numbers are places in the accessor list below, so reordering that list means changing
  // them here.
  doc["meshes"] = json::array(
      {{{"primitives",
         json::array({{{"attributes",
                        {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}, {"COLOR_0", 4}}},
                       {"indices", 3},
                       {"mode", 4}}})}}});
  doc["buffers"] = json::array({{{"byteLength", bin.size()}}});
  // Indices are view 3 and colours view 4, although the colours come first in the bytes.
  doc["bufferViews"] = json::array({
      {{"buffer", 0}, {"byteOffset", 0}, {"byteLength", normal_offset}, {"target", 34962}},
      {{"buffer", 0},
       {"byteOffset", normal_offset},
       {"byteLength", uv_offset - normal_offset},
       {"target", 34962}},
      {{"buffer", 0},
       {"byteOffset", uv_offset},
       {"byteLength", color_offset - uv_offset},
       {"target", 34962}},
      {{"buffer", 0},
       {"byteOffset", index_offset},
       {"byteLength", mesh.indices.size() * 4},
       {"target", 34963}},
      {{"buffer", 0},
       {"byteOffset", color_offset},
       {"byteLength", index_offset - color_offset},
       {"target", 34962}},
  });
  doc["accessors"] = json::array({
      {{"bufferView", 0},
       {"componentType", 5126},
       {"count", n},
       {"type", "VEC3"},
       {"min", {lo[0], lo[1], lo[2]}},
       {"max", {hi[0], hi[1], hi[2]}}},
      {{"bufferView", 1}, {"componentType", 5126}, {"count", n}, {"type", "VEC3"}},
      {{"bufferView", 2}, {"componentType", 5126}, {"count", n}, {"type", "VEC2"}},
      {{"bufferView", 3},
       {"componentType", 5125},
       {"count", mesh.indices.size()},
       {"type", "SCALAR"}},
      {{"bufferView", 4},
       {"componentType", 5121},
       {"normalized", true},
       {"count", n},
       {"type", "VEC4"}},
  });
  std::string text = doc.dump();
  // Spaces keep the chunk valid JSON. The padding has to come before the sizes below are taken.
  Pad4(text, ' ');
  // The file header, then an 8-byte header and the body for each chunk: 1000 bytes of text and 168
  // of data give 1196.
  const uint32_t total = static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size());
  // Without binary mode, Windows would expand newline bytes inside the data and break the sizes.
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  put32(0x46546C67);  // "glTF"
  put32(2);
  put32(total);
  put32(static_cast<uint32_t>(text.size()));
  put32(0x4E4F534A);  // "JSON"
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  put32(static_cast<uint32_t>(bin.size()));
  put32(0x004E4942);  // "BIN"
  out.write(bin.data(), static_cast<std::streamsize>(bin.size()));
  return static_cast<bool>(out);
}

}  // namespace mapgen
