/*
 * Connects the template handles to the shared cached loader and binds just the path or name of
 * each handle. The cached pointer and its store are left unbound, being run-time state that Load
 * rebuilds.
 */
#include "game_base/resource_handles.h"

#include "engine/core/reflect.h"

const eng::Template* ResourcesTransform::Load() {
  // The cache and its store are passed by reference, so the loader updates both together.
  return resource_handle::Load(path, current_transform, loaded_from_);
}

const eng::Template* ClassResourcesObject::Load() {
  return resource_handle::Load(name, transform, loaded_from_);
}

void ResourcesTexture::Reflect(eng::TypeBuilder<ResourcesTexture>& t) {
  t.Field("path", &ResourcesTexture::path);
}

void ResourcesTransform::Reflect(eng::TypeBuilder<ResourcesTransform>& t) {
  t.Field("path", &ResourcesTransform::path);
}

void ClassResourcesObject::Reflect(eng::TypeBuilder<ClassResourcesObject>& t) {
  t.Field("name", &ClassResourcesObject::name);
}
