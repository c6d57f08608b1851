#pragma once
// The texts of the translation table as read from the data files, one UTF-8 JSON file per
// language under <data>/text/. Loading never fails: whatever a file lacks or gets wrong is
// logged and left as "" at the right length.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/list_shapes.h"

namespace text_table {

struct LanguageData {
  std::array<std::string, kLanguageCount> names;
  // texts[list][language]: one filled list in one language, in id order.
  std::array<std::array<std::vector<std::string>, kLanguageCount>, kFilledListCount> texts;
};

// Every list at its length for every language, every text "".
LanguageData EmptyLanguageData();

// Applies one language file's contents to `data`; `source` names the file in log lines.
void ParseLanguageFile(std::string_view json, int language, std::string_view source,
                       LanguageData& data);

// Loads <dir>/<stem>.json for every language.
LanguageData LoadLanguageData(const std::filesystem::path& dir);

// The texts of `dir`, loaded on the first call for that folder and kept for the process, so
// that every scene's table fills from memory.
const LanguageData& SharedLanguageData(const std::filesystem::path& dir);

}  // namespace text_table
