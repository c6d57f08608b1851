#pragma once
// Encodings inside network-view messages: remote-call arguments and batches of view streams.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace eng::net {

inline constexpr size_t kMaxArgs = 32;
inline constexpr size_t kMaxArgList = 4096;  // elements of a list argument

// Arguments as bytes: u8 count, then per argument its Variant index (u8) and payload.
bool EncodeArgs(std::span<const Variant> args, std::vector<uint8_t>* out, std::string* error);
// Bounds-checked; rejects unknown indices, bad bools, short data and trailing bytes.
bool DecodeArgs(const uint8_t* data, size_t size, std::vector<Variant>* out, std::string* error);

// One view's part of a stream batch.
struct StreamEntry {
  int32_t view_id = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// A batch: repeated { u32 view id, u16 length, bytes }.
inline constexpr size_t kMaxStreamEntryBytes = 0xffff;
void AppendStreamEntry(int32_t view_id, const std::vector<uint8_t>& data,
                       std::vector<uint8_t>* batch);
// Entries point into `data`. False when the batch is malformed (nothing is then used).
bool DecodeStreamBatch(const uint8_t* data, size_t size, std::vector<StreamEntry>* out);

}  // namespace eng::net
