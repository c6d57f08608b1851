#pragma once
// Plain records of the menu scene: a country of the team slots' lists, and the per-mode
// profile figures that the scene data carries and no behaviour reads.
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "game_base/asset_paths.h"

class ClassMenuCountry {
  ENG_RECORD(ClassMenuCountry)

 public:
  std::string country_name;
  eng::Color color{1, 1, 1, 1};
  TexturePath flag;

  static void Reflect(eng::TypeBuilder<ClassMenuCountry>& t);
};

class ClassProfileInfo {
  ENG_RECORD(ClassProfileInfo)

 public:
  int money = 0;
  int houses = 0;
  int cars = 0;
  int weapons = 0;

  static void Reflect(eng::TypeBuilder<ClassProfileInfo>& t);
};

class ClassProfileInfoServers {
  ENG_RECORD(ClassProfileInfoServers)

 public:
  int mod = 0;
  std::vector<ClassProfileInfo> profile_info;

  static void Reflect(eng::TypeBuilder<ClassProfileInfoServers>& t);
};
