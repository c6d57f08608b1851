#pragma once
// Small records that let scene data hold lists of lists.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game_base/asset_paths.h"

class sc_man;

class ClassAudioClip {
  ENG_RECORD(ClassAudioClip)

 public:
  std::vector<AudioClipPath> clip;

  static void Reflect(eng::TypeBuilder<ClassAudioClip>& t);
};

class ClassInt {
  ENG_RECORD(ClassInt)

 public:
  std::vector<int> value;

  static void Reflect(eng::TypeBuilder<ClassInt>& t);
};

// Characters grouped by team; filled at run time.
class ClassScMan {
  ENG_RECORD(ClassScMan)

 public:
  std::vector<eng::Ref<sc_man>> man;

  static void Reflect(eng::TypeBuilder<ClassScMan>& t) {}
};

// One entry of a transform group: an object template (a string path in scene data) or an
// object of the scene ({"ref": "Path/To/Object"}).
struct TransformEntry {
  eng::TemplateRef templ;
  eng::Ref<eng::Object> object;
};

class ClassTransform {
  ENG_RECORD(ClassTransform)

 public:
  std::vector<TransformEntry> transform_;

  static void Reflect(eng::TypeBuilder<ClassTransform>& t);
};

class ClassTransforms {
  ENG_RECORD(ClassTransforms)

 public:
  std::vector<TransformEntry> _transform;

  static void Reflect(eng::TypeBuilder<ClassTransforms>& t);
};

namespace eng {
template <>
struct FieldCodec<TransformEntry, void> {
  static constexpr const char* kName = "transform";
  static void Read(const nlohmann::json& j, TransformEntry& out, LoadContext& ctx) {
    out = TransformEntry{};
    if (j.is_string() || j.is_null()) {
      FieldCodec<TemplateRef>::Read(j, out.templ, ctx);
    } else {
      FieldCodec<Ref<Object>>::Read(j, out.object, ctx);
    }
  }
  static void Write(const TransformEntry& v, nlohmann::json& out) {
    if (v.object) {
      FieldCodec<Ref<Object>>::Write(v.object, out);
    } else {
      FieldCodec<TemplateRef>::Write(v.templ, out);
    }
  }
};
}  // namespace eng
