/*
 * Reads an ordered list of scene names from a JSON file and maps between a name and its position,
 * which serves as the scene's index.
 */
#include "engine/core/build_list.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/scene_loader.h"

namespace eng {

bool BuildList::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot read the build list";
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  nlohmann::json doc;
  if (!SceneLoader::ParseJson(path, buf.str(), &doc, error)) return false;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    *error = path + ": needs a \"scenes\" list";
    return false;
  }
  // Names gather in a local list and replace scenes_ only once all are valid, so a failed Load
  // keeps the previous list.
  std::vector<std::string> scenes;
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string() || s.get<std::string>().empty()) {
      *error = path + ": scene names must be non-empty strings";
      return false;
    }
    scenes.push_back(s.get<std::string>());
  }
  scenes_ = std::move(scenes);
  return true;
}

int BuildList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    // The match is exact and case-sensitive; for a repeated name the first index wins.
    if (scenes_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string BuildList::NameOf(int index) const {
  // The -1 that IndexOf returns for an unknown name ends up here as an empty string.
  if (index < 0 || index >= size()) return {};
  return scenes_[static_cast<size_t>(index)];
}

}  // namespace eng
