// Feeds arbitrary bytes to the scene loader: it must fail cleanly, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace {
// Gives the loader a component with a number, a list and an object reference, so that scene bytes
// can reach those field readers.
class Probe : public eng::Behaviour {
  ENG_TYPE(Probe, eng::Behaviour)
 public:
  int count = 0;
  std::vector<float> values;
  eng::Ref<eng::Object> target;
  static void Reflect(eng::TypeBuilder<Probe>& t) {
    t.Field("count", &Probe::count).Field("values", &Probe::values).Field("target", &Probe::target);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One runtime serves every input and is never deleted, so whatever a load leaves in it is there
  // for the next one.
  static eng::Runtime* runtime = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    eng::Register<Probe>();
    return new eng::Runtime(eng::RuntimeOptions{});
  }();
  std::string error;
  runtime->LoadSceneFromString("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size),
                               &error);
  return 0;
}
