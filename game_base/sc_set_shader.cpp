/*
 * Gives materials the shader of the saved quality tier in one of two ways. SetShader walks every
 * set at once; otherwise Update handles one position per frame, with `i` as the set and `j` as the
 * material within it, until `load` is set. Both end in ApplyTo, which relies on `quality`, so
 * Awake reads the tier even when it applies nothing.
 */
#include "game_base/sc_set_shader.h"

#include "engine/core/saved_settings.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

// The value of EnumSetShader is the index into this table, so the order must follow the enum:
// Unlit_Transparent is 5 and finds "Unlit/Transparent".
constexpr std::array<std::string_view, sc_set_shader::kShaderCount> kShaderNames{
    "Standard",
    "Mobile/Diffuse",
    "Legacy Shaders/Transparent/Cutout/Diffuse",
    "Mobile/Bumped Diffuse",
    "Mobile/Bumped Specular",
    "Unlit/Transparent",
    "Legacy Shaders/Specular",
    "Reflective/Diffuse Reflection Spec",
    "Legacy Shaders/Diffuse",
    "Legacy Shaders/Bumped Specular",
    "Legacy Shaders/Bumped Diffuse",
};

}  // namespace

sc_set_shader::sc_set_shader() : shaders(kShaderNames.begin(), kShaderNames.end()) {}

// Defined here because the header only forward-declares ClassSetShader before the class, and
// destroying the vector of sets needs the full type.
sc_set_shader::~sc_set_shader() = default;

int sc_set_shader::SavedTier() {
  return eng::SavedSettings::GetInt("UseHightQuality");
}

void sc_set_shader::Awake() {
  quality = SavedTier();
  if (start) SetShader();
}

// A switcher that applied everything at creation has nothing left to do.
void sc_set_shader::Update() {
  if (start || load) return;
  StepGradually();
}

void sc_set_shader::SetShader() {
  quality = SavedTier();
  for (const ClassSetShader& set : material) ApplySet(set);
}

void sc_set_shader::ApplySet(const ClassSetShader& set) {
  for (eng::Material* m : set.Materials()) ApplyTo(*m, set);
}

void sc_set_shader::ApplyTo(eng::Material& m, const ClassSetShader& set) const {
  const std::string_view name = ShaderName(set.ShaderOf(quality));
  // Comparing first avoids a new string for a material that already has the right shader.
  if (m.shader != name) m.shader = std::string(name);
}

std::string_view sc_set_shader::ShaderName(EnumSetShader choice) const {
  // A negative value turns into a huge size_t, so the single comparison below catches both ends.
  const auto index = static_cast<size_t>(choice);
  if (index < shaders.size()) return shaders[index];
  return shaders.empty() ? kShaderNames[0] : std::string_view(shaders[0]);
}

void sc_set_shader::StepGradually() {
  // Covers an empty list of sets, where indexing `material` would be out of bounds.
  if (i >= static_cast<int>(material.size())) {
    load = true;
    return;
  }
  // Null means the set has no material at `j`, as with an empty set; the frame passes and the
  // position still advances.
  if (eng::Material* m = GradualMaterial()) ApplyTo(*m, material[static_cast<size_t>(i)]);
  AdvanceGradually();
}

eng::Material* sc_set_shader::GradualMaterial() {
  const std::vector<eng::Material*> list = material[static_cast<size_t>(i)].Materials();
  return j < static_cast<int>(list.size()) ? list[static_cast<size_t>(j)] : nullptr;
}

// Past the last material of a set the pass moves on to the next set; past the last set it ends.
void sc_set_shader::AdvanceGradually() {
  ++j;
  // With sets of two and one materials, three frames visit (0,0), (0,1) and (1,0), and the third
  // sets `load`.
  if (j < static_cast<int>(material[static_cast<size_t>(i)].Materials().size())) return;
  j = 0;
  ++i;
  if (i >= static_cast<int>(material.size())) load = true;
}

void sc_set_shader::Reflect(eng::TypeBuilder<sc_set_shader>& t) {
  t.Field("start", &sc_set_shader::start);
  t.Field("material", &sc_set_shader::material);
  t.Field("shaders", &sc_set_shader::shaders);
  t.Field("load", &sc_set_shader::load);
  t.Field("quality", &sc_set_shader::quality);
  t.Field("i", &sc_set_shader::i);
  t.Field("j", &sc_set_shader::j);
  t.Method("SetShader", &sc_set_shader::SetShader);
}

sc_set_shader::EnumSetShader ClassSetShader::ShaderOf(int tier) const {
  switch (tier) {
    case 0:
      return very_low_shader;
    case 1:
      return low_shader;
    case 2:
      return hight_shader;
    // Takes tier 3 and also anything out of range, negative values included.
    default:
      return very_hight_shader;
  }
}

std::vector<eng::Material*> ClassSetShader::Materials() const {
  std::vector<eng::Material*> out;
  for (const eng::Ref<eng::Renderer>& r : material) {
    // A renderer that no longer exists is skipped. The pointers refer to materials held by the
    // renderers, so the list is rebuilt for each use and not stored.
    if (eng::Renderer* renderer = r.Get()) {
      for (eng::Material& m : renderer->materials()) out.push_back(&m);
    }
  }
  return out;
}

void ClassSetShader::Reflect(eng::TypeBuilder<ClassSetShader>& t) {
  t.Field("name", &ClassSetShader::name);
  t.Field("material", &ClassSetShader::material);
  t.Field("very_low_shader", &ClassSetShader::very_low_shader);
  t.Field("low_shader", &ClassSetShader::low_shader);
  t.Field("hight_shader", &ClassSetShader::hight_shader);
  t.Field("very_hight_shader", &ClassSetShader::very_hight_shader);
}
