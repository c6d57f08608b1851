// Fuzz target: glTF meshes (glb or JSON text) from bytes; no other file is read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto mesh = eng::Mesh::ParseGltf(std::span<const uint8_t>(data, size), "fuzz", &error);
  if (!mesh) return 0;
  for (uint32_t index : mesh->indices) {
    if (index >= mesh->vertices.size()) __builtin_trap();
  }
  return 0;
}
