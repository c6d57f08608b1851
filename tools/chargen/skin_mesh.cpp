/*
 * Turns a SkinMesh into a single binary glTF file. Vertex attributes, indices and bone matrices
 * are packed one after another into a shared Buffer, and the accessor index each step returns is
 * what the JSON refers to. The JSON is put together once all the bytes are in, because it records
 * their total length. Positions, normals and bone matrices are mirrored in z on the way out, while
 * the mesh itself stays unchanged.
 */
#include "tools/chargen/skin_mesh.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace chargen {
namespace {

using nlohmann::json;

// Codes defined by glTF. The component codes have to match what Append is given: float, uint16_t
// and uint32_t.
constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kIndexBuffer = 34963;

// The binary chunk and the views and accessors into it.
struct Buffer {
  std::string bin;
  json views = json::array();
  json accessors = json::array();

  // Appends `bytes` as one view and one accessor of `count` `type` elements; its index.
  int Add(const std::string& bytes, int component, const char* type, size_t count, int target) {
    while (bin.size() % 4) bin.push_back('\0');
    // Recorded before the bytes go in, while bin.size() is still their offset. A bin of 6 bytes is
    // first padded to 8, so the view starts at 8; the padding belongs to no view.
    views.push_back({{"buffer", 0},
                     {"byteOffset", bin.size()},
                     {"byteLength", bytes.size()},
                     {"target", target}});
    bin += bytes;
    accessors.push_back({{"bufferView", views.size() - 1},
                         {"componentType", component},
                         {"count", count},
                         {"type", type}});
    return static_cast<int>(accessors.size()) - 1;
  }
};

template <typename T>
void Append(std::string& out, const T& value) {
  // Copies the value as it lies in memory, so T must be plain data without padding.
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// glTF space is ours with z mirrored.
eng::Vector3 Mirror(const eng::Vector3& v) {
  return {v.x, v.y, -v.z};
}

eng::Matrix4 Mirror(const eng::Matrix4& m) {
  eng::Matrix4 out = m;
  for (int i = 0; i < 16; ++i) {
    // Flips the entries in row or column 2 but not the one in both, which equals mirroring before
    // and after the transform. Entry 14 (14 / 4 = 3, 14 % 4 = 2) changes sign; entry 10 is flipped
    // twice and so stays.
    if ((i / 4 == 2) != (i % 4 == 2)) out.m[i] = -out.m[i];
  }
  return out;
}

int AddPositions(Buffer& buf, const SkinMesh& mesh) {
  std::string bytes;
  // Needs at least one vertex, which WriteSkinnedGlb checks first.
  eng::Vector3 lo = Mirror(mesh.vertices[0].position), hi = lo;
  for (const SkinVertex& v : mesh.vertices) {
    const eng::Vector3 p = Mirror(v.position);
    lo = eng::Vector3::Min(lo, p);
    hi = eng::Vector3::Max(hi, p);
    Append(bytes, p);
  }
  const int index = buf.Add(bytes, kFloat, "VEC3", mesh.vertices.size(), kArrayBuffer);
  // glTF requires the bounds on positions, and they must be those of the mirrored values.
  buf.accessors[index]["min"] = {lo.x, lo.y, lo.z};
  buf.accessors[index]["max"] = {hi.x, hi.y, hi.z};
  return index;
}

json Attributes(Buffer& buf, const SkinMesh& mesh) {
  std::string normals, colors, joints, weights;
  for (const SkinVertex& v : mesh.vertices) {
    Append(normals, Mirror(v.normal));
    for (float c : v.color) Append(colors, c);
    for (int k = 0; k < 4; ++k) {
      // glTF takes four influences per vertex, so the last two slots are bone 0 with weight 0. The
      // index counts into mesh.rest and has to fit 16 bits.
      Append(joints, static_cast<uint16_t>(k < 2 ? v.bone[k] : 0));
      Append(weights, k < 2 ? v.weight[k] : 0.0f);
    }
  }
  const size_t n = mesh.vertices.size();
  json a;
  a["POSITION"] = AddPositions(buf, mesh);
  a["NORMAL"] = buf.Add(normals, kFloat, "VEC3", n, kArrayBuffer);
  a["COLOR_0"] = buf.Add(colors, kFloat, "VEC3", n, kArrayBuffer);
  a["JOINTS_0"] = buf.Add(joints, kUnsignedShort, "VEC4", n, kArrayBuffer);
  a["WEIGHTS_0"] = buf.Add(weights, kFloat, "VEC4", n, kArrayBuffer);
  return a;
}

// The joint nodes (one per bone, at rest) and the skin with its inverse bind matrices.
json Skin(Buffer& buf, const SkinMesh& mesh, json& nodes) {
  std::string bind;
  json joints = json::array();
  for (const eng::Matrix4& rest : mesh.rest) {
    const eng::Matrix4 m = Mirror(rest);
    nodes.push_back({{"matrix", std::vector<float>(m.m, m.m + 16)}});
    // Node 0 is the mesh, so bone 0 becomes node 1, bone 1 node 2 and so on.
    joints.push_back(nodes.size() - 1);
    // Mirroring the inverse gives the inverse of the mirrored matrix, as the mirror undoes itself.
    const eng::Matrix4 inverse = Mirror(rest.Inverse());
    for (float x : inverse.m) Append(bind, x);
  }
  const int matrices = buf.Add(bind, kFloat, "MAT4", mesh.rest.size(), 0);
  buf.views.back().erase("target");  // matrices are no vertex attribute
  return {{"joints", joints}, {"inverseBindMatrices", matrices}};
}

std::string Glb(const json& doc, const std::string& bin) {
  std::string text = doc.dump();
  while (text.size() % 4) text.push_back(' ');
  std::string out = "glTF";
  Append(out, uint32_t{2});
  // File header, then two chunk headers of 8. With 20 bytes of text and 40 of bin that is 12 + 8 +
  // 20 + 8 + 40 = 88. The caller has to pad bin to a multiple of 4.
  Append(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  Append(out, static_cast<uint32_t>(text.size()));
  out += "JSON" + text;
  Append(out, static_cast<uint32_t>(bin.size()));
  // The explicit length keeps the tag's zero byte, which a plain literal would lose.
  out += std::string("BIN\0", 4) + bin;
  return out;
}

}  // namespace

void SkinMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const eng::Vector3 pa = vertices[a].position, pb = vertices[b].position,
                     pc = vertices[c].position;
  const eng::Vector3 face = eng::Vector3::Cross(pb - pa, pc - pa);
  const eng::Vector3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
  // With corners (0,0,0), (1,0,0), (0,1,0) the face is (0,0,1); if the normals point to -z, the
  // triangle is stored as a, c, b. The vertices and their normals must be in place before the
  // call.
  if (eng::Vector3::Dot(face, n) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

bool WriteSkinnedGlb(const SkinMesh& mesh, const std::string& path, std::string* error) {
  if (mesh.vertices.empty() || mesh.rest.empty()) {
    *error = "empty skinned mesh";
    return false;
  }
  Buffer buf;
  json nodes = json::array({{{"mesh", 0}, {"skin", 0}}});
  json attributes = Attributes(buf, mesh);
  std::string index_bytes;
  // The order is kept: mirroring z already turns clockwise fronts into the counter-clockwise ones
  // glTF expects.
  for (uint32_t i : mesh.indices) Append(index_bytes, i);
  const int indices =
      buf.Add(index_bytes, kUnsignedInt, "SCALAR", mesh.indices.size(), kIndexBuffer);
  json skin = Skin(buf, mesh, nodes);
  while (buf.bin.size() % 4) buf.bin.push_back('\0');
  json roots = json::array();
  // The bones have no parent nodes, so each one's matrix is its whole rest transform.
  for (size_t i = 0; i < nodes.size(); ++i) roots.push_back(i);
  json doc = {{"asset", {{"version", "2.0"}, {"generator", "chargen"}}},
              {"scene", 0},
              {"scenes", json::array({{{"nodes", roots}}})},
              {"nodes", nodes},
              {"meshes",
               json::array({{{"primitives", json::array({{{"attributes", attributes},
                                                          {"indices", indices},
                                                          {"mode", 4}}})}}})},
              {"skins", json::array({skin})},
              {"buffers", json::array({{{"byteLength", buf.bin.size()}}})},
              {"bufferViews", buf.views},
              {"accessors", buf.accessors}};
  const std::string bytes = Glb(doc, buf.bin);
  std::ifstream in(path, std::ios::binary);
  // A file that already holds these bytes is left untouched, timestamp included. A missing one
  // fails the test and is written.
  if (in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) *error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace chargen
