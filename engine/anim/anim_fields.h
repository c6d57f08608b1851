#pragma once
// Scene-data fields that hold clips or controllers: a resource path under the data folder, or
// null. Include in the .cpp that defines a Reflect with such a field.
#include "engine/anim/animation_clip.h"
#include "engine/anim/runtime_animator_controller.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace eng {

template <class T>
struct AnimResourceCodec {
  static constexpr const char* kName = "resource path";
  static void Read(const nlohmann::json& j, const T*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail(std::string("expected a resource path, got ") + j.type_name());
    if (Runtime* rt = Runtime::Current()) out = rt->resources().Load<T>(j.get<std::string>());
  }
  static void Write(const T* const& v, nlohmann::json& out) {
    out = v && !v->path().empty() ? nlohmann::json(v->path()) : nlohmann::json(nullptr);
  }
};

template <>
struct FieldCodec<const AnimationClip*> : AnimResourceCodec<AnimationClip> {};
template <>
struct FieldCodec<const RuntimeAnimatorController*> : AnimResourceCodec<RuntimeAnimatorController> {
};

}  // namespace eng
