#pragma once
// Entries of the catalogue that the menu and the game share: maps, modes and ranks.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "game_base/asset_paths.h"
#include "game_base/resource_handles.h"
#include "game_base/world_rules.h"

class ClassMap {
  ENG_RECORD(ClassMap)

 public:
  std::string name;
  // The map's scene, loaded to play it.
  std::string name_level;
  int index = 0;
  ResourcesTexture res_image;
  bool hide = false;
  bool HD = false;
  bool NEW = false;
  bool vehicles = false;
  bool voted = false;
  std::vector<WorldRules::EnumMod> mods;
  std::vector<int> countries;
  int teams = 0;
  int vote_count = 0;

  static void Reflect(eng::TypeBuilder<ClassMap>& t);
};

class ClassMod {
  ENG_RECORD(ClassMod)

 public:
  WorldRules::EnumMod mod = WorldRules::EnumMod::Standart;
  ResourcesTexture res_image;
  bool vehicles = false;
  std::vector<int> maps;

  static void Reflect(eng::TypeBuilder<ClassMod>& t);
};

class ClassRank {
  ENG_RECORD(ClassRank)

 public:
  TexturePath image;
  SpritePath sprite;
  eng::Color color{1, 1, 1, 1};
  std::string name;
  int next_rank_score = 0;
  // Advert share of the death advert gate, 0 to 100.
  int ads_procent = 0;

  static void Reflect(eng::TypeBuilder<ClassRank>& t);
};
