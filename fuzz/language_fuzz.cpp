// Fuzz target: the language files of the translation table, read into every language slot.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "text/language_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const int language = data[0] % text_table::kLanguageCount;
  text_table::LanguageData table = text_table::EmptyLanguageData();
  text_table::ParseLanguageFile(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                                language, "fuzz", table);
  return 0;
}
