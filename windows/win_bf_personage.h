#pragma once
// The loadout window (window 10) of the match modes: before entering play, and before each
// respawn in the respawn modes, the player picks a team (shown as its country) and a character
// of it, and buys the loadout of the coming life from per-slot shops (three weapon slots,
// grenades, armour, helmet, carried items, clips and a backpack) with the money total. The
// loadout is the game manager's `player_current_info`: the window only edits it, and the spawn
// service hands it to the character when play is pressed. In a first Training game the window
// walks the player through its controls one by one.
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game_base/game_rules_records.h"
#include "game_base/asset_paths.h"
#include "game_base/resource_handles.h"

class ClassArmor;
class ClassWeapon;
class WorldAssets;
class WorldRules;
class gui_bar;
class gui_button2;
class gui_down_panel;
class gui_inventory_simple;
class gui_label;
class sc_man;
class sc_windows;
namespace eng {
class AudioSource;
struct Vector2;
}  // namespace eng

class win_bf_personage : public eng::Behaviour {
  ENG_TYPE(win_bf_personage, eng::Behaviour)

 public:
  // Sub-window and slot-panel cell numbers.
  static constexpr int kGrenades = 3;
  static constexpr int kArmor = 4;
  static constexpr int kHelmet = 5;
  static constexpr int kItems = 6;
  static constexpr int kNoWindow = 10;
  // Clips a slot carries without a backpack, and above which the clip shop hides.
  static constexpr int kClipsWithoutBackpack = 3;
  static constexpr int kMaxClipsShown = 5;
  static constexpr int kLastTrainingStep = 15;

  eng::Ref<WorldRules> script_network;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_windows> script_windows;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::AudioSource> audio_source_music;
  std::vector<eng::Ref<eng::Object>> window;
  std::vector<eng::Ref<gui_inventory_simple>> shop_inventory;
  std::vector<eng::Ref<gui_button2>> but_close;
  std::vector<eng::Ref<gui_button2>> but_buy;
  std::vector<eng::Ref<gui_button2>> but_buy_bullets;
  std::vector<TexturePath> down_panel_empty;
  std::vector<AudioClipPath> sound;
  TexturePath texture_backpack;
  TexturePath white_flag;
  eng::Ref<gui_inventory_simple> country_list;
  eng::Ref<gui_label> lad_money;
  eng::Ref<gui_label> rank;
  eng::Ref<gui_bar> bar_rank_score;
  eng::Ref<gui_button2> but_play;
  eng::Ref<gui_button2> but_money;
  eng::Ref<gui_button2> but_next_man;
  eng::Ref<gui_button2> but_prev_man;
  eng::Ref<gui_button2> but_backpack;
  eng::Ref<gui_down_panel> down_panel;
  eng::Ref<eng::Object> arrows;
  eng::Ref<eng::Object> man_point;
  // The preview character on the stand at `man_point`, wearing what has been bought.
  eng::Ref<sc_man> script_man;
  int window_index = kNoWindow;
  int current_man = 0;
  ClassCountry current_country;
  bool load_countries = false;
  int training_step = 0;

  void Start() override;
  void Update() override;

  void Activate();
  void OpenWindows(int _window);
  void UpdateDownPanel();
  void UpdateBulletButton();
  void SelectCountry();
  void CreateMan();
  void LoadCountries();
  void PlaySound(int _sound);
  // What the play button does: spawn with the loadout, or choose the spawn point first.
  void Play();

  static void Reflect(eng::TypeBuilder<win_bf_personage>& t);

 private:
  bool Tutorial() const;
  void WrapMan();
  void DestroyPreview();
  sc_man* CreatePreview();
  void MakeLocalFigure(sc_man& man);
  void DressPreview(sc_man& man) const;
  int PreviewWeapon() const;
  void ShowPreviewWeapon(int id);
  void ApplyModeRules();
  void DisableForTutorial();
  void ShowRank();
  void FillGrid(int n);
  void AddCell(gui_inventory_simple& grid, const TexturePath& image, int price,
               const std::string& name) const;
  // The catalogue entries the open shop offers, by its country list; null when out of range.
  const std::vector<int>* Offer(int n) const;
  std::optional<int> SelectedId(int n) const;
  const ClassWeapon* Weapon(int id) const;
  const ClassArmor* Armor(int id) const;
  int ClipPrice(int slot) const;
  TexturePath ClipImage(int slot) const;
  int MiniCount(int cell) const;
  bool Pay(int price);
  void NeedBackpack();

  void TrainingFrame();
  bool StepDone(int step);
  void NextTrainingStep();
  void PollPanel();
  void PollBuy();
  void BuyWeapon(int n);
  void BuyGrenade();
  void BuyWear(int n);
  void BuyItem();
  void PollClips();
  void PollBackpack();
  void PollGrids();
  void PollCountry();
  void FollowTeam();
  void PollMan();
  void PollPlay();
  void PollClose();

  void ShowClipGroup(int n);
  void ShowBuy(int n);
  void DrawWeaponCell(int cell);
  void DrawGrenadeCell();
  void DrawWearCell(int cell, int id, int health);
  void DrawItemCell();

  gui_button2* Button(const std::vector<eng::Ref<gui_button2>>& list, int n) const;
  gui_inventory_simple* Grid(int n) const;
  bool Pressed(gui_button2* button) const;
};
