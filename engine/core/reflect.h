/*
 * Turns reflected fields into JSON and back through FieldCodec, whose specialisation is picked at
 * compile time from the field's type. TypeBuilder::Field binds a member to its codec and stores
 * the pair of functions in the type's FieldInfo, which the record functions run by name, so lists,
 * arrays and nested records recurse. A bad value ends in LoadContext::Fail, with field_path
 * telling where. References are not filled while reading: they queue a fixup that holds the
 * field's address, so that storage must stay in place until the fixup has run or been dropped.
 */
#pragma once
// Reading and writing reflected fields as scene data. Included by the .cpp files that define
// Reflect functions and by the scene loader.
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace eng {

class Object;
class Transform;
class Template;

// A bad value in scene data. The loader adds the file and the object path.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names of an enum's values for scene data; specialise to allow names besides numbers.
template <class E>
struct EnumNames {
  // Empty by default, so an enum without a specialisation reads from numbers and refuses strings.
  static constexpr std::array<std::pair<std::string_view, int>, 0> kNames{};
};

// What reading a value needs besides the value: reference resolution and the field path.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Queues a reference to be resolved once every object of the batch exists.
  // `apply` returns false when the object lacks the component the field needs.
  virtual void AddFixup(std::string path, std::function<bool(Object*)> apply, std::string what) = 0;
  // Forgets the references queued at `field_path` and inside it, before their value is read
  // again: an instance's data replaces a template's, and a list frees its old elements.
  virtual void DropFixups() = 0;
  virtual const Template* FindTemplate(const std::string& path) = 0;
  // Field path inside the current object, for error messages.
  std::vector<std::string> field_path;
  // An override must throw too: the codecs go on to use the value right after a call to Fail, with
  // no return of their own.
  [[noreturn]] virtual void Fail(const std::string& what) const;
};

// A reference to an object template by resource path, loaded with the scene.
struct TemplateRef {
  // The part that is saved. Reading looks get up again from it, and writing tests this path, not
  // get, to choose between null and a string.
  std::string path;
  const Template* get = nullptr;
  explicit operator bool() const { return get != nullptr; }
};

// Declared without a body, so a field of a type with no codec stops the build instead of being
// skipped. The second parameter is where the enable_if specialisations below hook in.
template <class T, class = void>
struct FieldCodec;

namespace detail {
// Components carry kTypeName as well, so they are ruled out by the second line. Its inner requires
// makes the condition be evaluated; without it the expression would only have to compile.
template <class T>
concept IsRecord = requires {
  T::kTypeName;
  requires !std::is_base_of_v<Component, T>;
};
template <class T>
struct IsRefType : std::false_type {};
template <class T>
struct IsRefType<Ref<T>> : std::true_type {};

template <class T>
std::string JsonTypeName(const nlohmann::json& j) {
  return j.type_name();
}
}  // namespace detail

// bool counts as an arithmetic type in C++, so it is excluded here; its own codec accepts no
// numbers.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kName = std::is_floating_point_v<T> ? "number" : "integer";
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + j.type_name());
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_float()) {
        double d = j.get<double>();
        // A float with a whole value passes: 3.0 reads into an int as 3, while 3.5 fails.
        if (d != std::floor(d)) ctx.Fail("expected an integer, got " + j.dump());
      }
      double d = j.get<double>();
      // For a uint8_t the range is 0 to 255, so 256 and -1 fail here instead of wrapping in the
      // conversion below.
      if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
          d > static_cast<double>(std::numeric_limits<T>::max())) {
        ctx.Fail("integer out of range: " + j.dump());
      }
      // A JSON integer is fetched directly as T, not through the double above, which would round
      // 64-bit values beyond 2^53.
      out = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
    } else {
      out = j.get<T>();
    }
  }
  static void Write(const T& v, nlohmann::json& out) { out = v; }
};

template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail(std::string("expected a bool, got ") + j.type_name());
    out = j.get<bool>();
  }
  static void Write(const bool& v, nlohmann::json& out) { out = v; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "string";
  static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail(std::string("expected a string, got ") + j.type_name());
    out = j.get<std::string>();
  }
  static void Write(const std::string& v, nlohmann::json& out) { out = v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kName = "enum";
  static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // Numbers are taken as they stand, without a look at kNames, which is what lets an enum with
      // no names load.
      out = static_cast<E>(j.get<int>());
      return;
    }
    if (j.is_string()) {
      for (const auto& [name, value] : EnumNames<E>::kNames) {
        if (name == j.get<std::string>()) {
          out = static_cast<E>(value);
          return;
        }
      }
      ctx.Fail("unknown enum value " + j.dump());
    }
    ctx.Fail(std::string("expected an enum name or number, got ") + j.type_name());
  }
  // Writes the number even if the value was read by name, so saving needs no entry in kNames.
  static void Write(const E& v, nlohmann::json& out) { out = static_cast<int>(v); }
};

namespace detail {
// Reads a fixed-size array of numbers.
template <size_t N>
std::array<float, N> ReadFloats(const nlohmann::json& j, LoadContext& ctx, const char* what) {
  // The count must match exactly: [1, 2] for a vector3 fails rather than leaving z at 0.
  if (!j.is_array() || j.size() != N) {
    ctx.Fail(std::string("expected ") + what + " as an array of " + std::to_string(N) +
             " numbers, got " + j.dump());
  }
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!j[i].is_number()) ctx.Fail(std::string("expected numbers in ") + what);
    out[i] = j[i].get<float>();
  }
  return out;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static constexpr const char* kName = "vector2";
  static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
    auto a = detail::ReadFloats<2>(j, ctx, "a vector2");
    out = Vector2(a[0], a[1]);
  }
  // A braced list of numbers becomes a JSON array, the form ReadFloats expects back.
  static void Write(const Vector2& v, nlohmann::json& out) { out = {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
  static constexpr const char* kName = "vector3";
  static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
    auto a = detail::ReadFloats<3>(j, ctx, "a vector3");
    out = Vector3(a[0], a[1], a[2]);
  }
  static void Write(const Vector3& v, nlohmann::json& out) { out = {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Vector4> {
  static constexpr const char* kName = "vector4";
  static void Read(const nlohmann::json& j, Vector4& out, LoadContext& ctx) {
    auto a = detail::ReadFloats<4>(j, ctx, "a vector4");
    out = Vector4(a[0], a[1], a[2], a[3]);
  }
  static void Write(const Vector4& v, nlohmann::json& out) { out = {v.x, v.y, v.z, v.w}; }
};

// Rotations are Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
  static constexpr const char* kName = "rotation";
  static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx) {
    // The length picks the form: four numbers are a quaternion, and anything else goes on to the
    // Euler reader, which accepts exactly three.
    if (j.is_array() && j.size() == 4) {
      auto a = detail::ReadFloats<4>(j, ctx, "a quaternion");
      // Typed or rounded numbers need not have unit length, so [0, 0, 0, 2] is brought to [0, 0,
      // 0, 1].
      out = Quaternion::Normalize(Quaternion(a[0], a[1], a[2], a[3]));
      return;
    }
    auto a = detail::ReadFloats<3>(j, ctx, "Euler angles");
    out = Quaternion::Euler(a[0], a[1], a[2]);
  }
  // Writes the four-number form, so reading it back takes the quaternion branch and no angles have
  // to be worked out.
  static void Write(const Quaternion& q, nlohmann::json& out) { out = {q.x, q.y, q.z, q.w}; }
};

// Colours are [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static constexpr const char* kName = "color";
  static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
      if (!Color::FromHex(j.get<std::string>(), out)) ctx.Fail("bad colour " + j.dump());
      return;
    }
    if (j.is_array() && j.size() == 3) {
      auto a = detail::ReadFloats<3>(j, ctx, "a colour");
      // Three numbers leave out alpha, which becomes opaque: [1, 0, 0] reads as [1, 0, 0, 1].
      out = Color(a[0], a[1], a[2], 1.0f);
      return;
    }
    auto a = detail::ReadFloats<4>(j, ctx, "a colour");
    out = Color(a[0], a[1], a[2], a[3]);
  }
  // Four numbers come out whatever form was read, so a hex string is saved as an array.
  static void Write(const Color& c, nlohmann::json& out) { out = {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldCodec<Rect> {
  static constexpr const char* kName = "rect";
  static void Read(const nlohmann::json& j, Rect& out, LoadContext& ctx) {
    auto a = detail::ReadFloats<4>(j, ctx, "a rect [x, y, width, height]");
    out = Rect(a[0], a[1], a[2], a[3]);
  }
  static void Write(const Rect& r, nlohmann::json& out) { out = {r.x, r.y, r.width, r.height}; }
};

template <>
struct FieldCodec<Bounds> {
  static constexpr const char* kName = "bounds";
  static void Read(const nlohmann::json& j, Bounds& out, LoadContext& ctx);
  static void Write(const Bounds& b, nlohmann::json& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "list";
  static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(std::string("expected a list, got ") + j.type_name());
    // Must come before the clear: fixups queued by an earlier read point into the elements that
    // are about to be freed.
    ctx.DropFixups();
    out.clear();
    // Sized once, before any element is read. Reference fields queue the address of their element,
    // and growing the vector step by step would move elements already queued. Fresh elements also
    // start from their defaults, not from what the old list held.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field_path.push_back("[" + std::to_string(i) + "]");
      if constexpr (std::is_same_v<T, bool>) {
        // std::vector<bool> packs its bits and out[i] is a proxy, so the codec's bool& needs a
        // real variable to bind to.
        bool b = false;
        FieldCodec<bool>::Read(j[i], b, ctx);
        out[i] = b;
      } else {
        FieldCodec<T>::Read(j[i], out[i], ctx);
      }
      ctx.field_path.pop_back();
    }
  }
  static void Write(const std::vector<T>& v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (size_t i = 0; i < v.size(); ++i) {
      nlohmann::json item;
      if constexpr (std::is_same_v<T, bool>) {
        FieldCodec<bool>::Write(static_cast<bool>(v[i]), item);
      } else {
        FieldCodec<T>::Write(v[i], item);
      }
      out.push_back(std::move(item));
    }
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static constexpr const char* kName = "array";
  static void Read(const nlohmann::json& j, std::array<T, N>& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) {
      ctx.Fail("expected a list of " + std::to_string(N) + " values, got " + j.dump());
    }
    // No fixups are dropped for the array as a whole: its elements stay where they are, and a
    // reference among them drops its own when it is read.
    for (size_t i = 0; i < N; ++i) {
      ctx.field_path.push_back("[" + std::to_string(i) + "]");
      FieldCodec<T>::Read(j[i], out[i], ctx);
      ctx.field_path.pop_back();
    }
  }
  static void Write(const std::array<T, N>& v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const T& item : v) {
      nlohmann::json j;
      FieldCodec<T>::Write(item, j);
      out.push_back(std::move(j));
    }
  }
};

// Records: a JSON object whose keys are the record's reflected fields.
void ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::json& j,
                      LoadContext& ctx);
// Includes the fields of base types and replaces whatever out held with a new object.
void WriteRecordFields(const TypeInfo& type, const void* record, nlohmann::json& out);

template <class T>
struct FieldCodec<T, std::enable_if_t<detail::IsRecord<T>>> {
  static constexpr const char* kName = "record";
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    // Only the keys present in j are read, so a field that is left out keeps the value it had. An
    // unknown key fails.
    ReadRecordFields(TypeOf<T>(), &out, j, ctx);
  }
  static void Write(const T& v, nlohmann::json& out) { WriteRecordFields(TypeOf<T>(), &v, out); }
};

// References: {"ref": "Path/To/Object"} or null. Resolved after the whole batch exists.
void ReadObjectRef(const nlohmann::json& j, LoadContext& ctx, std::string* path);
// Null for a null object or when no component matches. Matching is by IsA, so a component of a
// derived type counts.
Component* FindComponentByType(Object* object, const TypeInfo& type);
// Names from the root down to the object, joined by slashes; object must not be null.
std::string RefPathOf(const Object* object);

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kName = "reference";
  static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    std::string path;
    ReadObjectRef(j, ctx, &path);
    // Comes before the null check on purpose of order: a null value must also cancel a reference
    // queued earlier for this field, or that one would fill it in later.
    ctx.DropFixups();
    out.Reset();
    if (path.empty()) return;
    // The fixup writes through this address after Read has returned, so the owner of the field
    // must not move or be freed before then.
    Ref<T>* target = &out;
    std::string what = std::string(T::kTypeName);
    ctx.AddFixup(
        path,
        [target](Object* object) {
          // An Object handle takes the object itself. For a component type the static_cast rests
          // on FindComponentByType having matched TypeOf<T>() first.
          if constexpr (std::is_same_v<T, Object>) {
            *target = Ref<T>(object);
          } else {
            *target = Ref<T>(static_cast<T*>(FindComponentByType(object, TypeOf<T>())));
          }
          // False when the object has no component of type T, since the handle is then null.
          return static_cast<bool>(*target);
        },
        what);
  }
  static void Write(const Ref<T>& v, nlohmann::json& out) {
    // Get gives null for a destroyed target, so a stale handle is saved as null and its old
    // pointer is not followed.
    T* target = v.Get();
    if (!target) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, Object>) {
      // A braced list whose items are pairs starting with a string becomes a JSON object, here
      // {"ref": path}.
      out = {{"ref", RefPathOf(target)}};
    } else {
      // The path names only the object; on reading, the field's type picks the component.
      out = {{"ref", RefPathOf(&target->object())}};
    }
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static constexpr const char* kName = "template";
  static void Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx);
  static void Write(const TemplateRef& v, nlohmann::json& out);
};

// The body needs the codec of F, so a source file that registers fields has to include this
// header.
template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F T::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.type_name = FieldCodec<F>::kName;
  // The lambda keeps the member pointer and forgets T. The owner passed in must be the address of
  // the T itself, because a cast from void* makes no adjustment for base classes.
  f.read = [member](void* owner, const nlohmann::json& j, LoadContext& ctx) {
    FieldCodec<F>::Read(j, static_cast<T*>(owner)->*member, ctx);
  };
  f.write = [member](const void* owner, nlohmann::json& out) {
    FieldCodec<F>::Write(static_cast<const T*>(owner)->*member, out);
  };
  info_.fields.push_back(std::move(f));
  return *this;
}

}  // namespace eng
