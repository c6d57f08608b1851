// Fuzz target: the components' serialize readers, fed the stream bytes of one view as a
// remote owner would send them; the participant record is the one the base layer holds.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/serialize_stream.h"
#include "game_base/sc_player_network.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sc_player_network* record = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    auto* runtime = new eng::Runtime(eng::RuntimeOptions{});
    return runtime->active_scene().CreateObject("player")->AddComponent<sc_player_network>();
  }();
  eng::SerializeStream stream(data, size);
  record->ReadRecord(stream);
  if (record->team < -1 || record->deaths < 0 || record->rank < 0 || record->play_time < 0)
    __builtin_trap();
  return 0;
}
