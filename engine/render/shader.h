#pragma once
// Shader names as materials and scene data spell them, mapped to the renderer's own programs.
#include <string>
#include <string_view>

namespace eng {

enum class Program { kLit, kUnlit, kParticles, kWater };
enum class BlendMode { kOpaque, kCutout, kAlpha, kAdditive };

struct ShaderInfo {
  Program program = Program::kLit;
  BlendMode blend = BlendMode::kOpaque;
  int queue = 2000;       // 2000 geometry, 2450 alpha test, 3000 transparent
  bool specular = false;  // a highlight from the main light
  bool two_sided = false;
};

class Shader {
 public:
  // Case-insensitive. An unknown name gives the lit program and one warning per name.
  static ShaderInfo Find(std::string_view name);
  // True when the name is one of the renderer's known names.
  static bool IsKnown(std::string_view name);
};

}  // namespace eng
