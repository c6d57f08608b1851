/*
 * Turns a shader name from a material into the program, blend mode, draw queue and flags the
 * renderer uses. IsKnown and Find both lower-case the name and look it up in one table, built on
 * first use and unchanged afterwards. Find falls back to the "lit" entry for other names and
 * remembers which of them it has already warned about.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

const std::unordered_map<std::string, ShaderInfo>& Table() {
  // Built once, on the first call, even with several threads calling. The map is never freed, so
  // lookups still work while other static objects are being destroyed.
  static const auto* table = [] {
    // The values follow the field order of ShaderInfo: program, blend, queue, specular, two_sided.
    // Reordering that struct changes what these lines mean.
    const ShaderInfo lit{Program::kLit, BlendMode::kOpaque, 2000, false, false};
    const ShaderInfo spec{Program::kLit, BlendMode::kOpaque, 2000, true, false};
    const ShaderInfo cutout{Program::kLit, BlendMode::kCutout, 2450, false, true};
    const ShaderInfo transparent{Program::kLit, BlendMode::kAlpha, 3000, false, false};
    const ShaderInfo unlit{Program::kUnlit, BlendMode::kOpaque, 2000, false, false};
    const ShaderInfo unlit_alpha{Program::kUnlit, BlendMode::kAlpha, 3000, false, true};
    const ShaderInfo unlit_cutout{Program::kUnlit, BlendMode::kCutout, 2450, false, true};
    const ShaderInfo additive{Program::kParticles, BlendMode::kAdditive, 3000, false, true};
    const ShaderInfo blended{Program::kParticles, BlendMode::kAlpha, 3000, false, true};
    const ShaderInfo water{Program::kWater, BlendMode::kAlpha, 3000, true, true};
    // Keys must be written in lower case, because lookups lower-case the name first; a key with a
    // capital could not be found.
    auto* t = new std::unordered_map<std::string, ShaderInfo>{
        {"lit", lit},
        {"diffuse", lit},
        {"standard", lit},
        {"vertexlit", lit},
        {"mobile/diffuse", lit},
        {"mobile/bumped diffuse", lit},
        {"mobile/vertexlit", lit},
        {"legacy shaders/diffuse", lit},
        {"legacy shaders/bumped diffuse", lit},
        {"legacy shaders/vertexlit", lit},
        {"specular", spec},
        {"mobile/bumped specular", spec},
        {"legacy shaders/specular", spec},
        {"legacy shaders/bumped specular", spec},
        {"reflective", spec},
        {"reflective/diffuse reflection spec", spec},
        {"cutout", cutout},
        {"transparent/cutout/diffuse", cutout},
        {"legacy shaders/transparent/cutout/diffuse", cutout},
        {"transparent", transparent},
        {"transparent/diffuse", transparent},
        {"legacy shaders/transparent/diffuse", transparent},
        {"unlit", unlit},
        {"unlit/texture", unlit},
        {"unlit/color", unlit},
        {"unlit/transparent", unlit_alpha},
        {"unlit/transparent cutout", unlit_cutout},
        {"sprites/default", unlit_alpha},
        {"gui/text shader", unlit_alpha},
        {"text", unlit_alpha},
        {"particles", blended},
        {"particles/alpha blended", blended},
        {"particles/additive", additive},
        {"mobile/particles/additive", additive},
        {"mobile/particles/alpha blended", blended},
        {"legacy shaders/particles/additive", additive},
        {"legacy shaders/particles/alpha blended", blended},
        {"water", water},
    };
    return t;
  }();
  return *table;
}

}  // namespace

bool Shader::IsKnown(std::string_view name) {
  return Table().count(Lower(name)) > 0;
}

ShaderInfo Shader::Find(std::string_view name) {
  const std::string key = Lower(name);
  auto it = Table().find(key);
  if (it != Table().end()) return it->second;
  static std::mutex mutex;
  static std::set<std::string> warned;
  // The lock guards only the warned set. Known names have returned by now and do not pay for it.
  std::lock_guard<std::mutex> lock(mutex);
  // The set holds lower-cased names, so "Foo" and "FOO" share one warning, which shows the
  // spelling met first.
  if (warned.insert(key).second) Log::Warn("unknown shader \"", name, "\"; drawing it lit");
  // at() throws if the key is absent, so "lit" must stay in the table.
  return Table().at("lit");
}

}  // namespace eng
