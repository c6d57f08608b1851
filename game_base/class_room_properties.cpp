/*
 * Converts room settings between typed members and the string-keyed property map shared with other
 * peers. Read starts from defaults and replaces a member only when the incoming value passes its
 * checks, so one bad property does not spoil the others. The match rules have a text form of their
 * own, in which ToText and Parse must agree on the order of fields.
 */
#include "game_base/class_room_properties.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace {

// Keeps empty fields: "a||b" gives three parts and an empty text gives one. The parts are views
// into `text`, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(sep, start);
    // For the last part `end` is npos; the length is then huge and substr cuts it at the end of
    // the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<bool> ParseFlag(std::string_view s) {
  if (s == "True") return true;
  if (s == "False") return false;
  return std::nullopt;
}

std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole field must be consumed, so "5x" is refused as well as an empty field or a number too
  // large for int.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// On a malformed flag `out` is left alone, which is how Parse keeps the fallback's value.
void ReadFlag(std::string_view s, const char* name, bool& out) {
  if (auto v = ParseFlag(s)) {
    out = *v;
  } else {
    eng::Log::Warn("room: match rule ", name, " is malformed: '", s, "'");
  }
}

// The integer property `key` when present, an integer and within lo..hi; otherwise nullopt
// (logged unless missing).
std::optional<int> ReadInt(const eng::Properties& props, const char* key, int lo, int hi) {
  const auto it = props.find(key);
  if (it == props.end()) return std::nullopt;
  // Both integer widths are widened to 64 bits before the range test, so a large value is refused
  // rather than wrapped into range by the final cast.
  int64_t value = 0;
  if (const auto* i32 = it->second.Get<int32_t>()) {
    value = *i32;
  } else if (const auto* i64 = it->second.Get<int64_t>()) {
    value = *i64;
  } else {
    eng::Log::Warn("room: property ", key, " is not an integer (",
                   eng::NetTypeName(it->second.type()), ")");
    return std::nullopt;
  }
  if (value < lo || value > hi) {
    eng::Log::Warn("room: property ", key, " = ", value, " is out of range");
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

// The default rules give "False|5|False|False|False". Parse reads by position and accepts only
// these spellings of the flags.
std::string MatchOptions::ToText() const {
  auto flag = [](bool b) { return b ? "True" : "False"; };
  return std::string(flag(friendly_fire)) + "|" + std::to_string(bot_difficulty) + "|" +
         flag(draw_names) + "|" + flag(drop_weapon) + "|" + flag(tps);
}

MatchOptions MatchOptions::Parse(std::string_view text, const MatchOptions& fallback) {
  MatchOptions out = fallback;
  const auto parts = Split(text, '|');
  // Must come before the indexing below, which reaches parts[4].
  if (parts.size() != 5) {
    eng::Log::Warn("room: match rules '", text, "' do not have five fields");
    return out;
  }
  ReadFlag(parts[0], "friendly_fire", out.friendly_fire);
  const auto difficulty = ParseInt(parts[1]);
  // A difficulty of 11 is treated like unreadable text: the fallback's value stays.
  if (difficulty && *difficulty >= kMinBotDifficulty && *difficulty <= kMaxBotDifficulty) {
    out.bot_difficulty = *difficulty;
  } else {
    eng::Log::Warn("room: match rule bot_difficulty is malformed: '", parts[1], "'");
  }
  ReadFlag(parts[2], "draw_names", out.draw_names);
  ReadFlag(parts[3], "drop_weapon", out.drop_weapon);
  ReadFlag(parts[4], "tps", out.tps);
  return out;
}

void MatchOptions::Reflect(eng::TypeBuilder<MatchOptions>& t) {
  t.Field("friendly_fire", &MatchOptions::friendly_fire);
  t.Field("bot_difficulty", &MatchOptions::bot_difficulty);
  t.Field("draw_names", &MatchOptions::draw_names);
  t.Field("drop_weapon", &MatchOptions::drop_weapon);
  t.Field("tps", &MatchOptions::tps);
}

ClassRoomProperties ClassRoomProperties::Read(const eng::Properties& props, const Limits& limits,
                                              const MatchOptions& fallback) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  ClassRoomProperties out;
  // Set first, so that a missing or mistyped "li" still yields the caller's fallback rather than
  // the built-in rules.
  out.li = fallback;
  // With 20 maps the highest index is 19; a negative count lifts the upper bound. With 0 maps the
  // bound is -1, so no index passes and l stays 0.
  const int max_map = limits.maps >= 0 ? limits.maps - 1 : kIntMax;
  if (auto v = ReadInt(props, "l", 0, max_map)) out.l = *v;
  if (auto v = ReadInt(props, "m", 0, kModes - 1)) out.m = *v;
  if (auto v = ReadInt(props, "a", 0, kMaxSaveSlot)) out.a = *v;
  if (auto v = ReadInt(props, "fb", 0, kIntMax)) out.fb = *v;
  if (auto v = ReadInt(props, "t", 0, kIntMax)) out.t = *v;
  static constexpr const char* kCountryKeys[kSlots] = {"c0", "c1", "c2"};
  for (int i = 0; i < kSlots; ++i) {
    // -1 is let through as "no country". If limits.countries is 0, the upper bound is also -1 and
    // nothing else passes.
    if (auto v = ReadInt(props, kCountryKeys[i], -1, limits.countries - 1)) out.c[i] = *v;
  }
  if (const auto it = props.find("v"); it != props.end()) {
    // A version of another type is ignored without a log line, unlike the other properties.
    if (const auto* f = it->second.Get<float>()) out.v = *f;
  }
  if (const auto it = props.find("li"); it != props.end()) {
    if (const auto* s = it->second.Get<std::string>()) {
      out.li = MatchOptions::Parse(*s, fallback);
    } else {
      eng::Log::Warn("room: property li is not a string");
    }
  }
  return out;
}

// The value types are part of the contract: Read takes integers, a float for "v" and a string for
// "li".
eng::Properties ClassRoomProperties::Write() const {
  eng::Properties p;
  p["l"] = static_cast<int32_t>(l);
  p["m"] = static_cast<int32_t>(m);
  p["a"] = static_cast<int32_t>(a);
  p["v"] = v;
  p["li"] = li.ToText();
  p["fb"] = static_cast<int32_t>(fb);
  p["t"] = static_cast<int32_t>(t);
  p["c0"] = static_cast<int32_t>(c[0]);
  p["c1"] = static_cast<int32_t>(c[1]);
  p["c2"] = static_cast<int32_t>(c[2]);
  return p;
}

void ClassRoomProperties::Reflect(eng::TypeBuilder<ClassRoomProperties>& t) {
  t.Field("l", &ClassRoomProperties::l);
  t.Field("m", &ClassRoomProperties::m);
  t.Field("a", &ClassRoomProperties::a);
  t.Field("v", &ClassRoomProperties::v);
  t.Field("li", &ClassRoomProperties::li);
  t.Field("fb", &ClassRoomProperties::fb);
  t.Field("t", &ClassRoomProperties::t);
}
