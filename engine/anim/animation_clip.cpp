/*
 * Reads animation clips from JSON, writes them back and samples their key curves. FromJson rejects
 * a document of the wrong format or with an unusable curve list, but skips single bad curves, keys
 * and events with a warning. It reads curves first, then settles the length, then reads events,
 * because event times are clamped to that length. Keys are kept in time order, which Sample's
 * binary search depends on.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_member.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace eng {
namespace {

constexpr size_t kMaxCurves = 512;
// This limit is shared by all curves of a clip, not granted to each.
constexpr size_t kMaxKeys = 20000;
constexpr size_t kMaxEvents = 256;
// Bounds both the key times and an explicit clip length.
constexpr float kMaxLength = 3600;

// The two overloads give Sample one name for both value types. Sample passes a fraction between 0
// and 1, so the unclamped form does not run past a key.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return Vector3::LerpUnclamped(a, b, t);
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion::Slerp(a, b, t);
}

bool Finite(const nlohmann::json& v) {
  // The type test comes first because get would throw on a value that is not a number; a missing
  // member passed as null is simply refused.
  return v.is_number() && std::isfinite(v.get<double>());
}

// A key is [t, x, y, z] (rotations as Euler degrees) or, for rotations, [t, x, y, z, w].
template <class T>
bool ReadKey(const nlohmann::json& key, float* t, T* out);

template <>
bool ReadKey(const nlohmann::json& key, float* t, Vector3* out) {
  if (!key.is_array() || key.size() != 4) return false;
  for (const auto& v : key) {
    if (!Finite(v)) return false;
  }
  *t = key[0].get<float>();
  *out = Vector3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
  return true;
}

template <>
bool ReadKey(const nlohmann::json& key, float* t, Quaternion* out) {
  if (!key.is_array() || (key.size() != 4 && key.size() != 5)) return false;
  for (const auto& v : key) {
    if (!Finite(v)) return false;
  }
  *t = key[0].get<float>();
  // The element count alone tells the two rotation forms apart: four numbers are a time and Euler
  // degrees, five a time and a quaternion.
  if (key.size() == 4) {
    *out = Quaternion::Euler(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
    return true;
  }
  const Quaternion q(key[1].get<float>(), key[2].get<float>(), key[3].get<float>(),
                     key[4].get<float>());
  // A quaternion of almost zero length cannot be normalized, so the key is refused.
  if (Quaternion::Dot(q, q) < 1e-8f) return false;
  *out = Quaternion::Normalize(q);
  return true;
}

template <class T>
void ReadKeys(const nlohmann::json& curve, const char* channel, const std::string& where,
              size_t* budget, Keyframes<T>* out) {
  auto it = curve.find(channel);
  if (it == curve.end()) return;
  // A list larger than the remaining budget is dropped whole. An accepted list is charged in full,
  // including keys that turn out to be bad.
  if (!it->is_array() || it->size() > *budget) {
    Log::Warn("anim: ", where, " ", channel, ": not a key list or too many keys; skipped");
    return;
  }
  *budget -= it->size();
  for (const auto& key : *it) {
    float t = 0;
    T value{};
    // Times may repeat but not go back. Two keys at the same time make the value jump there.
    if (!ReadKey(key, &t, &value) || t < 0 || t > kMaxLength ||
        (!out->times.empty() && t < out->times.back())) {
      Log::Warn("anim: ", where, " ", channel, ": bad or unordered key skipped");
      continue;
    }
    out->times.push_back(t);
    out->values.push_back(value);
  }
}

bool ReadEvent(const nlohmann::json& e, float length, AnimationEvent* out) {
  // The value calls supply null for a missing member, so a missing time or function fails the
  // checks instead of throwing.
  if (!e.is_object() || !Finite(e.value("time", nlohmann::json())) ||
      !e.value("function", nlohmann::json()).is_string()) {
    return false;
  }
  out->time = std::clamp(e["time"].get<float>(), 0.0f, length);
  out->function = e["function"].get<std::string>();
  if (out->function.empty()) return false;
  // The first usable member wins, in the order int, float, string. An int of 2.5 is not an integer
  // and is passed over; with none usable the argument keeps its default.
  if (auto it = e.find("int"); it != e.end() && it->is_number_integer()) {
    out->argument = it->get<int32_t>();
  } else if (auto f = e.find("float"); f != e.end() && Finite(*f)) {
    out->argument = f->get<float>();
  } else if (auto s = e.find("string"); s != e.end() && s->is_string()) {
    out->argument = s->get<std::string>();
  }
  return true;
}

WrapMode ParseWrap(const nlohmann::json& j) {
  // A missing, non-text or unknown mode ends up as Once.
  const std::string w = j.is_string() ? j.get<std::string>() : "Once";
  if (w == "Loop") return WrapMode::kLoop;
  if (w == "PingPong") return WrapMode::kPingPong;
  if (w == "ClampForever") return WrapMode::kClampForever;
  return WrapMode::kOnce;
}

const char* WrapName(WrapMode w) {
  switch (w) {
    case WrapMode::kLoop:
      return "Loop";
    case WrapMode::kPingPong:
      return "PingPong";
    case WrapMode::kClampForever:
      return "ClampForever";
    // Covers kDefault too, so a clip with that mode is written as Once and read back as such.
    default:
      return "Once";
  }
}

}  // namespace

float WrapTime(float time, float length, WrapMode mode) {
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::kLoop:
      return Mathf::Repeat(time, length);
    case WrapMode::kPingPong:
      return Mathf::PingPong(time, length);
    default:
      return std::clamp(time, 0.0f, length);
  }
}

template <class T>
T Keyframes<T>::Sample(float t) const {
  // The list must not be empty. Times outside the keys hold the first or last value, so the search
  // below finds an index with a neighbour on both sides.
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  const size_t i = std::upper_bound(times.begin(), times.end(), t) - times.begin();
  const float span = times[i] - times[i - 1];
  // With keys at 0 and 2, time 0.5 gives i = 1 and f = 0.25. Where keys share a time, the last of
  // them is the starting value.
  const float f = span > 0 ? (t - times[i - 1]) / span : 1;
  return Lerp(values[i - 1], values[i], f);
}

// The template body exists only in this source file, so both instantiations are made here for
// other files to link against.
template struct Keyframes<Vector3>;
template struct Keyframes<Quaternion>;

void AnimationClip::SortEvents() {
  // The stable sort keeps events with equal times in their listed order.
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j,
                                                       std::string* error) {
  if (!j.is_object() || JsonMember(j, "format", 0) != 1) {
    if (error) *error = "not a clip document of format 1";
    return nullptr;
  }
  auto clip = std::make_unique<AnimationClip>();
  // The type is checked first because value with a text default throws when the member holds
  // another type.
  clip->name = j.value("name", nlohmann::json("")).is_string() ? j.value("name", "") : "";
  clip->wrap_mode = ParseWrap(j.value("wrap_mode", nlohmann::json()));
  if (Finite(j.value("frame_rate", nlohmann::json()))) {
    clip->frame_rate = std::clamp(j["frame_rate"].get<float>(), 1.0f, 1000.0f);
  }
  const nlohmann::json curves = j.value("curves", nlohmann::json::array());
  if (!curves.is_array() || curves.size() > kMaxCurves) {
    if (error) *error = "curves must be a list of at most 512 entries";
    return nullptr;
  }
  size_t budget = kMaxKeys;
  float last_key = 0;
  for (const auto& c : curves) {
    if (!c.is_object() || !c.value("bone", nlohmann::json()).is_string()) {
      Log::Warn("anim: clip ", clip->name, ": curve without a bone name skipped");
      continue;
    }
    BoneCurve curve;
    curve.bone = c["bone"].get<std::string>();
    const std::string where = "clip " + clip->name + " bone " + curve.bone;
    ReadKeys(c, "position", where, &budget, &curve.position);
    ReadKeys(c, "rotation", where, &budget, &curve.rotation);
    ReadKeys(c, "scale", where, &budget, &curve.scale);
    for (const auto* times : {&curve.position.times, &curve.rotation.times, &curve.scale.times}) {
      // Keys are in order, so the last entry of each channel is its latest time.
      if (!times->empty()) last_key = std::max(last_key, times->back());
    }
    // A bone left without any valid key is dropped.
    if (!curve.position.empty() || !curve.rotation.empty() || !curve.scale.empty()) {
      clip->curves.push_back(std::move(curve));
    }
  }
  // The latest key sets the length unless the document states one, which may be shorter or longer
  // than the keys.
  clip->length = last_key;
  if (Finite(j.value("length", nlohmann::json()))) {
    clip->length = std::clamp(j["length"].get<float>(), 0.0f, kMaxLength);
  }
  const nlohmann::json events = j.value("events", nlohmann::json::array());
  if (events.is_array() && events.size() <= kMaxEvents) {
    for (const auto& e : events) {
      AnimationEvent ev;
      // With a length of 2, an event at 5 is moved to 2 rather than refused.
      if (ReadEvent(e, clip->length, &ev)) {
        clip->events.push_back(std::move(ev));
      } else {
        Log::Warn("anim: clip ", clip->name, ": bad event skipped");
      }
    }
  } else {
    Log::Warn("anim: clip ", clip->name, ": events must be a list of at most 256");
  }
  clip->SortEvents();
  return clip;
}

nlohmann::json AnimationClip::ToJson() const {
  nlohmann::json j = {{"format", 1},
                      {"name", name},
                      {"length", length},
                      {"frame_rate", frame_rate},
                      {"wrap_mode", WrapName(wrap_mode)}};
  nlohmann::json out_curves = nlohmann::json::array();
  for (const BoneCurve& c : curves) {
    nlohmann::json jc = {{"bone", c.bone}};
    auto put3 = [&jc](const char* key, const Keyframes<Vector3>& k) {
      if (k.empty()) return;
      nlohmann::json keys = nlohmann::json::array();
      for (size_t i = 0; i < k.times.size(); ++i) {
        keys.push_back({k.times[i], k.values[i].x, k.values[i].y, k.values[i].z});
      }
      jc[key] = std::move(keys);
    };
    put3("position", c.position);
    put3("scale", c.scale);
    if (!c.rotation.empty()) {
      nlohmann::json keys = nlohmann::json::array();
      for (size_t i = 0; i < c.rotation.times.size(); ++i) {
        const Quaternion& q = c.rotation.values[i];
        // Rotations are written as five numbers, so reading them back takes the quaternion form
        // and avoids a detour through Euler angles.
        keys.push_back({c.rotation.times[i], q.x, q.y, q.z, q.w});
      }
      jc["rotation"] = std::move(keys);
    }
    out_curves.push_back(std::move(jc));
  }
  j["curves"] = std::move(out_curves);
  nlohmann::json out_events = nlohmann::json::array();
  for (const AnimationEvent& e : events) {
    nlohmann::json je = {{"time", e.time}, {"function", e.function}};
    // At most one of the three matches, since the argument holds a single type; an event without
    // an argument gets no such member.
    if (auto* i = std::get_if<int32_t>(&e.argument)) je["int"] = *i;
    if (auto* f = std::get_if<float>(&e.argument)) je["float"] = *f;
    if (auto* s = std::get_if<std::string>(&e.argument)) je["string"] = *s;
    out_events.push_back(std::move(je));
  }
  j["events"] = std::move(out_events);
  return j;
}

}  // namespace eng
