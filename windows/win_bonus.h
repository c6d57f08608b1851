#pragma once
// The bonus window: one free gift, a sum of money or a job licence, from one of three offer
// lists chosen by the licences the player already holds.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game_base/asset_paths.h"

class WorldAssets;
class WorldRules;
class gui_button2;
class gui_inventory_simple;
class sc_language;
class sc_windows;

class ClassBonus {
  ENG_RECORD(ClassBonus)

 public:
  TexturePath image;
  // Money given; 0 or less makes the gift the licence below.
  int money = 0;
  int license = 0;

  static void Reflect(eng::TypeBuilder<ClassBonus>& t);
};

class win_bonus : public eng::Behaviour {
  ENG_TYPE(win_bonus, eng::Behaviour)

 public:
  eng::Ref<WorldRules> script_network;
  eng::Ref<sc_windows> script_windows;
  eng::Ref<sc_language> script_language;
  std::vector<ClassBonus> bonus;
  // The three offer lists: indices into `bonus`.
  std::vector<int> bonus_0;
  std::vector<int> bonus_1;
  std::vector<int> bonus_2;
  eng::Ref<gui_button2> but_aply;
  eng::Ref<gui_inventory_simple> bonus_list;

  void Update() override;
  void Activate();
  // Builds the offer.
  void CheckLicense();
  // Gives the chosen gift.
  void Aply();

  static void Reflect(eng::TypeBuilder<win_bonus>& t);

 private:
  WorldAssets* Registry() const;
  bool Held(int license) const;
  const std::vector<int>& Offer() const;
};
