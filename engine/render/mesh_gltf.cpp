// glTF 2.0 meshes through tinygltf. glTF is right-handed; z is mirrored into our left-handed
// frame, which also turns its counter-clockwise front faces clockwise.
#include <tiny_gltf.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"

namespace eng {
namespace {

// Limits one float accessor as well as the finished mesh, which keeps every vertex number well
// inside uint32_t.
constexpr size_t kMaxVertices = 4'000'000;

// Reads `count` elements of `comps` floats from an accessor; false when it does not fit.
bool ReadFloats(const tinygltf::Model& model, int accessor_index, int comps,
                std::vector<float>* out) {
  // Accessor numbers come from the file, and tinygltf uses -1 for an absent one, so both ends are
  // checked.
  if (accessor_index < 0 || accessor_index >= static_cast<int>(model.accessors.size())) {
    return false;
  }
  const auto& acc = model.accessors[accessor_index];
  if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.bufferView < 0 ||
      acc.bufferView >= static_cast<int>(model.bufferViews.size()) || acc.count > kMaxVertices ||
      tinygltf::GetNumComponentsInType(acc.type) != comps) {
    return false;
  }
  const auto& view = model.bufferViews[acc.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const auto& data = model.buffers[view.buffer].data;
  const size_t elem = sizeof(float) * comps;
  // A zero stride means tightly packed elements. Interleaved data has a larger one, such as
  // 12-byte positions placed 32 bytes apart.
  const size_t stride = view.byteStride ? view.byteStride : elem;
  const size_t start = view.byteOffset + acc.byteOffset;
  // Must come before the next step, where count - 1 would wrap. The output stays empty, so callers
  // compare its size with what they expect.
  if (acc.count == 0) return true;
  // The last element needs only its own bytes, not a full stride: three 12-byte elements 32 apart
  // end at 2 * 32 + 12 = 76, not 96.
  const size_t end = start + stride * (acc.count - 1) + elem;
  if (end > data.size() || end > view.byteOffset + view.byteLength) return false;
  out->resize(acc.count * comps);
  for (size_t i = 0; i < acc.count; ++i) {
    // The byte buffer promises no float alignment, so the values are copied instead of read
    // through a cast pointer.
    std::memcpy(&(*out)[i * comps], &data[start + i * stride], elem);
  }
  return true;
}

// Vertex colours as floats (RGB or RGBA) or normalised bytes (RGBA), four values a vertex.
bool ReadColors(const tinygltf::Model& model, int accessor_index, size_t count,
                std::vector<float>* out) {
  if (accessor_index < 0 || accessor_index >= static_cast<int>(model.accessors.size())) {
    return false;
  }
  const auto& acc = model.accessors[accessor_index];
  const int comps = tinygltf::GetNumComponentsInType(acc.type);
  // The count must match the positions, because AppendPrimitive looks colours up by vertex number.
  if (acc.count != count || (comps != 3 && comps != 4)) return false;
  if (acc.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
    std::vector<float> raw;
    if (!ReadFloats(model, accessor_index, comps, &raw)) return false;
    // Filling with ones first leaves alpha at 1 for RGB input, which overwrites only three of the
    // four values.
    out->assign(count * 4, 1.0f);
    for (size_t i = 0; i < count; ++i) {
      for (int k = 0; k < comps; ++k) (*out)[i * 4 + k] = raw[i * comps + k];
    }
    return true;
  }
  if (acc.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || !acc.normalized ||
      comps != 4 || acc.bufferView < 0 ||
      acc.bufferView >= static_cast<int>(model.bufferViews.size())) {
    return false;
  }
  const auto& view = model.bufferViews[acc.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const auto& data = model.buffers[view.buffer].data;
  const size_t stride = view.byteStride ? view.byteStride : 4;
  const size_t start = view.byteOffset + acc.byteOffset;
  if (count && start + stride * (count - 1) + 4 > data.size()) return false;
  out->resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    // Maps 0..255 to 0..1, so 51 becomes 0.2.
    for (int k = 0; k < 4; ++k) (*out)[i * 4 + k] = data[start + i * stride + k] / 255.0f;
  }
  return true;
}

// Unsigned integers (bytes, shorts or ints), `comps` per element: indices and joints.
bool ReadUnsigned(const tinygltf::Model& model, int accessor_index, int comps,
                  std::vector<uint32_t>* out) {
  if (accessor_index < 0 || accessor_index >= static_cast<int>(model.accessors.size())) {
    return false;
  }
  const auto& acc = model.accessors[accessor_index];
  if (tinygltf::GetNumComponentsInType(acc.type) != comps) return false;
  size_t size = 0;
  switch (acc.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      size = 1;
      break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      size = 2;
      break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      size = 4;
      break;
    // Signed and float components are refused; neither indices nor joints may use them in glTF.
    default:
      return false;
  }
  if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(model.bufferViews.size()) ||
      acc.count > kMaxVertices * 3) {
    return false;
  }
  const auto& view = model.bufferViews[acc.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const auto& data = model.buffers[view.buffer].data;
  const size_t elem = size * comps;
  const size_t stride = view.byteStride ? view.byteStride : elem;
  const size_t start = view.byteOffset + acc.byteOffset;
  if (acc.count && start + stride * (acc.count - 1) + elem > data.size()) return false;
  out->resize(acc.count * comps);
  for (size_t i = 0; i < acc.count; ++i) {
    for (int k = 0; k < comps; ++k) {
      uint32_t v = 0;
      // Copies one, two or four bytes into a zeroed integer. glTF data is little-endian, so on a
      // little-endian machine the bytes 34 12 (hex) of a short give 0x1234.
      std::memcpy(&v, &data[start + i * stride + k * size], size);
      (*out)[i * comps + k] = v;
    }
  }
  return true;
}

bool ReadIndices(const tinygltf::Model& model, int accessor_index, std::vector<uint32_t>* out) {
  return ReadUnsigned(model, accessor_index, 1, out);
}

// JOINTS_0 and WEIGHTS_0 of a primitive, or false when it has none that read.
bool ReadSkin(const tinygltf::Model& model, const tinygltf::Primitive& prim, size_t count,
              std::vector<BoneWeights>* out) {
  auto joints_it = prim.attributes.find("JOINTS_0");
  auto weights_it = prim.attributes.find("WEIGHTS_0");
  if (joints_it == prim.attributes.end() || weights_it == prim.attributes.end()) return false;
  std::vector<uint32_t> joints;
  std::vector<float> weights;
  // Both lists must hold four values for every vertex. Weights are accepted only as floats; a
  // primitive with integer weights counts as having none.
  if (!ReadUnsigned(model, joints_it->second, 4, &joints) ||
      !ReadFloats(model, weights_it->second, 4, &weights) || joints.size() != count * 4 ||
      weights.size() != count * 4) {
    return false;
  }
  out->resize(count);
  for (size_t i = 0; i < count; ++i) {
    for (int k = 0; k < 4; ++k) {
      // Out-of-range joints keep their value so that Apply drops them with a log line.
      (*out)[i].bone[k] = static_cast<uint16_t>(std::min<uint32_t>(joints[i * 4 + k], 0xffff));
      (*out)[i].weight[k] = weights[i * 4 + k];
    }
  }
  return true;
}

// The skin's inverse bind matrices, mirrored in z like the vertices; empty when unreadable.
std::vector<Matrix4> ReadBindPoses(const tinygltf::Model& model, int skin_index) {
  std::vector<Matrix4> poses;
  if (skin_index < 0 || skin_index >= static_cast<int>(model.skins.size())) return poses;
  const auto& skin = model.skins[skin_index];
  std::vector<float> raw;
  // One matrix per joint is required, since a vertex's bone number indexes this list. If the
  // result is empty, Mesh::Apply later drops the skin and the mesh is drawn unskinned.
  if (!ReadFloats(model, skin.inverseBindMatrices, 16, &raw) ||
      raw.size() != skin.joints.size() * 16) {
    return poses;
  }
  poses.resize(skin.joints.size());
  for (size_t j = 0; j < poses.size(); ++j) {
    for (int i = 0; i < 16; ++i) {
      const int column = i / 4, row = i % 4;
      // Mirroring z on both sides of a matrix negates the elements where exactly one of row and
      // column is z. Element 14 (column 3, row 2), the z translation, flips; element 10 (column 2,
      // row 2) is negated twice and keeps its sign.
      const bool flip = (column == 2) != (row == 2);
      poses[j].m[i] = flip ? -raw[j * 16 + i] : raw[j * 16 + i];
    }
  }
  return poses;
}

// Stays in glTF's right-handed space: z is mirrored only once the whole chain of nodes has been
// applied. A full matrix takes precedence, and missing parts of the other form keep their
// defaults, such as a scale of one.
Matrix4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(node.matrix[i]);
    return m;
  }
  Vector3 t, s{1, 1, 1};
  Quaternion r;
  if (node.translation.size() == 3) {
    t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
  }
  if (node.scale.size() == 3) {
    s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
  }
  if (node.rotation.size() == 4) {
    r = Quaternion(float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]),
                   float(node.rotation[3]));
  }
  return Matrix4::TRS(t, r, s);
}

bool AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                     const Matrix4& transform, Mesh* mesh, std::string* error) {
  // An unset mode (-1) means triangles, glTF's default. Strips and fans are skipped as well, and
  // returning true lets the remaining primitives load.
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // skip lines, points
  auto pos_it = prim.attributes.find("POSITION");
  std::vector<float> pos, nrm, uv, rgba;
  if (pos_it == prim.attributes.end() || !ReadFloats(model, pos_it->second, 3, &pos)) {
    *error = "primitive without readable float positions";
    return false;
  }
  const size_t count = pos.size() / 3;
  // Checked before anything is appended, so the narrowing of the vertex count to uint32_t below
  // cannot lose bits.
  if (mesh->vertices.size() + count > kMaxVertices) {
    *error = "too many vertices";
    return false;
  }
  if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
    // Normals, texture coordinates and colours are optional: a list that can't be read or has the
    // wrong length is emptied and the vertices keep their defaults, while bad positions fail the
    // load.
    if (!ReadFloats(model, it->second, 3, &nrm) || nrm.size() != pos.size()) nrm.clear();
  }
  if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
    if (!ReadFloats(model, it->second, 2, &uv) || uv.size() != count * 2) uv.clear();
  }
  if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
    if (!ReadColors(model, it->second, count, &rgba)) rgba.clear();
  }
  // Each primitive numbers its vertices from zero. With 24 vertices already in the mesh, its index
  // 3 becomes 27.
  const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
  std::vector<BoneWeights> skin;
  // Once one primitive has weights, the skin list must stay as long as the vertex list, or Apply
  // drops it. Ten plain vertices followed by five skinned ones give 10 empty entries and then 15
  // in total; four more plain ones extend it to 19. This relies on base being taken before the
  // vertices are added.
  if (ReadSkin(model, prim, count, &skin)) {
    mesh->skin.resize(base);  // earlier primitives without weights follow the renderer
    mesh->skin.insert(mesh->skin.end(), skin.begin(), skin.end());
  } else if (!mesh->skin.empty()) {
    mesh->skin.resize(base + count);
  }
  for (size_t i = 0; i < count; ++i) {
    Vertex v;
    // The node transform is in glTF space, so it has to be applied before z is negated.
    Vector3 p = transform.MultiplyPoint3x4({pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]});
    v.position = {p.x, p.y, -p.z};
    if (!nrm.empty()) {
      Vector3 n = transform.MultiplyVector({nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]});
      // Node scale changes the length of a normal, hence the normalisation.
      v.normal = Vector3(n.x, n.y, -n.z).Normalized();
    }
    // glTF measures v from the top of the image, so it is turned over here: 0.25 becomes 0.75.
    if (!uv.empty()) v.uv = {uv[i * 2], 1 - uv[i * 2 + 1]};
    if (!rgba.empty()) {
      v.color = Color32(Color(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]));
    }
    mesh->vertices.push_back(v);
  }
  std::vector<uint32_t> idx;
  if (prim.indices >= 0) {
    // Vertices have already been appended at this point, but FromModel discards the whole mesh on
    // failure.
    if (!ReadIndices(model, prim.indices, &idx)) {
      *error = "unreadable indices";
      return false;
    }
  } else {
    // Without indices the vertices are used in file order, three to a triangle.
    for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
  }
  for (uint32_t i : idx) mesh->indices.push_back(base + i);
  return true;
}

// Flattens the scene's node tree into a single mesh by walking it depth first and appending each
// primitive in its node's space. Returns null with the path put in front of the error when a
// primitive fails or no vertices result.
std::unique_ptr<Mesh> FromModel(const tinygltf::Model& model, const std::string& path,
                                std::string* error) {
  auto mesh = std::make_unique<Mesh>();
  mesh->name = path;
  // One flag covers the whole mesh: a single primitive without normals makes RecalculateNormals
  // replace those of all the others too.
  bool has_normals = true;
  // A std::function because the lambda calls itself by name. It captures locals by reference, so
  // it must not outlive this call.
  std::function<bool(int, const Matrix4&, int)> visit = [&](int node_index, const Matrix4& parent,
                                                            int depth) {
    // The depth limit ends the descent when a file lists a node among its own descendants. Such
    // branches and bad node numbers are skipped without failing the load.
    if (node_index < 0 || node_index >= static_cast<int>(model.nodes.size()) || depth > 64) {
      return true;
    }
    const auto& node = model.nodes[node_index];
    // The node's own transform acts first, then its parent's, up to the root.
    const Matrix4 world = parent * NodeMatrix(node);
    // The mesh has room for one set of bind poses, so the first skin met that can be read supplies
    // it.
    if (node.skin >= 0 && mesh->bind_poses.empty()) mesh->bind_poses = ReadBindPoses(model, node.skin);
    if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
      for (const auto& prim : model.meshes[node.mesh].primitives) {
        has_normals = has_normals && prim.attributes.count("NORMAL");
        if (!AppendPrimitive(model, prim, world, mesh.get(), error)) return false;
      }
    }
    for (int child : node.children) {
      if (!visit(child, world, depth + 1)) return false;
    }
    return true;
  };
  std::vector<int> roots;
  // Prefers the default scene and then the first one. A file without scenes has no roots and ends
  // in the "no triangle meshes" error.
  if (model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())) {
    roots = model.scenes[model.defaultScene].nodes;
  } else if (!model.scenes.empty()) {
    roots = model.scenes[0].nodes;
  }
  for (int root : roots) {
    if (!visit(root, Matrix4::Identity(), 0)) {
      *error = path + ": " + *error;
      return nullptr;
    }
  }
  if (mesh->vertices.empty()) {
    *error = path + ": no triangle meshes";
    return nullptr;
  }
  // May run before Apply has filtered the indices, since RecalculateNormals skips triangles that
  // point past the vertices.
  if (!has_normals) mesh->RecalculateNormals();
  mesh->Apply();
  return mesh;
}

// The caller must make sure that four bytes exist at `at`. Each byte is widened before shifting so
// the top one can't overflow a signed int: 10 01 00 00 (hex) gives 272.
uint32_t ReadLittle32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

// tinygltf trusts a binary file's chunk lengths and copies a chunk that runs past the file, so
// every chunk must lie inside the length the header gives, and that inside the bytes.
bool GlbChunksFit(std::span<const uint8_t> bytes) {
  // The file header ends with the total length at offset 8, and each chunk starts with its length
  // and type, four bytes each.
  constexpr size_t kHeader = 12, kChunkHeader = 8;
  if (bytes.size() < kHeader + kChunkHeader) return false;
  const size_t total = ReadLittle32(bytes, 8);
  if (total > bytes.size() || total < kHeader + kChunkHeader) return false;
  for (size_t at = kHeader; at < total;) {
    // Tested first so that the subtraction in the length check can't wrap below zero.
    if (total - at < kChunkHeader) return false;
    const size_t length = ReadLittle32(bytes, at);
    if (length > total - at - kChunkHeader) return false;
    // Moves on by at least eight bytes, so even empty chunks can't stall the loop. With a total of
    // 60, a chunk of 20 at 12 leads to 40, where a length of 12 ends exactly at 60 and 13 is
    // refused.
    at += kChunkHeader + length;
  }
  return true;
}

}  // namespace

std::unique_ptr<Mesh> Mesh::LoadGltf(const std::string& path, std::string* error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string warn, err;
  // The choice rests on a case-sensitive ending; any other name is parsed as JSON text.
  const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                         : loader.LoadASCIIFromFile(&model, &err, &warn, path);
  if (!ok) {
    *error = path + ": " + (err.empty() ? "cannot load glTF" : err);
    return nullptr;
  }
  return FromModel(model, path, error);
}

// Bytes from outside name no other file: buffers and images must be inside them.
std::unique_ptr<Mesh> Mesh::ParseGltf(std::span<const uint8_t> bytes, const std::string& name,
                                std::string* error) {
  tinygltf::TinyGLTF loader;
  tinygltf::FsCallbacks no_files{};
  no_files.FileExists = [](const std::string&, void*) { return false; };
  no_files.ExpandFilePath = [](const std::string& path, void*) { return path; };
  // Fails each read with a message, so a buffer kept in a separate file ends the load with an
  // error instead of touching the disk.
  no_files.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string&,
                              void*) {
    if (err) *err = "external files are not read";
    return false;
  };
  no_files.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&,
                               void*) { return false; };
  // Has to precede the load calls, which would otherwise use tinygltf's own file functions.
  loader.SetFsCallbacks(no_files);
  tinygltf::Model model;
  std::string warn, err;
  // There is no path to judge by, so the first four bytes decide; shorter input goes to the JSON
  // parser.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  if (binary && !GlbChunksFit(bytes)) {
    *error = name + ": a chunk runs past the end of the file";
    return nullptr;
  }
  // The loader takes an unsigned int. Clamping cuts an oversized input short, where a plain cast
  // would wrap 4 GiB + 10 bytes to 10.
  const auto size = static_cast<unsigned int>(std::min<size_t>(bytes.size(), UINT32_MAX));
  const bool ok =
      binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), size, "")
             : loader.LoadASCIIFromString(&model, &err, &warn,
                                          reinterpret_cast<const char*>(bytes.data()), size, "");
  if (!ok) {
    *error = name + ": " + (err.empty() ? "cannot load glTF" : err);
    return nullptr;
  }
  return FromModel(model, name, error);
}

}  // namespace eng
