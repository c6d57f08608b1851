// Fuzz target: PNG and JPEG pictures decoded into textures.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs on the first input alone, before any decoding.
  static const bool quiet = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    return true;
  }();
  (void)quiet;
  std::string error;
  auto texture = eng::Texture2D::Decode(std::span<const uint8_t>(data, size), &error);
  // A null texture is a rejected input and passes; one that decodes must measure at least 1 by 1.
  if (texture && (texture->width() < 1 || texture->height() < 1)) __builtin_trap();
  return 0;
}
