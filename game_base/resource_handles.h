#pragma once
// Lazy handles that load an asset by resource path on first use and keep it. A failed load
// (empty path, missing resource, wrong kind) leaves the handle empty, so the next call tries
// again; an asset of a store that is no longer the current one counts as empty.
#include <string>
#include <type_traits>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/type_info.h"

namespace eng {
class Texture2D;
}

namespace resource_handle {

template <class T>
T* LoadFromStore(eng::Resources& store, const std::string& path) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, eng::Template>) {
    return store.LoadTemplate(path);
  } else {
    return store.Load<std::remove_const_t<T>>(path);
  }
}

// The cached asset while it is held by the current store; otherwise a new load from it.
template <class T>
T* Load(const std::string& path, T*& current, const eng::Resources*& loaded_from) {
  eng::Resources& store = eng::CurrentRuntime().resources();
  if (current && loaded_from == &store) return current;
  current = nullptr;
  loaded_from = nullptr;
  if (path.empty()) return nullptr;
  current = LoadFromStore<T>(store, path);
  if (current) loaded_from = &store;
  return current;
}

}  // namespace resource_handle

class ResourcesTexture {
  ENG_RECORD(ResourcesTexture)

 public:
  std::string path;
  eng::Texture2D* current_texture = nullptr;

  // Compiled where the render service's texture type is complete.
  template <class Texture = eng::Texture2D>
  Texture* Load() {
    static_assert(std::is_same_v<Texture, eng::Texture2D>);
    return resource_handle::Load<Texture>(path, current_texture, loaded_from_);
  }
  // The store reads a resource at once, so the asynchronous form is the same load.
  template <class Texture = eng::Texture2D>
  Texture* LoadAsync() {
    return Load<Texture>();
  }

  static void Reflect(eng::TypeBuilder<ResourcesTexture>& t);

 private:
  const eng::Resources* loaded_from_ = nullptr;
};

class ResourcesTransform {
  ENG_RECORD(ResourcesTransform)

 public:
  std::string path;
  const eng::Template* current_transform = nullptr;

  const eng::Template* Load();
  const eng::Template* LoadAsync() { return Load(); }

  static void Reflect(eng::TypeBuilder<ResourcesTransform>& t);

 private:
  const eng::Resources* loaded_from_ = nullptr;
};

// A character or vehicle template: its resource path and the template once loaded.
class ClassResourcesObject {
  ENG_RECORD(ClassResourcesObject)

 public:
  const eng::Template* transform = nullptr;
  std::string name;

  const eng::Template* Load();

  static void Reflect(eng::TypeBuilder<ClassResourcesObject>& t);

 private:
  const eng::Resources* loaded_from_ = nullptr;
};
