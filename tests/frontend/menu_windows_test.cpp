// The main menu's windows in the shipped scene: presses through the windows start an offline
// game with the chosen map, mode and rules; a language change relabels the open window; the
// options are saved when the options window is left.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_new.h"
#include "gui/gui_box.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "gui/gui_maps.h"
#include "gui/gui_slider.h"
#include "gui/gui_tumbler.h"
#include "game_base/sc_set_shader.h"
#include "tests/frontend/menu_fixture.h"

namespace frontend_test {
namespace {

using MenuWindowsTest = MenuFixture;

// The position of `value` in the map's modes.
int ModPosition(const ClassMap& map, WorldRules::EnumMod value) {
  // The result is a position in this map's own list, not the enum value: in a list of Bomb,
  // CaptureFlag and CapturePoint, CaptureFlag gives 1. A mode listed twice gives its first
  // position.
  for (size_t i = 0; i < map.mods.size(); ++i) {
    if (map.mods[i] == value) return static_cast<int>(i);
  }
  // A mode the map lacks gives -1, so the caller has to check for a result of at least 0 before
  // using it as a selection.
  return -1;
}

// Both starts share the fixture's one settings store. The first writes show_language as 1, and the
// second finds it there and goes straight to the main window.
TEST_F(MenuWindowsTest, FirstStartOpensTheLanguageWindowOnce) {
  StartMenu();
  EXPECT_EQ(windows_->window_num, sc_menu_new::kLanguage);
  EXPECT_EQ(Store().GetInt("show_language"), 1);
  StartMenu();
  EXPECT_EQ(windows_->window_num, sc_menu_new::kMain);
}

// The path is main, maps, modes, match, loading and then the map scene. Each window is asserted
// before the next tap, because a tap aims at the laid-out rectangle of a widget and would miss one
// whose window did not open.
TEST_F(MenuWindowsTest, PressesThroughTheWindowsStartAnOfflineGameOnTheChosenMapAndMode) {
  StartMenu();
  LeaveLanguageWindow();
  Tap(windows_->button[1]);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kMaps);
  EXPECT_FALSE(menu_->multiplayer);
  gui_maps& maps = *windows_->inventory_maps.Get();
  ASSERT_GT(maps.map.size(), 1u);
  ASSERT_EQ(maps.map[1]->name_level, "Yard");
  // The map is selected by a direct call and not by a tap. The choice reaches current_map once
  // Continue is pressed, which is why the name is checked after that tap.
  maps.Select(1);
  Tap(windows_->button_continue_map);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kModes);
  EXPECT_EQ(windows_->current_map.name_level, "Yard");
  // The mode list is selected by position while menu_->mod holds the enum value, so the position
  // is looked up first and the enum value is compared after Continue.
  const int revival = ModPosition(windows_->current_map, WorldRules::EnumMod::Revival);
  ASSERT_GE(revival, 0);
  windows_->inventory_mods.Get()->select_num = revival;
  Tap(windows_->button_continue_mod);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kMatch);
  EXPECT_EQ(menu_->mod, static_cast<int>(WorldRules::EnumMod::Revival));
  // The slider is moved off the seeded bot count of 8, so the saved 0 proves that the match
  // window's value was taken.
  windows_->slider_max_bots.Get()->value = 0;
  // The state before the tap is kept, because the tap flips it and the saved value is later
  // compared with its opposite. The test thus holds whichever way the tumbler starts.
  const bool tps = windows_->tumb_tps.Get()->locked;
  Tap(windows_->tumb_tps);
  EXPECT_NE(windows_->tumb_tps.Get()->locked, tps);
  // The team count is copied while the menu scene is still loaded. Once the map has replaced that
  // scene, the checks read the store and this copy and no longer go through windows_.
  const int teams = windows_->current_map.teams;
  Tap(windows_->button_play_game);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kLoading);
  EXPECT_EQ(windows_->loading_map.Get()->text, windows_->current_map.name);
  EXPECT_EQ(windows_->loading_mod_name.Get()->text, "Revival");
  // 80 frames of 0.02 s make 1.6 s, which covers the loading window and the change to the map's
  // scene.
  Step(80);
  EXPECT_EQ(rt_.scene().name(), "Yard");
  EXPECT_EQ(Store().GetInt("mod"), static_cast<int>(WorldRules::EnumMod::Revival));
  EXPECT_EQ(Store().GetInt("multyplayer"), 0);
  EXPECT_EQ(Store().GetInt("bot_count"), 0);
  // One tap turned the tumbler over, so an initial true is saved as 0 and an initial false as 1.
  EXPECT_EQ(Store().GetInt("tps"), tps ? 0 : 1);
  // No country was picked, so each slot keeps its own number: with two teams country0 is 0 and
  // country1 is 1.
  for (int slot = 0; slot < teams; ++slot) {
    EXPECT_EQ(Store().GetInt("country" + std::to_string(slot)), slot) << slot;
  }
  EXPECT_EQ(Store().GetInt("teams"), teams);
}

TEST_F(MenuWindowsTest, ALanguageChangeRelabelsTheOpenWindowAtOnce) {
  StartMenu();
  ASSERT_EQ(windows_->window_num, sc_menu_new::kLanguage);
  // This pins the English caption first, so the later inequality shows a real change of text.
  ASSERT_EQ(windows_->button_back_lang.Get()->text, "Back");
  Tap(windows_->lang_button[6]);
  EXPECT_EQ(Store().GetInt("language"), 6);
  // Green marks the chosen language and white another one, so the old highlight has to be taken
  // off as well as the new one set.
  EXPECT_EQ(windows_->lang_button[6].Get()->normalColor, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(windows_->lang_button[0].Get()->normalColor, (eng::Color{1, 1, 1, 1}));
  // The new caption is required to differ and to be non-empty, without fixing its wording, so the
  // test does not depend on the translation itself.
  EXPECT_NE(windows_->button_back_lang.Get()->text, "Back");
  EXPECT_FALSE(windows_->button_back_lang.Get()->text.empty());
  Tap(windows_->button_back_lang);
  // This window was closed when the language changed, so its caption shows that the change reaches
  // more than the open window.
  EXPECT_NE(windows_->button[1].Get()->text, "Single Player");
  StartMenu();
  EXPECT_EQ(menu_->script_language.Get()->language, 6) << "the choice is kept";
}

TEST_F(MenuWindowsTest, LeavingTheOptionsSavesThemAndOffersTheTrainingOnce) {
  StartMenu();
  LeaveLanguageWindow();
  Tap(windows_->button[4]);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kOptions);
  windows_->slider_volume.Get()->value = 20;
  Step(2);  // the window copies the slider, the model applies it in the next frame
  // The slider's 20 becomes a volume of 20 * 0.007 = 0.14 before the window is left. The store is
  // checked after Back, since leaving is what saves.
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 20 * 0.007f) << "heard at once";
  Tap(windows_->button_back_opt);
  EXPECT_EQ(Store().GetInt("volume"), 20);
  EXPECT_EQ(windows_->window_num, sc_menu_new::kTraining);
  EXPECT_EQ(Store().GetInt("show_training"), 1);
  // show_training is now 1, so the second visit to the options has to lead back to the main window
  // without the training offer.
  Tap(windows_->button_back_training);
  Tap(windows_->button[4]);
  Tap(windows_->button_back_opt);
  EXPECT_EQ(windows_->window_num, sc_menu_new::kMain);
}

// The saved graphics keys of a preset and the shader the menu's first glass set then has.
void ExpectPresetSaved(const eng::SettingsStore& store, const ClassQuality& p, const char* when) {
  // The preset's flags are turned into 0 or 1 because the store is read through GetInt for all
  // these keys.
  const std::pair<const char*, int> keys[] = {
      {"quality", p.quality},
      {"camera_distance", p.camera_distance},
      {"particles", p.particles},
      {"water_quality", p.water},
      {"UseHightQuality", static_cast<int>(p.high_quality)},
      {"trees", p.trees ? 1 : 0},
      {"muzzle_flash", p.muzzle_flash ? 1 : 0},
      {"fog", p.fog ? 1 : 0},
      {"shadows_opt", p.shadows ? 1 : 0}};
  for (const auto& [key, value] : keys) EXPECT_EQ(store.GetInt(key), value) << when << ": " << key;
}

// An ASSERT in a helper like this ends the helper and not the test that called it. It still keeps
// front() from being called on an empty list.
void ExpectMenuShaders(const sc_set_shader& switcher, int tier, const char* when) {
  EXPECT_EQ(switcher.quality, tier) << when;
  ASSERT_FALSE(switcher.material.empty()) << "the menu's backdrop has shader sets";
  const ClassSetShader& set = switcher.material.front();
  const std::vector<eng::Material*> materials = set.Materials();
  ASSERT_FALSE(materials.empty()) << when;
  // The expected name is worked out through the switcher's own mapping from tier to shader, so the
  // check follows the scene's shader sets and names no shader here.
  EXPECT_EQ(materials.front()->shader, switcher.ShaderName(set.ShaderOf(tier))) << when;
}

TEST_F(MenuWindowsTest, TheGraphicsPresetSetsTheShaderTierAndIsSavedForTheMaps) {
  StartMenu();
  ASSERT_GE(windows_->quality.size(), 10u) << "the default preset 9 needs ten";
  // This pointer belongs to the menu scene loaded now. It serves until the next StartMenu, after
  // which the switcher has to be fetched from the new menu_.
  const sc_set_shader* switcher = menu_->script_shader.Get();
  ASSERT_NE(switcher, nullptr);
  ExpectPresetSaved(Store(), windows_->quality[9], "the first start");
  ExpectMenuShaders(*switcher, static_cast<int>(windows_->quality[9].high_quality), "start");
  LeaveLanguageWindow();
  Tap(windows_->button[4]);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kOptions);
  // The slider counts from 1 and the presets from 0, so the value 1 is saved as opt_class_quality
  // 0 and selects quality[0].
  windows_->slider_quality.Get()->value = 1;
  Step(2);
  EXPECT_EQ(Store().GetInt("UseHightQuality"), static_cast<int>(windows_->quality[9].high_quality))
      << "moving the slider applies nothing";
  Tap(windows_->button_back_opt);
  EXPECT_EQ(Store().GetInt("opt_class_quality"), 0);
  ExpectPresetSaved(Store(), windows_->quality[0], "after the options");
  ExpectMenuShaders(*switcher, static_cast<int>(windows_->quality[0].high_quality), "options");
  ASSERT_NE(menu_->dir_light.Get(), nullptr);
  // The lowest preset must reach the menu's own light too, not just the saved keys.
  EXPECT_EQ(menu_->dir_light.Get()->shadows, eng::LightShadows::kNone);
  // The next start applies the saved choice again.
  StartMenu();
  // The switcher is read through menu_ again, because StartMenu has loaded the scene anew and
  // replaced the pointers.
  EXPECT_EQ(menu_->script_shader.Get()->quality, static_cast<int>(windows_->quality[0].high_quality));
}

// A saved preset number the menu has no preset for changes none of the graphics keys.
TEST_F(MenuWindowsTest, AGraphicsPresetOutsideTheListIsIgnored) {
  StartMenu();
  // The key gets a known value after the start has written its own, so that a write by SetGraphics
  // would show.
  Store().SetInt("UseHightQuality", 2);
  // The indices are one below the list, the first one past its end and one far beyond. With ten
  // presets the valid ones are 0 to 9, and size() gives 10.
  for (const int index : {-1, static_cast<int>(windows_->quality.size()), 1000}) {
    menu_->SetGraphics(index);
    EXPECT_EQ(Store().GetInt("UseHightQuality"), 2) << index;
  }
}

TEST_F(MenuWindowsTest, BotDifficultyCaptionsAndCountrySlotsFollowTheMap) {
  StartMenu();
  windows_->slider_bot_difficulty.Get()->value = 5;
  // The map and window are set by calls, which skips the language window and the taps between.
  // Settle then lets the swap finish before the widgets are read.
  windows_->SelectMap(1);
  windows_->ActivateWindow(sc_menu_new::kMatch, false);
  Settle();
  EXPECT_EQ(windows_->lab_bot_difficulty.Get()->text, "Bot difficulty - Conscript");
  const int teams = windows_->current_map.teams;
  for (size_t i = 0; i < windows_->drop_country.size(); ++i) {
    const gui_drop_down& drop = *windows_->drop_country[i].Get();
    // A slot is enabled while its index is below the team count: with two teams slots 0 and 1 are
    // on and the others off. The disabled ones are still filled with the map's full country list.
    EXPECT_EQ(drop.enabled(), static_cast<int>(i) < teams) << i;
    EXPECT_EQ(drop.names.size(), windows_->current_map.countries.size());
  }
  EXPECT_EQ(windows_->drop_country[0].Get()->select_index, 0);
  EXPECT_EQ(windows_->drop_country[1].Get()->select_index, 1);
}

TEST_F(MenuWindowsTest, TheRoomListWindowIsTheOnlineWay) {
  StartMenu();
  LeaveLanguageWindow();
  Tap(windows_->button[2]);
  EXPECT_EQ(windows_->window_num, sc_menu_new::kRoomList);
  EXPECT_TRUE(menu_->multiplayer);
  // Two window numbers run side by side: window_num names the menu's window and menu_->window the
  // settings model's own. The room list opens the model's window 1, and leaving it must set that
  // back to -1.
  EXPECT_EQ(menu_->window, 1);
  EXPECT_EQ(windows_->button_create_game.Get()->text, "Create Game");
  menu_->virtual_studio = 3;
  // One frame is enough for the new caption, so the label follows virtual_studio while the window
  // stays open.
  Step();
  EXPECT_EQ(windows_->button_create_game.Get()->text, "VS(3)Create Game");
  Tap(windows_->button_back_mp);
  EXPECT_EQ(menu_->window, -1);
}

}  // namespace
}  // namespace frontend_test
