// libFuzzer target: the WAV decoder.
#include <cstddef>
#include <cstdint>

#include "engine/audio/audio_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ClipData clip;
  std::string error;
  // Success and failure both pass; only a crash or a sanitizer report counts.
  eng::DecodeWav({data, size}, &clip, &error);
  return 0;
}
