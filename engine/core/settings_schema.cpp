/*
 * Holds a list of declared settings and uses it to turn text into typed values, to judge values
 * already in a store and to describe both to the user. Write looks the key up, has ParseValue
 * check the text and then calls the setter that fits the declared type, so rejected text does not
 * reach the store. DropBadValues works in the other direction: it reads declared keys back and
 * deletes a value whose type or range does not fit. Both take the wording of the limits from
 * RangeText, as does KeyList.
 */
#include "engine/core/settings_schema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace eng {
namespace {

using Type = SettingSpec::Type;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A whole decimal number, nothing after it.
bool ParseWhole(std::string_view text, double* out) {
  const std::string s(text);
  // Twelve characters hold any int with its sign and keep strtoll far from overflow; ParseValue
  // compares the result with the range.
  if (s.empty() || s.size() > 12) return false;
  char* end = nullptr;
  const long long n = std::strtoll(s.c_str(), &end, 10);
  // strtoll skips leading white space by itself, so " 5" has to be refused by its first character.
  // "5x" fails because the end pointer stops at the x.
  if (*end != '\0' || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  *out = static_cast<double>(n);
  return true;
}

bool ParseReal(std::string_view text, double* out) {
  const std::string s(text);
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan" and turns 1e999 into infinity; the finite test refuses all
  // three.
  return *end == '\0' && std::isfinite(*out);
}

std::string Number(double v) {
  // The 1e15 bound keeps the cast within long long. Other values lose the trailing zeros of
  // std::to_string: 0.25 becomes "0.250000" and then "0.25".
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// ---- declaring ----

void SettingsSchema::Int(std::string key, int min, int max, std::string default_text,
                         std::string meaning, std::vector<std::string> names) {
  specs_.push_back({std::move(key), Type::kInt, static_cast<double>(min), static_cast<double>(max),
                    std::move(default_text), std::move(meaning), std::move(names)});
}

void SettingsSchema::Flag(std::string key, std::string default_text, std::string meaning) {
  // A flag is the range 0 to 1 without names, so ParseValue takes whole numbers for it and refuses
  // words such as "true".
  specs_.push_back(
      {std::move(key), Type::kFlag, 0, 1, std::move(default_text), std::move(meaning), {}});
}

void SettingsSchema::Float(std::string key, double min, double max, std::string default_text,
                           std::string meaning) {
  specs_.push_back(
      {std::move(key), Type::kFloat, min, max, std::move(default_text), std::move(meaning), {}});
}

void SettingsSchema::Text(std::string key, int max_length, std::string default_text,
                          std::string meaning) {
  specs_.push_back({std::move(key),
                    Type::kText,
                    0,
                    static_cast<double>(max_length),
                    std::move(default_text),
                    std::move(meaning),
                    {}});
}

// Matches the exact case, and the first of two equal keys wins. The pointer leads into specs_, so
// a later declaration can invalidate it when the vector grows.
const SettingSpec* SettingsSchema::Find(std::string_view key) const {
  for (const SettingSpec& s : specs_) {
    if (s.key == key) return &s;
  }
  return nullptr;
}

// ---- checking ----

std::string SettingsSchema::RangeText(const SettingSpec& spec) {
  switch (spec.type) {
    case Type::kFlag:
      return "0 or 1";
    case Type::kText:
      return "text of at most " + Number(spec.max) + " bytes";
    case Type::kFloat:
      return "a number from " + Number(spec.min) + " to " + Number(spec.max);
    case Type::kInt:
      break;
  }
  std::string range = "a whole number from " + Number(spec.min) + " to " + Number(spec.max);
  if (spec.names.empty()) return range;
  range += " or a name:";
  for (size_t i = 0; i < spec.names.size(); ++i) {
    // Names count up from min: with min 2 and the names low and high this gives "low=2, high=3".
    range += (i ? ", " : " ") + spec.names[i] + "=" + Number(spec.min + static_cast<double>(i));
  }
  return range;
}

std::string SettingsSchema::UnknownKeyError(std::string_view key) const {
  std::string error = "unknown setting \"" + std::string(key) + "\"";
  for (const SettingSpec& s : specs_) {
    // Find is case-sensitive, so "Volume" for a declared "volume" ends up here and gets a
    // suggestion instead of being accepted.
    if (Lower(s.key) == Lower(key)) return error + " (did you mean \"" + s.key + "\"?)";
  }
  return error + "; --list-settings shows every key";
}

// For a text setting *number is left untouched, since Write saves the text itself.
bool SettingsSchema::ParseValue(const SettingSpec& spec, std::string_view text, double* number,
                                std::string* error) const {
  const std::string bad = "setting " + spec.key + ": \"" + std::string(text) + "\" is not ";
  if (spec.type == Type::kText) {
    if (text.size() > spec.max || text.find('\0') != std::string_view::npos) {
      *error = bad + RangeText(spec);
      return false;
    }
    return true;
  }
  // Names are tried before numbers; text that matches none of them may still be a plain number.
  for (size_t i = 0; i < spec.names.size(); ++i) {
    if (Lower(spec.names[i]) == Lower(text)) {
      *number = spec.min + static_cast<double>(i);
      return true;
    }
  }
  const bool whole = spec.type != Type::kFloat;
  if (!(whole ? ParseWhole(text, number) : ParseReal(text, number)) || *number < spec.min ||
      *number > spec.max) {
    *error = bad + RangeText(spec);
    return false;
  }
  return true;
}

bool SettingsSchema::Write(SettingsStore& store, std::string_view key, std::string_view text,
                           std::string* error) const {
  const SettingSpec* spec = Find(key);
  if (!spec) {
    *error = UnknownKeyError(key);
    return false;
  }
  double number = 0;
  if (!ParseValue(*spec, text, &number, error)) return false;
  if (spec->type == Type::kText) {
    store.SetString(spec->key, text);
  } else if (spec->type == Type::kFloat) {
    store.SetFloat(spec->key, static_cast<float>(number));
  } else {
    // ParseValue has already held the number to a range declared with ints, so this cast cannot
    // overflow.
    store.SetInt(spec->key, static_cast<int>(number));
  }
  return true;
}

// A saved value of the declared type and within range. Floats may be saved as ints.
bool SettingsSchema::Holds(const SettingsStore& store, const SettingSpec& spec) {
  // A getter returns its default when the key has another type, so the default must be a value
  // that marks "not there". A saved NaN therefore counts as missing and does not hold.
  constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
  if (spec.type == Type::kText) {
    constexpr std::string_view kNone = "\x01missing";
    const std::string s = store.GetString(spec.key, kNone);
    return s != kNone && s.size() <= spec.max;
  }
  double v = 0;
  if (spec.type == Type::kFloat && !std::isnan(store.GetFloat(spec.key, kMissing))) {
    v = store.GetFloat(spec.key);
  } else {
    const int sentinel = std::numeric_limits<int>::min();
    const int n = store.GetInt(spec.key, sentinel);
    if (n == sentinel) return false;
    v = n;
  }
  return std::isfinite(v) && v >= spec.min && v <= spec.max;
}

void SettingsSchema::DropBadValues(SettingsStore& store) const {
  for (const SettingSpec& spec : specs_) {
    // A missing key is fine and stays missing. Keys that are not declared are not looked at, so
    // they remain in the store.
    if (!store.HasKey(spec.key) || Holds(store, spec)) continue;
    // The warning has to come before the delete, because ValueText reads the value from the store.
    Log::Warn("saved setting ", spec.key, " = ", ValueText(store, spec), " is not ",
              RangeText(spec), "; using the default (", spec.default_text, ")");
    store.DeleteKey(spec.key);
  }
}

// ---- showing ----

std::string SettingsSchema::ValueText(const SettingsStore& store, const SettingSpec& spec) {
  if (!store.HasKey(spec.key)) return "";
  // The type is found by trial and not taken from spec, so a value of the wrong type can still be
  // shown in a warning. Strings get quotes, which keeps a saved empty string apart from a missing
  // key.
  constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
  const float f = store.GetFloat(spec.key, kMissing);
  if (!std::isnan(f)) return Number(f);
  const int sentinel = std::numeric_limits<int>::min();
  const int n = store.GetInt(spec.key, sentinel);
  if (n != sentinel) return std::to_string(n);
  return "\"" + store.GetString(spec.key) + "\"";
}

std::string SettingsSchema::Listing(const SettingsStore& store) const {
  size_t width = 0;
  for (const SettingSpec& s : specs_) width = std::max(width, s.key.size());
  std::string out;
  for (const SettingSpec& s : specs_) {
    std::string value = ValueText(store, s);
    if (value.empty()) value = "-";
    // Pads to the longest key plus two: with keys of 3 and 6 characters, both values start after
    // 8.
    out += s.key + std::string(width + 2 - s.key.size(), ' ') + value + "  (default " +
           s.default_text + ")  " + s.meaning + "\n";
  }
  return out;
}

std::string SettingsSchema::KeyList() const {
  std::string out;
  for (const SettingSpec& s : specs_) out += "  " + s.key + ": " + RangeText(s) + "\n";
  return out;
}

}  // namespace eng
