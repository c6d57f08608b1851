// Fuzz target: a character's packed frame as a copy receives it. A frame that unpacks packs
// again to a frame that unpacks to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "characters/class_man_sync.h"

namespace {

std::string Whole(const ClassManSync& s) {
  ManSyncWriter writer;  // a fresh writer's first frame carries every value
  return writer.Pack(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view frame(reinterpret_cast<const char*>(data), size);
  ClassManSync out;
  uint32_t present = 0;
  std::string error;
  if (!ManSyncReader::Unpack(frame, ClassManSync{}, &out, &present, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (present & ~kManSyncAllSlots) __builtin_trap();
  const std::string once = Whole(out);
  ClassManSync again;
  if (!ManSyncReader::Unpack(once, ClassManSync{}, &again, &present, &error)) __builtin_trap();
  if (present != kManSyncAllSlots || Whole(again) != once) __builtin_trap();
  return 0;
}
