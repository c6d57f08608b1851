#pragma once
// The saved settings a program declares: each key's type, range, default and meaning. Values
// from the command line are checked against it before they are saved, and values already
// saved that break it (an older build, a hand-edited file) are dropped at start, so one bad
// value cannot spoil later runs.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SettingsStore;

struct SettingSpec {
  enum class Type { kInt, kFlag, kFloat, kText };
  std::string key;
  Type type = Type::kInt;
  double min = 0, max = 0;   // numbers: the range; text: the length range
  std::string default_text;  // what a missing key means, as shown to the user
  std::string meaning;
  std::vector<std::string> names;  // ints: optional names of the values from `min` up
};

class SettingsSchema {
 public:
  void Int(std::string key, int min, int max, std::string default_text, std::string meaning,
           std::vector<std::string> names = {});
  void Flag(std::string key, std::string default_text, std::string meaning);
  void Float(std::string key, double min, double max, std::string default_text,
             std::string meaning);
  void Text(std::string key, int max_length, std::string default_text, std::string meaning);

  const SettingSpec* Find(std::string_view key) const;
  const std::vector<SettingSpec>& all() const { return specs_; }
  bool empty() const { return specs_.empty(); }

  // Checks `text` for `key` and saves it with the key's type; false with *error, nothing
  // saved. An int key with value names also takes a name, in any case.
  bool Write(SettingsStore& store, std::string_view key, std::string_view text,
             std::string* error) const;
  // Deletes saved values of declared keys that have the wrong type or lie out of range,
  // each with a warning.
  void DropBadValues(SettingsStore& store) const;
  // The saved value of the key as text; empty when it is not saved.
  static std::string ValueText(const SettingsStore& store, const SettingSpec& spec);
  // "key  value  default  meaning" lines, one per declared key.
  std::string Listing(const SettingsStore& store) const;
  // One line per key for --help: "key (type, range)".
  std::string KeyList() const;

 private:
  bool ParseValue(const SettingSpec& spec, std::string_view text, double* number,
                  std::string* error) const;
  static bool Holds(const SettingsStore& store, const SettingSpec& spec);
  static std::string RangeText(const SettingSpec& spec);
  std::string UnknownKeyError(std::string_view key) const;

  std::vector<SettingSpec> specs_;
};

}  // namespace eng
