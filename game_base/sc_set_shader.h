#pragma once
// The shader switcher: sets of materials, each with one shader per graphics quality tier (the
// saved "UseHightQuality"). It gives them their tier's shader at once (when `start` is set, and
// whenever the menu saves a new tier), or one material per frame after the scene starts. A
// set's materials are those of the renderers it lists.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/core/ref.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng
struct ClassSetShader;

class sc_set_shader : public eng::Behaviour {
  ENG_TYPE(sc_set_shader, eng::Behaviour)

 public:
  enum class EnumSetShader {
    Standard = 0,
    Mobile_Diffuse = 1,
    Transparent_Cutout_Diffuse = 2,
    Mobile_Bumped_Diffuse = 3,
    Mobile_Bumped_Specular = 4,
    Unlit_Transparent = 5,
    Specular = 6,
    DiffuseReflectionSpec = 7,
    Diffuse = 8,
    Bumped_Specular = 9,
    Bumped_Diffuse = 10,
  };
  static constexpr int kShaderCount = 11;

  bool start = false;
  std::vector<ClassSetShader> material;
  std::vector<std::string> shaders;
  bool load = false;
  int quality = 0;
  int i = 0, j = 0;

  sc_set_shader();
  ~sc_set_shader() override;

  void Awake() override;
  void Update() override;

  // Reads the saved tier again and gives every material of every set its shader at once.
  void SetShader();

  // The saved quality tier, "UseHightQuality".
  static int SavedTier();
  // The shader name of `choice`; an out-of-range value gives the first.
  std::string_view ShaderName(EnumSetShader choice) const;

  static void Reflect(eng::TypeBuilder<sc_set_shader>& t);

 private:
  void ApplySet(const ClassSetShader& set);
  void ApplyTo(eng::Material& m, const ClassSetShader& set) const;
  void StepGradually();
  eng::Material* GradualMaterial();
  void AdvanceGradually();
};

// One set of materials with its shader at each quality tier.
struct ClassSetShader {
  ENG_RECORD(ClassSetShader)
  std::string name;
  std::vector<eng::Ref<eng::Renderer>> material;
  sc_set_shader::EnumSetShader very_low_shader = sc_set_shader::EnumSetShader::Mobile_Diffuse;
  sc_set_shader::EnumSetShader low_shader = sc_set_shader::EnumSetShader::Mobile_Diffuse;
  sc_set_shader::EnumSetShader hight_shader = sc_set_shader::EnumSetShader::Diffuse;
  sc_set_shader::EnumSetShader very_hight_shader = sc_set_shader::EnumSetShader::Diffuse;

  // The choice at `tier`: 0, 1, 2, anything else the highest.
  sc_set_shader::EnumSetShader ShaderOf(int tier) const;
  // The materials of the listed renderers, in order.
  std::vector<eng::Material*> Materials() const;

  static void Reflect(eng::TypeBuilder<ClassSetShader>& t);
};

template <>
struct eng::EnumNames<sc_set_shader::EnumSetShader> {
  static constexpr std::array<std::pair<std::string_view, int>, 11> kNames{
      {{"Standard", 0},
       {"Mobile_Diffuse", 1},
       {"Transparent_Cutout_Diffuse", 2},
       {"Mobile_Bumped_Diffuse", 3},
       {"Mobile_Bumped_Specular", 4},
       {"Unlit_Transparent", 5},
       {"Specular", 6},
       {"DiffuseReflectionSpec", 7},
       {"Diffuse", 8},
       {"Bumped_Specular", 9},
       {"Bumped_Diffuse", 10}}};
};
