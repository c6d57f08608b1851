// The window table of a map scene, played through the shipped scene: every index opens exactly
// its window and comes back, captions follow the language, returning to the HUD saves (but not
// from the spawn point window), and the help messages, banners and hint arrow time and show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_label.h"
#include "gui/gui_label_arrow.h"
#include "tests/harness/scripted_keys.h"
#include "tests/hud/hud_fixture.h"
#include "text/sc_language.h"

namespace windows_test {
namespace {

// Drives the window table of the played scene either by direct calls on windows_ or by taps and
// keys. Frames are stepped between an action and its checks wherever the result depends on input
// being read or time passing.
class WindowTableTest : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    // Added before the base set-up, so the audio system is already there when that runs. The
    // banner sound test needs it.
    rt_->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    HudFixture::SetUp();
    // The player refers to its windows through another type, so the cast yields null if the scene
    // holds something else. A fatal failure here makes gtest skip the test body.
    windows_ = dynamic_cast<sc_windows*>(player_->script_windows.Get());
    ASSERT_NE(windows_, nullptr);
    ASSERT_NE(windows_->script_language.Get(), nullptr);
  }
  // The window objects now active.
  std::vector<int> Shown() const {
    // Collected in index order, so a result can be compared with a one-element list. Entries
    // without a window object are passed over, and with the HUD open the list is empty.
    std::vector<int> shown;
    for (size_t i = 0; i < windows_->window.size(); ++i) {
      const eng::Object* ob = windows_->window[i].window.Get();
      if (ob && ob->active_self()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  // Follows the language in use at the moment of the call. Neither index is checked, so both must
  // be in range.
  const std::string& Text0(int id) const {
    const sc_language& t = *windows_->script_language;
    return t.text_0[t.language].text[id];
  }
  // Adding 0.5 rounds to the nearest frame count, because a quotient just under a whole number
  // would otherwise lose a frame: 0.4 s gives 20 steps of 0.02 s and 2.5 s gives 125.
  void AdvanceSeconds(float seconds) { rt_.Step(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  sc_windows* windows_ = nullptr;
};

TEST_F(WindowTableTest, EveryIndexOpensExactlyItsWindowAndBackReturnsToTheHud) {
  // Guards the loop below, which would pass without testing much if the table were short or empty.
  ASSERT_GE(windows_->window.size(), 30u);
  for (int i = 1; i < static_cast<int>(windows_->window.size()); ++i) {
    const ClassWindow& entry = windows_->window[i];
    // An entry without a window object has nothing to show, so it is skipped, as is the loadout
    // entry.
    if (!entry.window || i == sc_windows::kLoadout) continue;
    windows_->OpenWindow(i);
    Step(2);
    EXPECT_EQ(windows_->window_index, i);
    EXPECT_EQ(Shown(), std::vector<int>{i}) << entry.name;
    // Whether touch input and player control stay on is set per entry. Returning to the HUD must
    // turn both on again, whatever the entry had switched off.
    EXPECT_EQ(windows_->input->active_self(), entry.input) << entry.name;
    EXPECT_EQ(player_->controll_local, entry.controll) << entry.name;
    windows_->DefaultWindow();
    EXPECT_EQ(windows_->window_index, sc_windows::kHud);
    EXPECT_TRUE(Shown().empty()) << entry.name;
    EXPECT_TRUE(windows_->input->active_self());
    EXPECT_TRUE(player_->controll_local);
  }
}

TEST_F(WindowTableTest, TheMenuButtonOpensTheMenuAndItsBackButtonReturns) {
  const ClassWindow& menu = windows_->window[sc_windows::kMenu];
  ASSERT_TRUE(menu.window);
  // The height is given from the opposite edge and flipped, so the tap lands at 0.065 of the
  // screen height.
  Tap({0.965f * hud_test::kW, (1 - 0.935f) * hud_test::kH});
  Step(4);
  EXPECT_EQ(windows_->window_index, sc_windows::kMenu);
  const gui_button2* back = menu.button.at(0).button.Get();
  ASSERT_NE(back, nullptr);
  // The centre is read from the button once the menu is open, so the tap follows the layout
  // instead of fixed coordinates.
  Tap(back->rect.center());
  Step(4);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(WindowTableTest, EscapeOpensTheMenuAndLeavesIt) {
  eng::test::TapKey(rt_, *input_, eng::KeyCode::Escape, 0.02f);
  EXPECT_EQ(windows_->window_index, sc_windows::kMenu);
  eng::test::TapKey(rt_, *input_, eng::KeyCode::Escape, 0.02f);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(WindowTableTest, ABadIndexChangesNothing) {
  windows_->OpenWindow(sc_windows::kMenu);
  // The table size itself is the first index past the end, which catches a bound that is off by
  // one. Starting from the menu rather than the HUD also shows that a bad index does not fall back
  // to the HUD.
  for (int bad : {-1, 1000, static_cast<int>(windows_->window.size())}) {
    windows_->OpenWindow(bad);
    EXPECT_EQ(windows_->window_index, sc_windows::kMenu) << bad;
    EXPECT_EQ(Shown(), std::vector<int>{sc_windows::kMenu}) << bad;
  }
}

TEST_F(WindowTableTest, CaptionsAreTheTranslatedTextsAtEveryOpening) {
  const ClassWindow& menu = windows_->window[sc_windows::kMenu];
  ASSERT_FALSE(menu.label.empty());
  const gui_button2& back = *menu.button.at(0).button;
  const gui_label& title = *menu.label.at(0).label;
  // English comes last, because the literal captions checked after the loop are the English ones.
  // The menu is opened anew for each language, since opening is what refreshes its captions.
  for (int language : {1, 8, 0}) {
    windows_->script_language->language = language;
    windows_->OpenWindow(sc_windows::kMenu);
    EXPECT_EQ(back.text, Text0(menu.button[0].text_index)) << language;
    EXPECT_EQ(title.text, Text0(menu.label[0].text_index)) << language;
  }
  EXPECT_EQ(back.text, "Back");
  EXPECT_EQ(title.text, "Menu");
}

TEST_F(WindowTableTest, ReturningToTheHudSavesUnlessFromTheSpawnPointWindow) {
  struct Case {
    int from;
    bool saves;
  };
  const Case cases[] = {{sc_windows::kSpawn, false}, {sc_windows::kMenu, true},
                        {sc_windows::kHud, true}, {sc_windows::kButtonOptions, true}};
  int rank = 40;
  for (const Case& c : cases) {
    windows_->OpenWindow(c.from);
    // Each case gets a rank not used before, 41 to 44, so a match in the settings can only come
    // from this return. The spawn case leaves 41 unsaved, then the menu case saves 42.
    windows_->script_network->rank = ++rank;
    windows_->OpenWindow(sc_windows::kHud);
    EXPECT_EQ(eng::SavedSettings::GetInt("rank") == rank, c.saves) << c.from;
  }
}

TEST_F(WindowTableTest, AHelpMessageEndsThreeSecondsAfterTheFirstOne) {
  ClassWinHelp& panel = windows_->window_help.at(1);
  windows_->OpenWindowHelp(1, 0, std::nullopt, std::nullopt);
  EXPECT_TRUE(panel.transf->active_self());
  EXPECT_EQ(panel.label->text, "No money");
  AdvanceSeconds(2.5f);
  // The second message replaces the text but does not restart the time. Counted from the first
  // message, the panel is still up at 2.9 s and gone at 3.1 s; a restart would keep it until 5.5
  // s.
  windows_->OpenWindowHelp(1, 0, std::string("Inventory is full"), std::string("second"));
  EXPECT_EQ(panel.label->text, "Inventory is full");
  EXPECT_EQ(panel.label2->text, "second");
  AdvanceSeconds(0.4f);
  EXPECT_TRUE(panel.transf->active_self());
  AdvanceSeconds(0.2f);
  EXPECT_FALSE(panel.transf->active_self());
  EXPECT_EQ(windows_->window_help_index, 0);
  // Without a second text the panel keeps the one it showed.
  windows_->OpenWindowHelp(1, 1, std::nullopt, std::nullopt);
  EXPECT_EQ(panel.label->text, "Buy a backpack");
  EXPECT_EQ(panel.label2->text, "second");
}

TEST_F(WindowTableTest, ABadHelpPanelOrTextIsIgnored) {
  windows_->OpenWindowHelp(1, 2, std::nullopt, std::nullopt);
  // Panels 99 and -3 do not exist, and 10 is the first id past the ten texts that kListShapes
  // gives the help list. The valid message opened before must stay as it was.
  for (const auto& [panel, text] : {std::pair{99, 0}, {-3, 0}, {1, 10}, {1, -1}}) {
    windows_->OpenWindowHelp(panel, text, std::nullopt, std::nullopt);
    EXPECT_EQ(windows_->window_help_index, 1) << panel << " " << text;
    EXPECT_EQ(windows_->window_help.at(1).label->text, "You've been trained.");
  }
}

TEST_F(WindowTableTest, BannersEndAfterThreeSecondsAndInstructionPanelsStay) {
  windows_->OpenBaner(1);
  windows_->OpenHelper(2);
  EXPECT_TRUE(windows_->baner.at(1)->active_self());
  EXPECT_TRUE(windows_->helper.at(2)->active_self());
  // Just past the three seconds of a banner. The instruction panel has no such limit and closes
  // only when index 0 is opened below.
  AdvanceSeconds(3.1f);
  EXPECT_FALSE(windows_->baner.at(1)->active_self());
  EXPECT_EQ(windows_->baner_index, 0);
  EXPECT_TRUE(windows_->helper.at(2)->active_self());
  windows_->OpenHelper(0);
  EXPECT_FALSE(windows_->helper.at(2)->active_self());
}

TEST_F(WindowTableTest, ABannerPlaysItsSoundEachTimeItIsShown) {
  eng::AudioSource* sound = windows_->baner.at(2)->GetComponent<eng::AudioSource>();
  ASSERT_NE(sound, nullptr);
  for (int shown = 0; shown < 2; ++shown) {
    windows_->OpenBaner(2);
    EXPECT_TRUE(sound->is_playing()) << shown;
    // Stopped by hand, so that in the second round only a new start can make the source play. One
    // second later the banner is still within its three seconds, so showing it again while it is
    // up must also play the sound.
    sound->Stop();
    AdvanceSeconds(1);
  }
}

TEST_F(WindowTableTest, TheHintArrowIsPlacedAndLabelled) {
  windows_->SetHelpArrow(3, {0.3f, 0.6f}, {0.1f, 0}, {0, 0.5f}, 90);
  const gui_label_arrow* arrow = windows_->class_input.help_arrow.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->enabled());
  EXPECT_EQ(arrow->transform().local_position(), eng::Vector3(0.3f, 0.6f, 0));
  // Compared with the list of language 0, so the test relies on English being in use.
  EXPECT_EQ(arrow->text, windows_->script_language->help_element[0].text[3]);
  EXPECT_EQ(arrow->rotate, 90);
}

}  // namespace
}  // namespace windows_test
