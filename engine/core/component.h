#pragma once
// Base of everything attached to an object, and the cast of a component to one of its types.
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>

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
  // Called when Destroy marks the component (it goes at the end of the frame).
  virtual void OnDestroyMarked() {}

 private:
  friend class Object;
  friend class Scene;
  friend class Runtime;
  Object* object_ = nullptr;
  std::shared_ptr<detail::Life> life_;
  bool destroy_pending_ = false;
};

namespace detail {
// A component type that declares its own reflected type (ENG_TYPE in its body).
template <class T>
concept OwnReflectedComponent =
    std::is_base_of_v<Component, T> && requires { typename T::ReflectBase; } &&
    std::is_same_v<decltype(&T::GetType), const TypeInfo& (T::*)() const>;
}  // namespace detail

// `c` as a T, or null (const with `c`). A reflected component type is told by the type
// registry's ids, with no language cast; an interface that components implement, by
// dynamic_cast. Debug builds check that both agree.
template <class T, class C>
requires std::is_base_of_v<Component, std::remove_const_t<C>>
auto ComponentCast(C* c) -> std::conditional_t<std::is_const_v<C>, const T, T>* {
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  if constexpr (detail::OwnReflectedComponent<T>) {
    Out* out = c && c->GetType().IsA(TypeOf<T>()) ? static_cast<Out*>(c) : nullptr;
    assert(out == dynamic_cast<Out*>(c) && "a reflected base differs from the class's base");
    return out;
  } else {
    return dynamic_cast<Out*>(c);
  }
}

}  // namespace eng
