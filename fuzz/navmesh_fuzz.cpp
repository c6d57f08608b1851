// libFuzzer target: the saved navigation mesh loader.
#include <cstddef>
#include <cstdint>

#include "engine/nav/nav_mesh_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  eng::NavMeshData::Load({data, size}, &error);
  return 0;
}
