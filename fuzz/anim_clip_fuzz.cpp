// Fuzz target: animation clips in JSON, and writing back what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    return true;
  }();
  (void)quiet;
  // Exceptions are switched off, so malformed input comes back as a discarded value and is
  // skipped.
  const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  std::string error;
  auto clip = eng::AnimationClip::FromJson(json, &error);
  if (!clip) return 0;
  // Only asks that the written clip can be read again, without comparing the two. The trap makes
  // the fuzzer report the input.
  if (!eng::AnimationClip::FromJson(clip->ToJson(), &error)) __builtin_trap();
  return 0;
}
