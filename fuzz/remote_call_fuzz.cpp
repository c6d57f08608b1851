// Fuzz target: remote calls as a peer sends them, a method name and encoded arguments, decoded
// and dispatched to a networked object's components.
// Input: u8 sender actor, u8 method length, the method name, then the encoded arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/net/network_view.h"
#include "engine/net/view_codec.h"

namespace {

// Handlers of every argument shape the codec carries.
class CallProbe : public eng::Behaviour {
  ENG_TYPE(CallProbe, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<CallProbe>& t) {
    t.Method("Damage", &CallProbe::Damage)
        .Method("Say", &CallProbe::Say)
        .Method("Move", &CallProbe::Move)
        .Method("Pick", &CallProbe::Pick)
        .Method("Nothing", &CallProbe::Nothing);
  }
  void Damage(int32_t amount, float at) { total += amount + static_cast<int64_t>(at > 0); }
  void Say(std::string text) { total += static_cast<int64_t>(text.size()); }
  void Move(eng::Vector3 to, eng::Quaternion turn, bool run) { total += run ? 1 : 0; }
  void Pick(std::vector<int32_t> items) { total += static_cast<int64_t>(items.size()); }
  void Nothing() { ++total; }
  int64_t total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Object* target = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    eng::Register<CallProbe>();
    auto* runtime = new eng::Runtime(eng::RuntimeOptions{});
    eng::Object* object = runtime->active_scene().CreateObject("target");
    object->AddComponent<CallProbe>();
    return object;
  }();
  if (size < 2 || size < 2u + data[1]) return 0;
  eng::MessageInfo info;
  info.sender_actor = data[0];
  const std::string method(reinterpret_cast<const char*>(data + 2), data[1]);
  std::vector<eng::Variant> args;
  const size_t at = 2u + data[1];
  if (!eng::net::DecodeArgs(data + at, size - at, &args, nullptr)) return 0;
  eng::net::DeliverCall(*target, method, args, info);
  return 0;
}
