/*
 * Looks up reflected types, fields and methods by name and checks call arguments against a
 * method's parameters. TypeOf builds a TypeInfo once and files it through TypeRegistry::Add;
 * member lookups then walk from the derived type up its base chain. CheckArgs runs before the
 * std::get calls that unpack arguments, which would throw on a wrong alternative.
 */
#include "engine/core/type_info.h"

#include "engine/core/log.h"

namespace eng {

std::string_view VariantTypeName(size_t index) {
  static constexpr std::string_view kNames[] = {
      "none",    "bool",       "int",   "long",  "float",    "double",     "string",     "Vector2",
      "Vector3", "Quaternion", "Color", "bytes", "int list", "float list", "string list"};
  // Catches a differing count only; the names must also be kept in the order of Variant's
  // alternatives.
  static_assert(std::size(kNames) == std::variant_size_v<Variant>);
  return index < std::size(kNames) ? kNames[index] : "?";
}

// The derived type is searched first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const MethodInfo& m : t->methods) {
      if (m.name == method) return &m;
    }
  }
  return nullptr;
}

// Fallback for IsA when a lineage is still empty, as it is while TypeOf runs the type's Reflect.
bool TypeInfo::IsABase(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

bool MethodInfo::Accepts(std::span<const Variant> args) const {
  if (args.size() != params.size()) return false;
  for (size_t i = 0; i < args.size(); ++i) {
    // No conversions are made: an int for a float parameter is refused.
    if (static_cast<int>(args[i].index()) != params[i]) return false;
  }
  return true;
}

namespace detail {
bool CheckArgs(std::string_view method, std::span<const int> params,
               std::span<const Variant> args) {
  bool ok = args.size() == params.size();
  for (size_t i = 0; ok && i < args.size(); ++i) {
    ok = static_cast<int>(args[i].index()) == params[i];
  }
  if (!ok) {
    std::string got;
    for (const Variant& a : args) {
      if (!got.empty()) got += ", ";
      got += VariantTypeName(a.index());
    }
    std::string want;
    for (int p : params) {
      if (!want.empty()) want += ", ";
      want += VariantTypeName(static_cast<size_t>(p));
    }
    // An int passed to a method "Move" that takes a float logs: call of Move(float) with (int)
    // dropped.
    Log::Warn("call of ", method, "(", want, ") with (", got, ") dropped");
  }
  return ok;
}
}  // namespace detail

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

// The first type keeps a contested name; a later one is logged and still gets its own id, but Find
// does not return it.
uint32_t TypeRegistry::Add(const TypeInfo* type) {
  auto [it, inserted] = by_name_.emplace(type->name, type);
  if (!inserted && it->second != type) Log::Error("two types named ", type->name);
  return next_id_++;
}

// The order is that of the hash map, not of registration.
std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, type] : by_name_) out.push_back(type);
  return out;
}

}  // namespace eng
