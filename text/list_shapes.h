#pragma once
// The shape of the translation table: the languages, the lists filled from the data files (in
// fill order), their per-language lengths and the ids that hold "" wherever they exist.
#include <array>
#include <string_view>

namespace text_table {

inline constexpr int kLanguageCount = 10;
inline constexpr int kEnglish = 0;
inline constexpr int kRussian = 1;

// Data file stem of each language, by language index.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageFiles = {
    "en", "ru", "pt", "es", "ar", "tr", "de", "fr", "ja", "zh_Hant"};

struct IdRange {
  int first = 0;
  int last = -1;  // inclusive; last < first is an unused slot
};

struct ListShape {
  std::string_view name;
  int english_count;
  int russian_count;
  int other_count;
  std::array<IdRange, 2> empty;
};

inline constexpr int kFilledListCount = 11;

inline constexpr std::array<ListShape, kFilledListCount> kListShapes = {{
    {"text_0", 105, 105, 105, {}},
    {"menu", 7, 7, 10, {{{7, 9}}}},
    {"quality", 5, 5, 5, {}},
    {"menu_text", 41, 41, 41, {{{37, 40}}}},
    {"help", 10, 10, 10, {{{3, 9}}}},
    {"bot_difficulty", 5, 5, 5, {}},
    {"text_cs", 6, 5, 6, {{{4, 5}}}},
    {"mod", 11, 11, 11, {}},
    {"mod_info", 11, 11, 11, {{{9, 9}}}},
    {"menu_servers", 10, 10, 10, {{{8, 9}}}},
    {"help_element", 25, 25, 25, {{{0, 0}, {24, 24}}}},
}};

constexpr int TextCount(const ListShape& shape, int language) {
  if (language == kEnglish) return shape.english_count;
  if (language == kRussian) return shape.russian_count;
  return shape.other_count;
}

constexpr bool IsEmptyId(const ListShape& shape, int id) {
  for (const IdRange& range : shape.empty) {
    if (id >= range.first && id <= range.last) return true;
  }
  return false;
}

// Index of a filled list by name, or -1.
constexpr int FindListShape(std::string_view name) {
  for (int i = 0; i < kFilledListCount; ++i) {
    if (kListShapes[i].name == name) return i;
  }
  return -1;
}

}  // namespace text_table
