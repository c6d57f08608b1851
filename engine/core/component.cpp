/*
 * Keeps a component's weak-handle token in step with its lifetime and forwards the accessors to
 * the owning object, so they may be called only once Object has set object_.
 */
#include "engine/core/component.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

Component::Component() : life_(std::make_shared<detail::Life>()) {}

Component::~Component() {
  life_->alive = false;
}

Transform& Component::transform() {
  return object_->transform();
}
const Transform& Component::transform() const {
  return std::as_const(*object_).transform();
}
const std::string& Component::name() const {
  return object_->name();
}
Runtime& Component::runtime() const {
  return object_->scene().runtime();
}

}  // namespace eng
