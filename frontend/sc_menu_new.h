#pragma once
// The main menu's window machine: one full-screen window object is current, named by its
// window number. It shows and hides the window objects (the swap lands 0.5 s after a switch),
// polls its widgets' press flags every frame, copies sliders and toggles into the settings
// model (sc_menu), rewrites every caption from the translation table each frame, runs the
// entry action of a window entered with entry, and holds the ranks screen and the play-time
// reward.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "frontend/class_menu_country.h"
#include "frontend/menu_records.h"
#include "game_base/catalogue_records.h"
#include "game_base/class_weapon.h"
#include "game_base/class_weapon_skin_info.h"
#include "game_base/wrapper_records.h"
#include "text/sc_language.h"

class gui_bar;
class gui_components;
class sc_fps_anim;
class WeaponSkin;
class gui_box;
class gui_button2;
class gui_drop_down;
class gui_inventory_hard;
class gui_inventory_simple;
class gui_label;
class gui_maps;
class gui_mobile_label;
class gui_slider;
class gui_tumbler;
class sc_info;
class sc_menu;

class sc_menu_new : public eng::Behaviour {
  ENG_TYPE(sc_menu_new, eng::Behaviour)

 public:
  // Window numbers (there is no window 8).
  enum Win {
    kMain = 0,
    kMaps = 1,
    kRoomList = 2,
    kLanguage = 3,
    kOptions = 4,
    kQuit = 5,
    kAutoCreate = 6,
    kLoading = 7,
    kModes = 9,
    kMatch = 10,
    kRanks = 11,
    kTraining = 12,
    kWeaponSkin = 13,
    kMoneyPlus = 14,
  };
  static constexpr float kSwapDelay = 0.5f;
  static constexpr float kStartDelay = 2;
  static constexpr float kAutoCreateSeconds = 5;
  // Catalogue position of the training map.
  static constexpr int kTrainingMap = 15;

  eng::Ref<sc_language> script_language;
  eng::Ref<sc_menu> script_menu;
  eng::Ref<sc_info> script_info;
  ClassMap current_map;
  bool auto_create_game = false;
  int window_num = 0;
  int window_old_num = 0;
  using EnumsQualityMaterial = ::EnumsQualityMaterial;
  int quality_num = 0;
  // The graphics presets of the quality slider: its value v selects preset v - 1.
  std::vector<ClassQuality> quality;
  std::vector<ClassProfileInfoServers> profile_info;
  std::vector<ClassMenuCountry> country;
  std::vector<eng::Ref<eng::Object>> window;
  // Main-window buttons by the window they open; slot 0 is empty.
  std::vector<eng::Ref<gui_button2>> button;
  std::vector<eng::Ref<gui_drop_down>> drop_country;
  eng::Ref<eng::Object> more_games;
  eng::Ref<gui_mobile_label> lab_name, lab_game_name;
  eng::Ref<gui_label> lab_version, lab_fps, lab_money, lab_money_skin, lab_max_player,
      lab_max_bots, lab_bot_difficulty, lab_quality, lab_volume, lab_volume_music,
      lab_sensitivity, lab_money_plus;
  eng::Ref<gui_box> box_mod_info, box_training_info, box_money_plus;
  eng::Ref<gui_bar> bar_rank;
  eng::Ref<gui_button2> button_back_lang, button_back_sp, button_back_mp, button_back_opt,
      button_back_wn, button_back_map, button_back_mod, button_back_rank, button_back_training,
      button_back_money_plus;
  eng::Ref<gui_button2> button_play_game, button_create_game, button_continue_map,
      button_continue_mod, button_rank, button_training, button_training_play;
  std::vector<eng::Ref<gui_button2>> lang_button;
  std::vector<eng::Ref<gui_box>> box_servers;
  eng::Ref<gui_slider> slider_quality, slider_max_player, slider_max_bots, slider_bot_difficulty,
      slider_volume, slider_volume_music, slider_sensitivity;
  eng::Ref<gui_tumbler> tumb_aim, tumb_fps, tumb_double_click, tumb_shadows,
      tumb_end_round_sound, tumb_vehicles, tumb_friendlifire, tumb_drop_weapon, tumb_tps,
      tumb_radio, tumb_60fps;
  eng::Ref<gui_maps> inventory_maps;
  eng::Ref<gui_inventory_simple> inventory_mods;
  eng::Ref<gui_inventory_hard> inventory_rank;
  eng::Ref<gui_label> loading_map, loading_mod;
  eng::Ref<gui_box> loading_mod_name, loading_mod_info, loading_bot_difficulty;
  eng::Ref<gui_tumbler> loading_friendlifire, loading_dropweapon, loading_tps;
  // Resource paths of the mode list's icons: vehicles allowed or not.
  std::string tex_vehicles, tex_no_vehicles;
  eng::Ref<eng::Object> main_cam;
  // The weapon-decal editor (window 13).
  static constexpr int kSkinGroups = 5;
  static constexpr int kSkinBackItem = 5;
  static constexpr int kMaxSavedSkins = 10;
  static constexpr int kOnlineSkins = 3;
  static constexpr float kToolTurnRate = 50;
  static constexpr float kToolScaleRate = 1;
  static constexpr float kToolScaleMax = 3;
  static constexpr float kToolScaleMin = 0.1f;
  eng::Ref<sc_fps_anim> script_weapon_fps;
  int weapon_index = 0;
  // Decal groups: "Free", "Simple", "Exclusive", "Stickers", "Flags".
  std::vector<ClassInt> weapon_skin;
  std::vector<ClassWeaponSkinResources> weapon_transform;
  // Panel 0 the decal list, panel 1 the placement tools.
  std::vector<eng::Ref<eng::Object>> window_skin;
  eng::Ref<gui_label> lab_weapon_name;
  eng::Ref<gui_button2> button_weapon_skin, button_weapon_skin_buy, button_weapon_next,
      button_weapon_prev, button_weapon_skin_tool, button_weapon_skin_aply,
      button_weapon_skin_undo, button_weapon_skin_save, button_weapon_skin_clear,
      button_weapon_skin_back;
  // Buttons 1 to 4 turn the tool left and right and scale it up and down while held.
  eng::Ref<gui_components> components_tool;
  eng::Ref<gui_inventory_simple> inventory_skin_menu, inventory_skin, inventory_skin_save;
  std::string tex_yes;
  eng::Ref<eng::Object> ws_cam;
  eng::Ref<eng::Transform> weapon_point;
  eng::Ref<eng::Object> weapon_skin_tool;
  float ac_timer = 0;
  float connect_timer = 0;
  // Play-time reward: minutes already paid and minutes played.
  int time_money_plus = 0;
  int time_server = 0;

  void Start() override;
  void Update() override;

  void ActivateWindow(int _window, bool function);
  void AfterActivateWindow();
  void Function(int index);
  void SelectMap(int map);
  void CheckInternet();
  void AddProfileInfo();
  // The rank button and its progress bar.
  void UpdateRank();
  // The list of every rank, the player's own selected.
  void LoadRankMenu();
  // Pays the play-time reward in menu currency when ten or more minutes are unpaid.
  void OpenMoneyPlus();

  // The chosen position in the map's country list of team slot `slot`; −1 for no team.
  int CountryChoice(int slot) const;
  void SetCountryChoice(int slot, int choice);
  // The team slots' country lists of `map`, each slot preselecting the country of its number.
  void FillCountries(const ClassMap& map);
  // The maps of the catalogue the menu lists, in catalogue order.
  const std::vector<ClassMap*>& VisibleMaps() const;
  // The multiplayer branch: window 2's connection probe and room list run here.
  void StepRoomList();

  // The decal editor.
  void SelectWeapon(int index, bool next);
  void DrawSkin();
  void DrawSaveSkin();
  void ResetWeaponSkinTool();
  void LoadWeaponSkinSave();
  void DrawSkinTool();

  static void Reflect(eng::TypeBuilder<sc_menu_new>& t);

 private:
  // Per-frame pass, in order.
  void CaptionBackButtons();
  void PollBackButtons();
  void ShowMoney();
  void StepMain();
  void StepLanguage();
  void StepOptions();
  void CaptionOptions();
  void CopyOptions();
  void StepMatch();
  void CaptionMatch();
  void StepMaps();
  void StepModes();
  void StepAnyWindow();
  void StepTraining();
  void StepOpenWeaponSkin();
  void StepWeaponSkin();
  void CaptionSkinGroups();
  void StepSkinGroups();
  void FillSkinList(int group);
  void StepSkinBuy();
  void EnterPlacement();
  void BuySkin(int decal, const ClassWeaponSkinInfo& info);
  void StepPlacement();
  void CaptionPlacement();
  void MoveToolToHandle();
  void TurnAndScaleTool();
  void ApplySkin();
  void UndoSkin();
  void SaveSkin();
  void LeavePlacement();
  void CleanSkins();
  void CaptionSkinBuy();
  // The editor's decal number selected in the lists, or -1; its catalogue entry or null.
  int SelectedDecal() const;
  const ClassWeaponSkinInfo* DecalInfo(int decal) const;
  static bool DecalOwned(int decal);
  sc_fps_anim* ShownSkinModel() const;
  WeaponSkin* ShownPainter() const;
  // The selected decal as the painter takes it, at the tool's zero pose; false without one.
  bool SelectedSkin(ClassWeaponSkin* out) const;
  eng::Transform* SkinTool() const;
  const ClassWeaponSkinResources* ShownWeaponModel() const;
  eng::Transform* LoadWeaponModel(ClassWeaponSkinResources& model);
  void ShowSkinPanel(int panel);
  static ClassWeaponSkin SavedSkin(int weapon, int n);
  void StepKeys();
  void StepAutoCreate();
  void AutoCreateNext();
  void AutoSelectMap();
  void AutoSelectMod();
  void PlayAfterLoading();
  // Start-up steps.
  void CopyModelIntoWidgets();
  void CopyModelToggles();
  void FillVisibleMaps();
  void CountMenuStarts();
  std::vector<ClassMap*> visible_maps_;
  // Entry actions and map choice.
  void ShowMaxPlayers(bool shown);
  void FillMatchSummary();
  void FillMods(const ClassMap& map);
  void ShowModInfo();
  void AnimateWindow(int index, bool in);
  eng::Object* WindowObject(int index) const;
  // Texts of the translation table in the current language; "" when out of range.
  std::string Text(const sc_language::List sc_language::*list, int id) const;
  std::string BotDifficultyText(int slider) const;
  const ClassMod* CatalogueMod(int value) const;
};
