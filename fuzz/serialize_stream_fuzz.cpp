// Feeds outside bytes to the network-view decoders: serialize streams (read as a sequence of
// types the first bytes choose, then rolled back), remote-call arguments and stream batches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/serialize_stream.h"
#include "engine/net/view_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<eng::Variant> args;
  eng::net::DecodeArgs(data, size, &args, nullptr);
  std::vector<eng::net::StreamEntry> entries;
  if (eng::net::DecodeStreamBatch(data, size, &entries)) {
    for (const auto& e : entries) {
      if (e.data < data || e.data + e.size > data + size) __builtin_trap();
    }
  }
  if (size < 4) return 0;
  const uint8_t* types = data;
  eng::SerializeStream stream(data + 4, size - 4);
  bool b = false;
  int32_t i = 0;
  float f = 0;
  std::string s = "keep";
  eng::Vector3 v;
  eng::Quaternion q;
  for (size_t n = 0; n < 64 && !stream.failed(); ++n) {
    switch ((types[n % 4] >> (2 * (n / 16 % 4))) % 6) {
      case 0:
        stream.Serialize(b);
        break;
      case 1:
        stream.Serialize(i);
        break;
      case 2:
        stream.Serialize(f);
        break;
      case 3:
        stream.Serialize(s);
        break;
      case 4:
        stream.Serialize(v);
        break;
      default:
        stream.Serialize(q);
        break;
    }
  }
  stream.Rollback();
  if (b || i != 0 || s != "keep") __builtin_trap();
  return 0;
}
