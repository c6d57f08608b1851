/*
 * Stores a material's properties and condenses them into a key for batching. The names "_Color"
 * and "_MainTex" are routed to dedicated fields, while other names live in small lists searched
 * from the front. Getters fall back to a default when a name is missing, and setters add the
 * entry. BatchKey folds the current values into one hash at each call, so nothing has to be
 * invalidated after a change.
 */
#include "engine/render/material.h"

#include <bit>
#include <functional>

#include "engine/core/reflect.h"

namespace eng {
namespace {

template <class List>
auto* FindNamed(List& list, std::string_view name) {
  for (auto& item : list) {
    if (item.name == name) return &item;
  }
  // decltype doesn't evaluate list[0], so an empty list is fine here. The cast gives both returns
  // the same pointer type, which auto requires, and keeps it const for a const list.
  return static_cast<decltype(&list[0])>(nullptr);
}

// The entry named `name`, added with its defaults when the list has none.
template <typename List>
auto& FindOrAddNamed(List& list, std::string_view name) {
  if (auto* item = FindNamed(list, name)) return *item;
  // Growing the vector may move its entries, so a reference returned earlier must not be kept
  // across the next added name.
  list.emplace_back();
  list.back().name = std::string(name);
  return list.back();
}

// The running hash feeds into each step, so the result depends on the order of the values as well
// as on the values.
void Mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void MixFloat(uint64_t& h, float f) {
  // Hashes the bit pattern, not the numeric value: 0.0 and -0.0 compare equal but mix differently.
  Mix(h, std::bit_cast<uint32_t>(f));
}
void MixColor(uint64_t& h, const Color& c) {
  MixFloat(h, c.r);
  MixFloat(h, c.g);
  MixFloat(h, c.b);
  MixFloat(h, c.a);
}

}  // namespace

void MaterialFloat::Reflect(TypeBuilder<MaterialFloat>& t) {
  t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}
void MaterialColor::Reflect(TypeBuilder<MaterialColor>& t) {
  t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}
void MaterialTexture::Reflect(TypeBuilder<MaterialTexture>& t) {
  t.Field("name", &MaterialTexture::name)
      .Field("path", &MaterialTexture::path)
      .Field("offset", &MaterialTexture::offset);
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("main_texture", &Material::main_texture)
      .Field("main_texture_scale", &Material::main_texture_scale)
      .Field("main_texture_offset", &Material::main_texture_offset)
      .Field("render_queue", &Material::render_queue)
      .Field("floats", &Material::floats)
      .Field("colors", &Material::colors)
      .Field("textures", &Material::textures);
}

int Material::queue() const {
  // Zero is a queue of its own; only negative values defer to the shader.
  return render_queue >= 0 ? render_queue : shader_info().queue;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const auto* f = FindNamed(floats, name);
  return f ? f->value : fallback;
}
bool Material::HasFloat(std::string_view name) const {
  return FindNamed(floats, name) != nullptr;
}
void Material::SetFloat(std::string_view name, float value) {
  FindOrAddNamed(floats, name).value = value;
}

Color Material::GetColor(std::string_view name) const {
  if (name == "_Color") return color;
  const auto* c = FindNamed(colors, name);
  return c ? c->value : Color::White();
}
void Material::SetColor(std::string_view name, const Color& value) {
  if (name == "_Color") {
    color = value;
  } else {
    FindOrAddNamed(colors, name).value = value;
  }
}

std::string Material::GetTexturePath(std::string_view name) const {
  if (name == "_MainTex") return main_texture;
  const auto* t = FindNamed(textures, name);
  return t ? t->path : std::string();
}
void Material::SetTexturePath(std::string_view name, std::string path) {
  if (name == "_MainTex") {
    main_texture = std::move(path);
  } else {
    FindOrAddNamed(textures, name).path = std::move(path);
  }
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  if (name == "_MainTex") return main_texture_offset;
  const auto* t = FindNamed(textures, name);
  return t ? t->offset : Vector2{0, 0};
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  if (name == "_MainTex") {
    main_texture_offset = offset;
  } else {
    // An offset set for an unknown name creates an entry with an empty path, and a later
    // SetTexturePath fills in that same entry.
    FindOrAddNamed(textures, name).offset = offset;
  }
}

uint64_t Material::BatchKey() const {
  uint64_t h = std::hash<std::string>()(shader);
  MixColor(h, color);
  Mix(h, std::hash<std::string>()(main_texture));
  // The address stands for the texture object, so two objects with identical pixels get separate
  // batches.
  Mix(h, reinterpret_cast<uintptr_t>(main_texture_object));
  MixFloat(h, main_texture_scale.x);
  MixFloat(h, main_texture_scale.y);
  MixFloat(h, main_texture_offset.x);
  MixFloat(h, main_texture_offset.y);
  Mix(h, static_cast<uint64_t>(render_queue));
  // Entries are mixed in list order, so the same properties added in another order usually give
  // another key, which costs a batch but doesn't change the drawing.
  for (const auto& f : floats) {
    Mix(h, std::hash<std::string>()(f.name));
    MixFloat(h, f.value);
  }
  for (const auto& c : colors) {
    Mix(h, std::hash<std::string>()(c.name));
    MixColor(h, c.value);
  }
  for (const auto& t : textures) Mix(h, std::hash<std::string>()(t.path));
  return h;
}

}  // namespace eng
