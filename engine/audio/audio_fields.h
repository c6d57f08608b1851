#pragma once
// Scene-data fields that hold clips: a resource path under the data folder, or null.
// Include in the .cpp that defines a Reflect with an AudioClip* field.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace eng {

template <>
struct FieldCodec<AudioClip*> {
  static constexpr const char* kName = "audio clip";
  static void Read(const nlohmann::json& j, AudioClip*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail(std::string("expected a clip path, got ") + j.type_name());
    Runtime* rt = Runtime::Current();
    if (rt) out = rt->resources().Load<AudioClip>(j.get<std::string>());
  }
  static void Write(AudioClip* const& v, nlohmann::json& out) {
    if (v && !v->path().empty()) {
      out = v->path();
    } else {
      out = nullptr;
    }
  }
};

template <>
struct EnumNames<AudioRolloffMode> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"Logarithmic", 0}, {"Linear", 1}}};
};

}  // namespace eng
