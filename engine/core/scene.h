#pragma once
// A scene owns its objects and the list of behaviours the frame loop calls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Runtime;

class Scene {
 public:
  Scene(Runtime* runtime, std::string name, int build_index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  Runtime& runtime() const { return *runtime_; }

  Object* CreateObject(std::string name, Transform* parent = nullptr);
  void GetRootObjects(std::vector<Object*>& out) const;
  // Every object of the scene, those being destroyed included.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  size_t behaviour_count() const { return behaviours_.size(); }
  // Takes an object out of the scene without callbacks (loader clean-up, scene moves).
  std::unique_ptr<Object> ReleaseObject(Object* object);

  // An active object by name, or by a path of names from a root ("Game/Camera").
  Object* Find(std::string_view name_or_path) const;
  Object* FindWithTag(std::string_view tag) const;
  void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroying() || (!include_inactive && !o->active_in_hierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool include_inactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroying() || (!include_inactive && !o->active_in_hierarchy())) continue;
      o->GetComponents<T>(out);
    }
  }

 private:
  friend class Object;
  friend class Runtime;
  friend class Behaviour;
  void AddBehaviour(Behaviour* b);
  void RemoveBehaviour(Behaviour* b);
  void AdoptObject(std::unique_ptr<Object> object);
  void Compact();

  Runtime* runtime_;
  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Behaviour*> behaviours_;     // null slots are compacted at the end of the frame
  std::vector<Behaviour*> call_lists_[4];  // per callback: Update, FixedUpdate, LateUpdate, OnGUI
  std::vector<Ref<Behaviour>> start_queue_;
  bool needs_compaction_ = false;
};

}  // namespace eng
