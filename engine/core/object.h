/*
 * Holds an object's state, owns its components and defines the templates that look components up
 * on the object, among its descendants and along its ancestors. The lookups skip components
 * already marked for destruction and match types through ComponentCast, while the tree walks
 * follow the Transform links. Component::GetComponent is defined here too, because its body needs
 * the complete Object.
 */
#pragma once
// An object of a scene: name, tag, layer, active flag, a transform and components.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class Object {
 public:
  static constexpr std::string_view kTypeName = "Object";

  Object(Scene* scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);
  bool is_static() const { return is_static_; }
  void set_static(bool s) { is_static_ = s; }

  // The object's own switch. An object can be active here and still be inactive in the hierarchy,
  // when an ancestor is switched off.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  uint64_t id() const { return id_; }
  bool destroying() const { return destroy_pending_; }
  const std::shared_ptr<detail::Life>& life_token() const { return life_; }

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    (void)TypeOf<T>();
    // The raw pointer is taken before the move, because Attach takes ownership and the caller only
    // borrows the result.
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // By reflected type; null when the type cannot be created.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    // The first match in attach order wins, and asking for a base type or an interface finds a
    // component derived from it.
    for (const auto& c : components_) {
      if (c->destroy_pending_) continue;
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(std::string_view type_name) const;

  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    // Appends and never clears out, which lets GetComponentsInChildren gather a whole subtree into
    // one vector.
    for (const auto& c : components_) {
      if (c->destroy_pending_) continue;
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Counts the components added to or removed from any object: a cache of what an object's
  // components do holds while the count stays.
  static uint64_t component_changes() { return component_changes_.load(std::memory_order_relaxed); }
  // Relaxed order is enough for a bare count, but it does not make the component change itself
  // visible to other threads.
  static void CountComponentChange() { component_changes_.fetch_add(1, std::memory_order_relaxed); }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parent_active);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool is_static_ = false;
  bool active_self_ = true;
  // Derived from active_self_ and the parent's value. Change it through UpdateActiveInHierarchy,
  // so that the behaviours are told and the children follow.
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool persistent_ = false;
  uint64_t id_;
  int scene_slot_ = -1;
  // Borrowed from the first entry of components_, which owns it; the constructor sets both.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<detail::Life> life_;
  static inline std::atomic<uint64_t> component_changes_{0};
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Object::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  // Depth first, the object itself before its children: a match on a grandchild under the first
  // child is returned before one on the second child.
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->object().GetComponentInChildren<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_->children()) {
    child->object().GetComponentsInChildren<T>(out, include_inactive);
  }
}

template <class T>
T* Object::GetComponentInParent() const {
  // Starts at the object itself and, unlike the search through children, does not look at the
  // active flags.
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->object().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace eng
