// Encode and decode cost of the messages the room server sends most.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/net/protocol.h"

namespace {

using eng::net::Key;

// Builds a property-change message with two ids and a map holding an integer and a vector, then
// times encoding and decoding it separately.
eng::net::Message PropertyChange() {
  eng::net::Message m = eng::net::Event(eng::net::Ev::kPropertiesChanged);
  m.Set(Key::kTarget, int32_t{3});
  m.Set(Key::kSender, int32_t{3});
  m.Set(Key::kProperties, eng::NetMap{{"score", int64_t{1234}}, {"pos", eng::Vector3{1, 2, 3}}});
  return m;
}

void BM_EncodePropertyChange(benchmark::State& state) {
  const eng::net::Message m = PropertyChange();
  // Kept outside the loop so that the buffer can be reused between rounds.
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    eng::net::EncodeMessage(m, &bytes, nullptr);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodePropertyChange);

void BM_DecodePropertyChange(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  // Encoded once before timing, so the loop pays only for decoding the same bytes into the same
  // message.
  eng::net::EncodeMessage(PropertyChange(), &bytes, nullptr);
  eng::net::Message out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::net::DecodeMessage(bytes.data(), bytes.size(), &out, nullptr));
  }
}
BENCHMARK(BM_DecodePropertyChange);

}  // namespace

BENCHMARK_MAIN();
