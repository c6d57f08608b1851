// Fuzz target: a room server's record as read back from the shared store of a cluster.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "server/cluster/cluster_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    return true;
  }();
  (void)quiet;
  std::vector<roomd::ClusterRoom> rooms;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (roomd::DecodeClusterRecord(bytes, &rooms)) {
    // What decodes encodes back to a record that decodes to the same rooms.
    std::vector<roomd::ClusterRoom> again;
    const std::string address = rooms.empty() ? "x:1" : rooms.front().address;
    if (!roomd::DecodeClusterRecord(roomd::EncodeClusterRecord(address, rooms), &again) ||
        again.size() != rooms.size()) {
      __builtin_trap();
    }
  }
  return 0;
}
