#pragma once
// Base of everything attached to an object.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace eng {

class Object;
class Transform;
class Runtime;

class Component {
 public:
  static constexpr std::string_view kTypeName = "Component";
  using ReflectBase = void;

  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& GetType() const { return TypeOf<Component>(); }

  Object& object() { return *object_; }
  const Object& object() const { return *object_; }
  Transform& transform();
  const Transform& transform() const;
  const std::string& name() const;
  Runtime& runtime() const;

  template <class T>
  T* GetComponent() const;

  // True once Destroy was called, until the end of the frame removes it.
  bool destroying() const { return destroy_pending_; }
  const std::shared_ptr<detail::Life>& life_token() const { return life_; }

 protected:
  // Called when the component is attached, before any lifecycle callback.
  virtual void OnAttach() {}

 private:
  friend class Object;
  friend class Scene;
  friend class Runtime;
  Object* object_ = nullptr;
  std::shared_ptr<detail::Life> life_;
  bool destroy_pending_ = false;
};

}  // namespace eng
