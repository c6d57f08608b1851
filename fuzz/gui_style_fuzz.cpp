// Fuzz target: GUI skin files (JSON styles); bad values are skipped, never trusted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/gui/gui_style.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    return true;
  }();
  (void)quiet;
  std::string error;
  eng::GUISkin::Parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr,
                      &error);
  return 0;
}
