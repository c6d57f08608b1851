#pragma once
// What a renderer draws its mesh with: a shader by name, a colour, a main texture with tiling
// and offset, named properties and a render queue.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/shader.h"

namespace eng {

class Texture2D;
template <class T>
class TypeBuilder;

struct MaterialFloat {
  ENG_RECORD(MaterialFloat)
  std::string name;
  float value = 0;
  static void Reflect(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
  ENG_RECORD(MaterialColor)
  std::string name;
  Color value = Color::White();
  static void Reflect(TypeBuilder<MaterialColor>& t);
};

struct MaterialTexture {
  ENG_RECORD(MaterialTexture)
  std::string name;
  std::string path;  // under the data folder, e.g. "textures/brick.png"
  Vector2 offset{0, 0};
  static void Reflect(TypeBuilder<MaterialTexture>& t);
};

class Material {
  ENG_RECORD(Material)

 public:
  Material() = default;
  explicit Material(std::string shader_name) : shader(std::move(shader_name)) {}

  std::string shader = "Diffuse";
  Color color = Color::White();
  std::string main_texture;  // resource path; empty: white
  Vector2 main_texture_scale{1, 1};
  Vector2 main_texture_offset{0, 0};
  int render_queue = -1;  // -1: the shader's queue
  std::vector<MaterialFloat> floats;
  std::vector<MaterialColor> colors;
  std::vector<MaterialTexture> textures;

  ShaderInfo shader_info() const { return Shader::Find(shader); }
  int queue() const;

  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);
  bool HasFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  std::string GetTexturePath(std::string_view name) const;
  void SetTexturePath(std::string_view name, std::string path);
  // "_MainTex" is the main texture's offset; another name's is kept with that texture.
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  // A texture made in code; it overrides main_texture while it lives.
  void SetMainTexture(const Texture2D* texture) { main_texture_object = texture; }

  const Texture2D* main_texture_object = nullptr;

  // Equal keys draw the same: the renderer batches by it.
  uint64_t BatchKey() const;

  static void Reflect(TypeBuilder<Material>& t);
};

}  // namespace eng
