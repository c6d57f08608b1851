/*
 * Reads one JSON file per language into lists whose lengths are fixed beforehand by kListShapes.
 * The lists are first sized and filled with empty strings, then each file overwrites the positions
 * it has valid texts for. A missing file, list or text therefore costs only its own entries, and
 * ids keep their positions. The last result is kept in memory for later callers.
 */
#include "text/language_data.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace text_table {
namespace {

// 4 MiB; a larger file is refused before any memory is taken for it.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// The list must arrive at its final length, since that length is the expected count and is never
// changed here.
void ParseList(const nlohmann::json& value, const ListShape& shape, int language,
               std::string_view source, std::vector<std::string>& out) {
  if (!value.is_array()) {
    eng::Log::Error("text: ", source, ": list \"", shape.name, "\" is not an array");
    return;
  }
  const std::size_t expected = out.size();
  if (value.size() != expected) {
    eng::Log::Error("text: ", source, ": list \"", shape.name, "\" has ", value.size(),
                    " texts, expected ", expected);
  }
  // With 10 expected, a list of 12 loses its last two texts, and a list of 8 leaves ids 8 and 9 as
  // they were.
  const std::size_t count = std::min(expected, value.size());
  for (std::size_t id = 0; id < count; ++id) {
    const nlohmann::json& item = value[id];
    if (!item.is_string()) {
      eng::Log::Error("text: ", source, ": ", shape.name, "[", id, "] is not a string");
      // Only this id is skipped; later texts keep their own positions.
      continue;
    }
    out[id] = item.get<std::string>();
  }
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    eng::Log::Error("text: cannot read ", path.string(), ": ", error.message());
    return false;
  }
  if (size > kMaxFileBytes) {
    eng::Log::Error("text: ", path.string(), " is too large (", size, " bytes)");
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    eng::Log::Error("text: cannot open ", path.string());
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  file.read(out.data(), static_cast<std::streamsize>(size));
  // Cut to what was really read, in case the file yields fewer bytes than its reported size.
  out.resize(static_cast<std::size_t>(file.gcount()));
  return true;
}

}  // namespace

LanguageData EmptyLanguageData() {
  LanguageData data;
  for (int list = 0; list < kFilledListCount; ++list) {
    for (int language = 0; language < kLanguageCount; ++language) {
      data.texts[list][language].assign(TextCount(kListShapes[list], language), std::string());
    }
  }
  return data;
}

void ParseLanguageFile(std::string_view json, int language, std::string_view source,
                       LanguageData& data) {
  if (language < 0 || language >= kLanguageCount) {
    eng::Log::Error("text: ", source, ": language ", language, " is out of range");
    return;
  }
  // With exceptions off, broken JSON comes back as a discarded value, which the next check turns
  // into a log line.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    eng::Log::Error("text: ", source, ": not a JSON object of texts");
    return;
  }
  const auto name = root.find("name");
  if (name != root.end() && name->is_string()) {
    data.names[language] = name->get<std::string>();
  } else {
    eng::Log::Error("text: ", source, ": missing language \"name\"");
  }
  for (int list = 0; list < kFilledListCount; ++list) {
    const ListShape& shape = kListShapes[list];
    const auto value = root.find(std::string(shape.name));
    if (value == root.end()) {
      eng::Log::Error("text: ", source, ": missing list \"", shape.name, "\"");
      continue;
    }
    ParseList(*value, shape, language, source, data.texts[list][language]);
  }
}

LanguageData LoadLanguageData(const std::filesystem::path& dir) {
  LanguageData data = EmptyLanguageData();
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::filesystem::path path = dir / (std::string(kLanguageFiles[language]) + ".json");
    std::string json;
    if (ReadFile(path, json)) ParseLanguageFile(json, language, path.string(), data);
  }
  return data;
}

// Holds one folder at a time. Asking for another reloads into the same object, so references from
// earlier calls then show the new folder's texts.
const LanguageData& SharedLanguageData(const std::filesystem::path& dir) {
  static std::filesystem::path loaded_dir;
  static LanguageData data;
  static bool loaded = false;
  if (!loaded || dir != loaded_dir) {
    data = LoadLanguageData(dir);
    loaded_dir = dir;
    loaded = true;
  }
  return data;
}

}  // namespace text_table
