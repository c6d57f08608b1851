/*
 * Holds a scene's objects and the behaviour lists, using indices stored in the objects and
 * behaviours themselves so that removal needs no search. Objects are removed by moving the last
 * one into the gap, so their order is not stable. Behaviours are removed by nulling their slots,
 * and Compact later closes the gaps in order. The finds are linear and return the first match in
 * the current object order.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace eng {

Scene::Scene(Runtime* runtime, std::string name, int build_index)
    : runtime_(runtime), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() {
  // Children before parents, so no transform outlives the list it is in.
  start_queue_.clear();
  // Goes down through last children to a leaf, frees it and starts again from the list's new end,
  // because ReleaseObject reorders the list.
  while (!objects_.empty()) {
    Object* leaf = objects_.back().get();
    while (leaf->transform().child_count() > 0) {
      leaf = &leaf->transform().GetChild(leaf->transform().child_count() - 1)->object();
    }
    leaf->transform().Detach();
    ReleaseObject(leaf).reset();
  }
}

Object* Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<Object>(this, std::move(name));
  Object* o = owned.get();
  AdoptObject(std::move(owned));
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

void Scene::AdoptObject(std::unique_ptr<Object> object) {
  object->scene_ = this;
  object->scene_slot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(object));
}

std::unique_ptr<Object> Scene::ReleaseObject(Object* object) {
  const size_t slot = static_cast<size_t>(object->scene_slot_);
  std::unique_ptr<Object> owned = std::move(objects_[slot]);
  // With A B C D, releasing slot 1 moves D there and sets its slot to 1. The last slot needs no
  // move: it was just emptied, and writing through it would dereference null.
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->scene_slot_ = static_cast<int>(slot);
  }
  objects_.pop_back();
  object->scene_slot_ = -1;
  for (const auto& c : object->components_) {
    if (auto* b = ComponentCast<Behaviour>(c.get())) RemoveBehaviour(b);
  }
  return owned;
}

void Scene::AddBehaviour(Behaviour* b) {
  b->scene_index_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(b);
  // Bit k stands for call list k: a mask of 5 puts the behaviour in lists 0 and 2.
  const uint32_t mask = b->GetType().callbacks;
  for (int k = 0; k < 4; ++k) {
    if (mask & (1u << k)) {
      b->call_slots_[k] = static_cast<int>(call_lists_[k].size());
      call_lists_[k].push_back(b);
    }
  }
}

void Scene::RemoveBehaviour(Behaviour* b) {
  // A negative index means already removed, so a second call does nothing.
  if (b->scene_index_ < 0) return;
  // Nulled rather than erased, so the indices held by the other behaviours stay right until
  // Compact.
  behaviours_[static_cast<size_t>(b->scene_index_)] = nullptr;
  b->scene_index_ = -1;
  for (int k = 0; k < 4; ++k) {
    if (b->call_slots_[k] >= 0) call_lists_[k][static_cast<size_t>(b->call_slots_[k])] = nullptr;
    b->call_slots_[k] = -1;
  }
  needs_compaction_ = true;
}

void Scene::Compact() {
  if (!needs_compaction_) return;
  needs_compaction_ = false;
  // Slides live entries down in place, keeping their order: [A, null, B] becomes [A, B] and B's
  // index goes from 2 to 1.
  size_t out = 0;
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    b->scene_index_ = static_cast<int>(out);
    behaviours_[out++] = b;
  }
  behaviours_.resize(out);
  for (int k = 0; k < 4; ++k) {
    size_t n = 0;
    for (Behaviour* b : call_lists_[k]) {
      if (!b) continue;
      b->call_slots_[k] = static_cast<int>(n);
      call_lists_[k][n++] = b;
    }
    call_lists_[k].resize(n);
  }
  std::erase_if(start_queue_, [](const Ref<Behaviour>& r) { return !r; });
}

void Scene::GetRootObjects(std::vector<Object*>& out) const {
  for (const auto& o : objects_) {
    if (!o->transform().parent()) out.push_back(o.get());
  }
}

Object* Scene::Find(std::string_view name_or_path) const {
  const size_t slash = name_or_path.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& o : objects_) {
      if (o->active_in_hierarchy() && !o->destroying() && o->name() == name_or_path) {
        return o.get();
      }
    }
    return nullptr;
  }
  const std::string_view root = name_or_path.substr(0, slash);
  for (const auto& o : objects_) {
    // Does not stop at the first root of that name: if "Game/Camera" is absent or inactive under
    // one "Game", the next is tried.
    if (o->transform().parent() || o->name() != root) continue;
    if (Transform* t = o->transform().Find(name_or_path.substr(slash + 1))) {
      if (t->object().active_in_hierarchy() && !t->object().destroying()) return &t->object();
    }
  }
  return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->active_in_hierarchy() && !o->destroying() && o->CompareTag(tag)) return o.get();
  }
  return nullptr;
}

void Scene::FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const {
  for (const auto& o : objects_) {
    if (o->active_in_hierarchy() && !o->destroying() && o->CompareTag(tag)) out.push_back(o.get());
  }
}

}  // namespace eng
