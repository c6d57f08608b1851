#pragma once
// The catalogue that the menu and the game share, and the saved menu currency.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game_base/catalogue_records.h"
#include "game_base/class_weapon_skin_info.h"

class sc_info : public eng::Behaviour {
  ENG_TYPE(sc_info, eng::Behaviour)

 public:
  static constexpr const char* kMenuMoneyKey = "menu_money";
  static constexpr int kFirstStartMoney = 100;

  // The catalogue of the current scene; null once it is destroyed.
  static inline eng::Ref<sc_info> instance;
  // While set, every immediate-mode widget skips drawing and touch handling.
  static inline bool gui_disabled = false;

  std::vector<ClassMap> map;
  std::vector<ClassMod> mod;
  std::vector<ClassRank> rank;
  std::vector<ClassWeaponSkinInfo> weapon_skin;
  int menu_money = 0;

  void Awake() override;
  void Start() override;

  // Adds to the total (saturating), saves it at once and plays the object's sound.
  void AddMenuMoney(int amount);
  bool CheckMenuMoney(int price) const { return menu_money >= price; }
  // Design-time tool: every mode gets the map list 0 … number of maps − 1.
  void SetMapsToMods();

  // Rank `index`, or rank 0 when out of range (logged once); null with an empty table.
  const ClassRank* RankOrFirst(int index) const;
  // Decal `id` of the catalogue, or null when there is no such decal.
  const ClassWeaponSkinInfo* WeaponSkinInfo(int id) const {
    if (id < 0 || id >= static_cast<int>(weapon_skin.size())) return nullptr;
    return &weapon_skin[static_cast<size_t>(id)];
  }

  static void Reflect(eng::TypeBuilder<sc_info>& t);

 private:
  mutable bool rank_warned_ = false;
};
