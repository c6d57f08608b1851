/*
 * Turns relative paths into files under an ordered list of root folders and keeps parsed templates
 * in a map keyed by path. LoadTemplate goes through Resolve for the path checks and the search,
 * then reads and parses the file. The map owns the templates, so a returned pointer lasts until
 * Clear or until AddTemplate replaces that key.
 */
#include "engine/core/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

namespace eng {

Resources::Resources(std::string data_dirs) {
  size_t start = 0;
  // Empty pieces are skipped, so "a::b:" gives the roots a and b. After a trailing colon start
  // equals the size, and the next find ends the loop.
  while (start <= data_dirs.size()) {
    const size_t colon = data_dirs.find(':', start);
    const size_t end = colon == std::string::npos ? data_dirs.size() : colon;
    if (end > start) roots_.push_back(data_dirs.substr(start, end - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (roots_.empty()) roots_.push_back("data");
}

Resources::~Resources() = default;

std::string Resources::Resolve(std::string_view relative) const {
  const std::filesystem::path rel(relative);
  if (relative.empty() || rel.is_absolute()) return {};
  // A ".." in any position is refused, even in "a/../b", which would stay inside the root.
  for (const auto& part : rel) {
    if (part == "..") return {};
  }
  // With a single root the disk check is skipped, as both outcomes would give the same path.
  if (roots_.size() > 1) {
    for (const std::string& root : roots_) {
      std::filesystem::path candidate = std::filesystem::path(root) / rel;
      std::error_code ec;
      if (std::filesystem::exists(candidate, ec)) return candidate.string();
    }
  }
  return (std::filesystem::path(roots_.front()) / rel).string();
}

const Template* Resources::LoadTemplate(std::string_view path, std::string* error) {
  std::string key(path);
  // "ui/panel" and "ui/panel.json" share one entry.
  if (key.size() > 5 && key.ends_with(".json")) key.resize(key.size() - 5);
  if (auto it = templates_.find(key); it != templates_.end()) return it->second.get();
  std::string err;
  const std::string file = Resolve("templates/" + key + ".json");
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) {
    err = "no template \"" + key + "\"";
  } else {
    std::ostringstream buf;
    buf << in.rdbuf();
    nlohmann::json doc;
    if (SceneLoader::ParseJson(file, buf.str(), &doc, &err)) {
      if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
        err = file + ": a template file needs an \"object\"";
      } else {
        auto t = std::make_unique<Template>(key, file, std::move(doc["object"]));
        return templates_.emplace(key, std::move(t)).first->second.get();
      }
    }
  }
  // Only the log line is held back on repeats; the file is tried again on each call.
  if (!failed_templates_[key]) {
    failed_templates_[key] = true;
    Log::Error(err);
  }
  if (error) *error = err;
  return nullptr;
}

const Template* Resources::AddTemplate(std::string path, nlohmann::json object) {
  auto t = std::make_unique<Template>(path, "template " + path, std::move(object));
  auto& slot = templates_[path];
  slot = std::move(t);
  return slot.get();
}

void Resources::Clear() {
  templates_.clear();
  for (auto& [type, cache] : caches_) cache->Clear();
}

}  // namespace eng
