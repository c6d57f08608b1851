#pragma once
// Checked position lookups into translation lists: no search, no fallback, no allocation.
#include <string>
#include <vector>

#include "text/class_language.h"

namespace text_table {

// Text `id` of `list` in `language`, or nullptr when either is out of range.
inline const std::string* FindText(const std::vector<ClassLanguage>& list, int language, int id) {
  if (language < 0 || static_cast<std::size_t>(language) >= list.size()) return nullptr;
  const std::vector<std::string>& texts = list[static_cast<std::size_t>(language)].text;
  if (id < 0 || static_cast<std::size_t>(id) >= texts.size()) return nullptr;
  return &texts[static_cast<std::size_t>(id)];
}

inline const std::string* FindName(const std::vector<std::string>& names, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
  return &names[static_cast<std::size_t>(index)];
}

}  // namespace text_table
