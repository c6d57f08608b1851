// Procedural meshes. Front faces wind clockwise seen from outside, as the renderer expects.
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"

namespace eng {
namespace {

// The vectors u and v are half-extents, so the quad spans twice each of them around its centre.
// Indices are offset by the vertices already present, which lets Box append several quads to one
// mesh.
void AddQuad(Mesh& m, const Vector3& center, const Vector3& u, const Vector3& v,
             const Vector3& normal) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const Vector3 corners[4] = {center - u - v, center - u + v, center + u + v, center + u - v};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) m.vertices.push_back({corners[i], normal, uvs[i]});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Makes each triangle face the way its vertex normals point.
void OrientByNormals(Mesh& m) {
  // Writing the bound as i + 2 keeps an empty index list from underflowing the unsigned size.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    // A negative dot product means the triangle faces against its summed normals, and swapping two
    // indices reverses it. A triangle without area gives zero and stays as it is.
    if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0) {
      std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
  }
}

// One horizontal ring of a surface of revolution. AddRows joins each row to the next, so callers
// list them from top to bottom.
struct Row {
  float y;       // centre height of the ring
  float radius;  // ring radius
  float ny;      // normal: y part; the radial part is sqrt(1 - ny^2)
  float v;       // texture v
};

void AddRows(Mesh& m, const std::vector<Row>& rows, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const Row& row : rows) {
    // The max keeps a rounding error just below zero out of the square root, which would otherwise
    // give NaN.
    const float nr = std::sqrt(std::max(0.0f, 1 - row.ny * row.ny));
    // The loop includes s == segments, which repeats the first column's position with texture u =
    // 1. Sharing column 0 instead would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * Mathf::kPi * s / segments;
      const float cx = std::cos(phi), cz = std::sin(phi);
      m.vertices.push_back({{cx * row.radius, row.y, cz * row.radius},
                            Vector3(cx * nr, row.ny, cz * nr).Normalized(),
                            {static_cast<float>(s) / segments, row.v}});
    }
  }
  const uint32_t stride = segments + 1;
  for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // With 4 segments the stride is 5, so r = 1 and s = 2 give a = base + 7, b = base + 8, c =
      // base + 12 and d = base + 13.
      const uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  }
}

// Caps have vertices of their own because their normals point along y, while the side at the same
// rim has radial normals.
void AddCap(Mesh& m, float y, float radius, float ny, int segments) {
  const uint32_t center = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2 * Mathf::kPi * s / segments;
    const float cx = std::cos(phi), cz = std::sin(phi);
    m.vertices.push_back(
        {{cx * radius, y, cz * radius}, {0, ny, 0}, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f}});
  }
  for (int s = 0; s < segments; ++s) {
    // Ring vertices start at center + 1, so the last triangle ends at center + 1 + segments, the
    // repeated first point.
    m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
  }
}

// Shared last step of the builders. Triangles are turned before Apply, so Apply sees the final
// index order.
std::unique_ptr<Mesh> Finish(std::unique_ptr<Mesh> m, const char* name) {
  OrientByNormals(*m);
  m->name = name;
  m->Apply();
  return m;
}

}  // namespace

// Builds a unit cube with four vertices per face, as faces sharing corners could not keep flat
// normals.
std::unique_ptr<Mesh> Mesh::Box() {
  auto m = std::make_unique<Mesh>();
  const Vector3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                               {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
                               {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const Vector3 n = f[0], v = f[1];
    AddQuad(*m, n * 0.5f, Vector3::Cross(n, v) * 0.5f, v * 0.5f, n);
  }
  return Finish(std::move(m), "box");
}

// Builds a sphere of radius 0.5 from pole to pole. The pole rows have radius 0, so half the
// triangles touching them have no area. Both counts must be at least 1, since they divide.
std::unique_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
  auto m = std::make_unique<Mesh>();
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    const float theta = Mathf::kPi * r / rings;
    rows.push_back({0.5f * std::cos(theta), 0.5f * std::sin(theta), std::cos(theta),
                    1 - static_cast<float>(r) / rings});
  }
  AddRows(*m, rows, segments);
  return Finish(std::move(m), "sphere");
}

std::unique_ptr<Mesh> Mesh::Cylinder(int segments) {
  auto m = std::make_unique<Mesh>();
  // Two rows with ny = 0 give the side purely radial normals, from y = 1 down to y = -1.
  AddRows(*m, {{1, 0.5f, 0, 1}, {-1, 0.5f, 0, 0}}, segments);
  AddCap(*m, 1, 0.5f, 1, segments);
  AddCap(*m, -1, 0.5f, -1, segments);
  return Finish(std::move(m), "cylinder");
}

std::unique_ptr<Mesh> Mesh::Capsule(int segments, int rings) {
  auto m = std::make_unique<Mesh>();
  std::vector<Row> rows;
  // Each half covers 90 degrees and includes its own equator ring, at y = 0.5 and y = -0.5. The
  // strip AddRows puts between those two rings is the straight side.
  for (int half = 0; half < 2; ++half) {
    const float offset = half == 0 ? 0.5f : -0.5f;
    for (int r = 0; r <= rings; ++r) {
      const float theta = Mathf::kPi * 0.5f * (half + static_cast<float>(r) / rings);
      const float y = offset + 0.5f * std::cos(theta);
      rows.push_back({y, 0.5f * std::sin(theta), std::cos(theta), (y + 1) * 0.5f});
    }
  }
  AddRows(*m, rows, segments);
  return Finish(std::move(m), "capsule");
}

std::unique_ptr<Mesh> Mesh::Plane(int divisions) {
  auto m = std::make_unique<Mesh>();
  const int n = std::max(1, divisions);
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      const float fx = static_cast<float>(x) / n, fz = static_cast<float>(z) / n;
      m->vertices.push_back({{(fx - 0.5f) * 10, 0, (fz - 0.5f) * 10}, {0, 1, 0}, {fx, fz}});
    }
  }
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      // With n = 2 a row has 3 vertices, so z = 1 and x = 0 give a = 3, b = 4, c = 6 and d = 7.
      const uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
    }
  }
  return Finish(std::move(m), "plane");
}

std::unique_ptr<Mesh> Mesh::Quad() {
  auto m = std::make_unique<Mesh>();
  AddQuad(*m, Vector3::Zero(), {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return Finish(std::move(m), "quad");
}

// Null means the name is not a built-in one, and the mesh loader in RenderServer::Attach then
// tries it as a file.
std::unique_ptr<Mesh> Mesh::Builtin(std::string_view name) {
  constexpr std::string_view kPrefix = "builtin:";
  // A name shorter than the prefix yields a shorter substring and fails here, before remove_prefix
  // could cut more than there is.
  if (name.substr(0, kPrefix.size()) != kPrefix) return nullptr;
  name.remove_prefix(kPrefix.size());
  if (name == "box" || name == "cube") return Box();
  if (name == "sphere") return Sphere();
  if (name == "cylinder") return Cylinder();
  if (name == "capsule") return Capsule();
  if (name == "plane") return Plane();
  if (name == "quad") return Quad();
  return nullptr;
}

}  // namespace eng
