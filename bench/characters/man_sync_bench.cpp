// Encode and decode of one character's replicated record, as a walking character sends it
// (position, heading and aim change each frame) and as a whole frame.
#include <benchmark/benchmark.h>

#include <string>

#include "characters/class_man_sync.h"

namespace {

ClassManSync Walking(int frame) {
  ClassManSync s;
  s.health = 87;
  s.info_id = 3001;
  s.anim_ver = 0.8f;
  s.anim_av = -4;
  s.weapon = 2;
  s.weapon_select = 3;
  // Position and the two angles are all that change between frames. Frame 370 gives x = 10 + 74 =
  // 84 and, wrapped at 360, a heading of 10.
  s.position = {10.0f + 0.2f * static_cast<float>(frame), 0.1f, -40};
  s.euler = {0, static_cast<float>(frame % 360), 0};
  s.rotation = {-4, static_cast<float>(frame % 360), 0};
  s.speed_now = 4;
  return s;
}

void BM_PackWalkingRecord(benchmark::State& state) {
  // One writer serves the whole run, since it packs a sequence of records; bytes_per_record is
  // thus the mean over whole frames and smaller updates.
  ManSyncWriter writer;
  int frame = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string packed = writer.Pack(Walking(frame++));
    bytes += packed.size();
    benchmark::DoNotOptimize(packed.data());
  }
  state.counters["bytes_per_record"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PackWalkingRecord);

void BM_UnpackWalkingRecord(benchmark::State& state) {
  ManSyncWriter writer;
  std::string frames[ManSyncWriter::kKeyFrameEvery];
  for (int i = 0; i < ManSyncWriter::kKeyFrameEvery; ++i) frames[i] = writer.Pack(Walking(i));
  ClassManSync held;
  int i = 0;
  for (auto _ : state) {
    ClassManSync out;
    uint32_t present = 0;
    std::string error;
    // Records replay in the order they were packed, each over the result of the one before, which
    // is why held takes out afterwards. Past the last one the index wraps to the writer's first
    // record.
    ManSyncReader::Unpack(frames[i++ % ManSyncWriter::kKeyFrameEvery], held, &out, &present,
                          &error);
    held = out;
    benchmark::DoNotOptimize(held.position.x);
  }
}
BENCHMARK(BM_UnpackWalkingRecord);

}  // namespace
