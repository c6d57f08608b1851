#pragma once
// The record one server keeps in the shared store: its address and the rooms it holds, in the
// room protocol's own value encoding. Records are read back from a store other programs can
// write, so decoding checks every length and count.
#include <cstdint>
#include <string>
#include <vector>

#include "server/cluster_directory.h"

namespace roomd {

inline constexpr uint8_t kClusterRecordFormat = 1;
inline constexpr size_t kMaxClusterRooms = 100000;  // per record

std::string EncodeClusterRecord(const std::string& address, const std::vector<ClusterRoom>& rooms);
// Appends the record's rooms, each with the record's address; false (nothing appended) when
// the bytes are not a record.
bool DecodeClusterRecord(const std::string& bytes, std::vector<ClusterRoom>* rooms);

}  // namespace roomd
