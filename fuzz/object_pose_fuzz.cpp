// Fuzz target: a loose world object's pose as its owner streams it; whatever arrives, the
// object stays at a finite place inside the world.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "game_base/peer_values.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/serialize_stream.h"
#include "game/sc_object_network.h"

namespace {

bool Inside(const eng::Vector3& v, float limit) {
  for (float c : {v.x, v.y, v.z}) {
    if (!std::isfinite(c) || std::fabs(c) > limit) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sc_object_network* object = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    auto* runtime = new eng::Runtime(eng::RuntimeOptions{});
    return runtime->active_scene().CreateObject("box")->AddComponent<sc_object_network>();
  }();
  eng::SerializeStream stream(data, size);
  object->OnSerializeView(stream, eng::MessageInfo{});
  const eng::Transform& at = object->transform();
  if (!Inside(at.position(), peer_values::kWorldLimit)) __builtin_trap();
  if (!Inside(at.euler_angles(), 360.0f)) __builtin_trap();
  return 0;
}
