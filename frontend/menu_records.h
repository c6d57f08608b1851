#pragma once
// Plain records of the menu's settings model: a made-up server-list entry, a button of the
// model's own button bar, an entry of its what's-new box and a graphics preset.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/type_info.h"

// A made-up row of the server list; it can never be joined.
class ClassFakeServer {
  ENG_RECORD(ClassFakeServer)

 public:
  std::string name;
  int map = 0;  // catalogue position
  int mod = 0;  // EnumMod value
  int max_players = 1;
  std::vector<int> country;  // one country number per team slot of the map

  static void Reflect(eng::TypeBuilder<ClassFakeServer>& t);
};

class ClassMenuButton {
  ENG_RECORD(ClassMenuButton)

 public:
  std::string name;
  int window = 0;    // the model's window shown when pressed
  int function = 0;  // action run when pressed

  static void Reflect(eng::TypeBuilder<ClassMenuButton>& t);
};

class ClassWatsNew {
  ENG_RECORD(ClassWatsNew)

 public:
  std::string text;
  std::vector<std::string> image;  // picture paths, shown in one row under the text

  static void Reflect(eng::TypeBuilder<ClassWatsNew>& t);
};

// The material and shader quality of a graphics preset, saved as "UseHightQuality".
enum class EnumsQualityMaterial {
  very_low_quality = 0,
  low_quality = 1,
  high_quality = 2,
  very_high_quality = 3,
};

template <>
struct eng::EnumNames<EnumsQualityMaterial> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"very_low_quality", 0}, {"low_quality", 1}, {"high_quality", 2}, {"very_high_quality", 3}}};
};

// One graphics preset of the menu's quality slider; the menu saves it for the map scenes.
class ClassQuality {
  ENG_RECORD(ClassQuality)

 public:
  int text = 0;  // name in the translation table's quality list
  int quality = 0;
  int camera_distance = 300;
  int particles = 10;
  int flare_distance = 30;
  int rain_and_snow = 0;  // not used
  int traffic_timer = 0;
  int max_traffic = 0;  // not used
  int water = 0;
  int effect_particles = 0;
  int vSyncCount = 0;
  float resolution = 1;  // divisor of the native screen size
  EnumsQualityMaterial high_quality = EnumsQualityMaterial::very_low_quality;
  bool trees = true;
  bool muzzle_flash = true;
  bool bullet_impacts = true;
  bool fog = false;
  bool flare = false;
  bool shadows = false;

  static void Reflect(eng::TypeBuilder<ClassQuality>& t);
};
