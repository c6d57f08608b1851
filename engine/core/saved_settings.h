#pragma once
// Saved settings of the running game, over the runtime's store. Missing ints read 0,
// missing strings "".
#include <string>
#include <string_view>

namespace eng {

class SettingsStore;

class SavedSettings {
 public:
  // The store the calls go to; the runtime sets its own at start.
  static void SetStore(SettingsStore* store);
  static SettingsStore* store();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int default_value = 0);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static std::string GetString(std::string_view key, std::string_view default_value = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace eng
