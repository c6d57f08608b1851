#pragma once
// Scene-data fields of the GUI: skins by resource path and text styles written in place. Include in
// the .cpp that defines a Reflect with such a field.
//
// A text style is null (no style), the name of a style of the default skin ("label"), or an
// object whose "base" names the default-skin style it starts from ("label" when absent) and
// whose other keys are those of a skin file's style.
#include <optional>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui_style.h"

namespace eng {

// A skin by the resource path of its file, or null (a missing file is logged by its loader).
template <>
struct FieldCodec<GUISkin*> {
  static constexpr const char* kName = "skin path";
  static void Read(const nlohmann::json& j, GUISkin*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail(std::string("expected a skin path, got ") + j.type_name());
    if (Runtime* rt = Runtime::Current()) out = rt->resources().Load<GUISkin>(j.get<std::string>());
  }
  static void Write(GUISkin* const& v, nlohmann::json& out) {
    out = v && !v->name.empty() ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

template <>
struct FieldCodec<std::optional<GUIStyle>> {
  static constexpr const char* kName = "text style";
  static void Read(const nlohmann::json& j, std::optional<GUIStyle>& out, LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string() && !j.is_object()) {
      ctx.Fail(std::string("expected a style name or object, got ") + j.type_name());
    }
    Runtime* rt = Runtime::Current();
    out = ReadStyleValue(j, rt ? &rt->resources() : nullptr);
  }
  static void Write(const std::optional<GUIStyle>& v, nlohmann::json& out) {
    out = v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

}  // namespace eng
