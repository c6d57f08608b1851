#pragma once
// Resources by path under the data folder, loaded once and cached: object templates here,
// other kinds (textures, clips, meshes) through loaders their services register.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// An object tree described in a file (data/templates/<path>.json), instantiated by path.
class Template {
 public:
  Template(std::string path, std::string file, nlohmann::json object)
      : path_(std::move(path)), file_(std::move(file)), object_(std::move(object)) {}
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& object() const { return object_; }

 private:
  std::string path_;
  std::string file_;
  nlohmann::json object_;
};

class Resources {
 public:
  // One data folder, or several separated by ':' and searched in order (generated scene data
  // in the build tree before the source tree's data).
  explicit Resources(std::string data_dirs);
  ~Resources();

  const std::string& data_dir() const { return roots_.front(); }
  const std::vector<std::string>& roots() const { return roots_; }
  // Full path of a file under the first data folder that has it (or under the first folder
  // when none has it); empty when the path is absolute or leaves the data folders.
  std::string Resolve(std::string_view relative) const;

  // Null (with *error set and a log line) when missing or malformed.
  const Template* LoadTemplate(std::string_view path, std::string* error = nullptr);
  // Registers a template made in code under a path (tests, generated content).
  const Template* AddTemplate(std::string path, nlohmann::json object);

  template <class T>
  using Loader = std::function<std::unique_ptr<T>(const std::string& path)>;

  template <class T>
  void RegisterLoader(Loader<T> loader) {
    auto cache = std::make_unique<Cache<T>>();
    cache->loader = std::move(loader);
    caches_[std::type_index(typeid(T))] = std::move(cache);
  }
  // The resource of type T at a path, loading it on first use; null when it cannot be had.
  template <class T>
  T* Load(std::string_view path) {
    auto it = caches_.find(std::type_index(typeid(T)));
    if (it == caches_.end()) return nullptr;
    auto& cache = static_cast<Cache<T>&>(*it->second);
    auto found = cache.items.find(path);
    if (found != cache.items.end()) return found->second.get();
    std::string key(path);
    std::unique_ptr<T> item = cache.loader ? cache.loader(key) : nullptr;
    T* raw = item.get();
    // A failure is not kept: the next call tries again.
    if (raw) cache.items.emplace(std::move(key), std::move(item));
    return raw;
  }
  // Adds a resource made in code (a generated texture, a test mesh).
  template <class T>
  T* Add(std::string path, std::unique_ptr<T> item) {
    auto it = caches_.find(std::type_index(typeid(T)));
    if (it == caches_.end()) {
      RegisterLoader<T>(nullptr);
      it = caches_.find(std::type_index(typeid(T)));
    }
    auto& cache = static_cast<Cache<T>&>(*it->second);
    T* raw = item.get();
    cache.items[std::move(path)] = std::move(item);
    return raw;
  }
  void Clear();

 private:
  // Looks a path up without making a string of it.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  struct CacheBase {
    virtual ~CacheBase() = default;
    virtual void Clear() = 0;
  };
  template <class T>
  struct Cache : CacheBase {
    Loader<T> loader;
    std::unordered_map<std::string, std::unique_ptr<T>, PathHash, std::equal_to<>> items;
    void Clear() override { items.clear(); }
  };

  std::vector<std::string> roots_;
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
  std::unordered_map<std::string, bool> failed_templates_;  // logged once each
  std::unordered_map<std::type_index, std::unique_ptr<CacheBase>> caches_;
};

}  // namespace eng
