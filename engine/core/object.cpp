/*
 * Creates objects, attaches components and carries activation changes down the transform tree.
 * Both ways of adding a component end in Attach, which sets the owner before any callback, then
 * registers behaviours with the scene. SetActive works out the parent's state and hands it to
 * UpdateActiveInHierarchy, which goes on to the children only when the object's effective state
 * flips. While the runtime has activation suspended, behaviours are registered but not woken here.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {
namespace {
std::atomic<uint64_t> g_next_object_id{1};
}

Object::Object(Scene* scene, std::string name)
    : scene_(scene),
      name_(std::move(name)),
      id_(g_next_object_id++),
      life_(std::make_shared<detail::Life>()) {
  // Goes in without Attach, so it gets no OnAttach call and adds nothing to the change count.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->object_ = this;
  components_.push_back(std::move(t));
}

Object::~Object() {
  life_->alive = false;
  // Components go in reverse order; the transform last.
  while (!components_.empty()) components_.pop_back();
}

void Object::set_layer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  CountComponentChange();
  c->OnAttach();
  if (auto* b = ComponentCast<Behaviour>(c)) {
    scene_->AddBehaviour(b);
    Runtime& rt = scene_->runtime();
    if (!rt.activation_suspended() && active_in_hierarchy_) rt.AwakeAndEnable(*b);
  }
}

Component* Object::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("cannot add component ", type.name, " to ", name_);
    return nullptr;
  }
  Component* c = type.create();
  Attach(std::unique_ptr<Component>(c));
  return c;
}

Component* Object::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (!c->destroy_pending_ && c->GetType().IsA(type)) return c.get();
  }
  return nullptr;
}

Component* Object::GetComponent(std::string_view type_name) const {
  const TypeInfo* type = TypeRegistry::Get().Find(type_name);
  return type ? GetComponent(*type) : nullptr;
}

void Object::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Transform* parent = transform_->parent();
  UpdateActiveInHierarchy(parent ? parent->object().active_in_hierarchy() : true);
}

void Object::UpdateActiveInHierarchy(bool parent_active) {
  const bool now = parent_active && active_self_;
  // Under an inactive parent, flipping active_self_ gives false again, so nothing below needs a
  // visit.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  Runtime& rt = scene_->runtime();
  // By index, with the size read again each pass, since a callback may attach components and move
  // the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = ComponentCast<Behaviour>(components_[i].get());
    if (!b || b->destroy_pending_) continue;
    if (now) {
      if (!rt.activation_suspended()) rt.AwakeAndEnable(*b);
    } else if (b->enable_called_) {
      // Cleared first, so a nested deactivation from inside OnDisable does not call it again.
      b->enable_called_ = false;
      b->OnDisable();
    }
  }
  for (size_t i = 0; i < transform_->children().size(); ++i) {
    transform_->children()[i]->object().UpdateActiveInHierarchy(now);
  }
}

}  // namespace eng
