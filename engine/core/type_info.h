#pragma once
// Reflection: every component and record type registers its fields and the methods that may be
// called by name, once, next to its definition (a static Reflect(TypeBuilder<T>&)).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/variant.h"

namespace eng {

class Component;
class Behaviour;
class LoadContext;

// The per-frame callbacks a behaviour type overrides; the frame loop calls only those.
enum CallbackBits : uint32_t {
  kCallUpdate = 1,
  kCallFixedUpdate = 2,
  kCallLateUpdate = 4,
  kCallOnGUI = 8,
  kCallAll = 15,
  // The trigger events and the collision events: the physics delivers each kind only to types
  // that handle it, and does not test trigger pairs that no type hears.
  kCallTriggerEvents = 16,
  kCallCollisionEvents = 32,
  kCallPhysicsEvents = kCallTriggerEvents | kCallCollisionEvents,
};

struct FieldInfo {
  std::string name;
  std::string type_name;
  // Sets the field of `owner` from scene data; throws LoadError on a bad value.
  std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx)> read;
  // The field's value as scene data.
  std::function<void(const void* owner, nlohmann::json& out)> write;
};

struct MethodInfo {
  std::string name;
  std::vector<int> params;  // Variant alternative indices
  // Calls the method; false (and a log line) when the arguments do not match.
  std::function<bool(void* self, std::span<const Variant> args)> call;
  bool Accepts(std::span<const Variant> args) const;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  // The registry's id of the type, and the ids from the root type down to this one: a type
  // is another when its lineage holds the other's id at the other's depth.
  uint32_t id = 0;
  std::vector<uint32_t> lineage;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  Component* (*create)() = nullptr;  // set for concrete component types
  bool is_component = false;
  uint32_t callbacks = kCallAll;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const {
    if (other.lineage.empty() || lineage.empty()) return IsABase(other);
    const size_t depth = other.lineage.size() - 1;
    return depth < lineage.size() && lineage[depth] == other.id;
  }

 private:
  bool IsABase(const TypeInfo& other) const;
};

// Types by name, for scene files and remote calls.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(std::string_view name) const;
  // Files the type under its name; returns the type's id (1, 2, ... in the order of first use).
  uint32_t Add(const TypeInfo* type);
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::string, const TypeInfo*> by_name_;
  uint32_t next_id_ = 1;
};

template <class T>
class TypeBuilder;

template <class T>
const TypeInfo& TypeOf();

// Makes a type known by name to scene files (types are otherwise registered on first use).
template <class T>
void Register() {
  (void)TypeOf<T>();
}

namespace detail {

// Defined with Behaviour, where the callbacks are declared.
template <class T>
uint32_t BehaviourCallbacks();

template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

template <class T>
concept HasBase = requires {
  typename T::ReflectBase;
};

template <class T>
std::remove_cvref_t<T> ArgAs(const Variant& v) {
  using D = std::remove_cvref_t<T>;
  return std::get<D>(v);
}

template <class C, class... A, size_t... I>
void CallWith(C* self, void (C::*fn)(A...), [[maybe_unused]] std::span<const Variant> args,
              std::index_sequence<I...>) {
  (self->*fn)(ArgAs<A>(args[I])...);
}

bool CheckArgs(std::string_view method, std::span<const int> params, std::span<const Variant> args);

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member);
  // A field declared in a base class, registered in the derived type's own field order.
  template <class F, class B>
  requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) TypeBuilder& Field(std::string name,
                                                                                F B::*member) {
    return Field(std::move(name), static_cast<F T::*>(member));
  }

  template <class C, class... A>
  requires(std::is_base_of_v<C, T> &&
           (VariantType<A> && ...)) TypeBuilder& Method(std::string name, void (C::*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.params = {VariantIndexOf<std::remove_cvref_t<A>>()...};
    m.call = [fn, m_name = m.name, params = m.params](void* self, std::span<const Variant> args) {
      if (!detail::CheckArgs(m_name, params, args)) return false;
      detail::CallWith(static_cast<C*>(static_cast<T*>(self)), fn, args,
                       std::index_sequence_for<A...>{});
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

// Declares a reflected type inside its class: its scene-file name and its reflected base.
#define ENG_TYPE(Type, Base)                           \
 public:                                               \
  static constexpr std::string_view kTypeName = #Type; \
  using ReflectBase = Base;                            \
  const ::eng::TypeInfo& GetType() const override {    \
    return ::eng::TypeOf<Type>();                      \
  }

// For plain records (no virtual GetType).
#define ENG_RECORD(Type) \
 public:                 \
  static constexpr std::string_view kTypeName = #Type;

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo();  // lives for the program
    t->name = std::string(T::kTypeName);
    if constexpr (detail::HasBase<T>) {
      if constexpr (!std::is_void_v<typename T::ReflectBase>) {
        static_assert(std::is_base_of_v<typename T::ReflectBase, T>,
                      "a type's reflected base is one of its bases");
        t->base = &TypeOf<typename T::ReflectBase>();
      }
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      static_assert(std::is_same_v<decltype(&T::GetType), const TypeInfo& (T::*)() const>,
                    "a component type declares ENG_TYPE(Type, Base) in its own body");
      t->is_component = true;
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        t->create = []() -> Component* { return new T(); };
      }
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) t->callbacks = detail::BehaviourCallbacks<T>();
    if constexpr (detail::HasReflect<T>) {
      TypeBuilder<T> builder(*t);
      T::Reflect(builder);
    }
    t->id = TypeRegistry::Get().Add(t);
    if (t->base) t->lineage = t->base->lineage;
    t->lineage.push_back(t->id);
    return t;
  }();
  return *info;
}

}  // namespace eng
