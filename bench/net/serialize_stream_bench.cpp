// Encode and decode of a character's state record: 12 ints, 8 floats, 6 bools, 3 vectors.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/net/serialize_stream.h"

namespace {

// Times a fixed 29-value record through SerializeStream in both directions. One Serialize method
// serves writing and reading, with the stream deciding which, so the two sides cannot drift apart
// in field order.
struct CharacterRecord {
  std::array<int32_t, 12> ints{};
  std::array<float, 8> floats{};
  std::array<bool, 6> bools{};
  std::array<eng::Vector3, 3> vectors{};

  // In the order of the character's stream, mixed as it is in the game.
  void Serialize(eng::SerializeStream& s) {
    // The order of these calls is the order in the stream. The index ranges must together cover
    // each array once: the ints go 0 to 1, 2 to 4, 5, then 6 to 11.
    s.Serialize(ints[0]), s.Serialize(ints[1]);
    for (int i = 0; i < 5; ++i) s.Serialize(floats[i]);
    for (int i = 0; i < 3; ++i) s.Serialize(bools[i]);
    for (int i = 2; i < 5; ++i) s.Serialize(ints[i]);
    for (auto& v : vectors) s.Serialize(v);
    s.Serialize(floats[5]), s.Serialize(floats[6]);
    s.Serialize(bools[3]);
    s.Serialize(ints[5]);
    s.Serialize(bools[4]), s.Serialize(bools[5]);
    for (int i = 6; i < 12; ++i) s.Serialize(ints[i]);
    s.Serialize(floats[7]);
  }
};

CharacterRecord Sample() {
  CharacterRecord r;
  for (int i = 0; i < 12; ++i) r.ints[i] = i * 7;
  for (int i = 0; i < 8; ++i) r.floats[i] = i * 0.5f;
  for (int i = 0; i < 6; ++i) r.bools[i] = i % 2 == 0;
  for (int i = 0; i < 3; ++i) r.vectors[i] = eng::Vector3(i, i + 1.0f, i + 2.0f);
  return r;
}

void BM_EncodeCharacterRecord(benchmark::State& state) {
  CharacterRecord record = Sample();
  eng::SerializeStream stream;
  for (auto _ : state) {
    // Without this, each round would append another record to the last.
    stream.Clear();
    record.Serialize(stream);
    benchmark::DoNotOptimize(stream.data().data());
  }
  // Clear runs at the start of a round, so the stream still holds exactly one record here.
  state.counters["bytes"] = static_cast<double>(stream.data().size());
  state.counters["values"] = static_cast<double>(stream.count());
}
BENCHMARK(BM_EncodeCharacterRecord);

void BM_DecodeCharacterRecord(benchmark::State& state) {
  CharacterRecord record = Sample();
  eng::SerializeStream out;
  record.Serialize(out);
  const std::vector<uint8_t> bytes = out.data();
  CharacterRecord read;
  for (auto _ : state) {
    // A new reader each round starts again at the first byte.
    eng::SerializeStream in(bytes.data(), bytes.size());
    read.Serialize(in);
    benchmark::DoNotOptimize(in.failed());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeCharacterRecord);

}  // namespace
