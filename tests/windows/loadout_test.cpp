// The loadout window of a map scene, played by touch: it opens before the first spawn, sells
// from the money total under the backpack and mode rules, and the character spawns carrying
// what was bought.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/saved_settings.h"
#include "engine/physics/rigidbody.h"
#include "game/sc_game.h"
#include "game_base/sc_info.h"
#include "gui/gui_bar.h"
#include "gui/gui_down_panel.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label_arrow.h"
#include "tests/hud/hud_fixture.h"
#include "weapons/sc_weapon.h"

namespace windows_test {
namespace {

using EnumMod = WorldRules::EnumMod;

// Drives the loadout window by simulated touches and direct field writes, then compares what the
// window, the player's record and the spawned character hold. Buy and BuyClip open a shop and pass
// through Press, which taps a button and steps the game so that the window can react. Purchases
// land in the record that Info returns and lower the money in net_; Play then spawns the
// character, whose fields are checked against that record. The window reads the mode, rank and
// saved training flag on Activate, so tests that change these call it again.
class LoadoutTest : public hud_test::HudFixture {
 protected:
  // Set during construction because SetUp runs later: these tests start in the loadout, before any
  // character has spawned.
  LoadoutTest() { enter_play_ = false; }
  void SetUp() override {
    // The audio system goes in ahead of the base SetUp, so it is already there when the scene
    // starts; the null backend needs no sound device.
    rt_->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    HudFixture::SetUp();
    loadout_ = rt_->FindObjectOfType<win_bf_personage>();
    net_ = rt_->FindObjectOfType<sc_net_work>();
    windows_ = rt_->FindObjectOfType<sc_windows>();
    ASSERT_NE(loadout_, nullptr);
    ASSERT_NE(net_, nullptr);
    ASSERT_NE(windows_, nullptr);
    // A known total for the price arithmetic. Tests that need to be poor or rich overwrite it.
    net_->money = 10000;
  }
  // The tap goes to the centre of the button's rectangle, so the button must be active. A failed
  // assertion here leaves only this helper, and the calling test goes on after recording the
  // failure.
  void Press(gui_button2* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->object().active_self());
    Tap(button->rect.center());
    Step(4);
  }
  // Opens shop `n`, chooses offer `row` and presses its buy button.
  void Buy(int n, int row) {
    // The shop is opened and given two frames before the row is written, so the choice is made in
    // a shop that is already showing. The tap then buys whatever select_num points at.
    loadout_->OpenWindows(n);
    Step(2);
    loadout_->shop_inventory[n]->select_num = row;
    Press(loadout_->but_buy[n].Get());
  }
  void BuyClip(int n) {
    loadout_->OpenWindows(n);
    Step(2);
    Press(loadout_->but_buy_bullets[n].Get());
  }
  // Turns a row of slot n's offer into a catalogue id: CountryOffer(2, 1) is the second weapon the
  // current country offers for slot 2. A bad slot or row throws through at().
  int CountryOffer(int n, int row) const {
    return loadout_->current_country.weapon.at(n).value.at(row);
  }
  int WeaponPrice(int id) const { return sc_game::Find()->weapon.at(id).price; }
  // A reference to the live record, so each call sees the latest purchase. A test that needs the
  // earlier state has to copy it.
  ClassPlayerInfo& Info() { return net_->player_current_info; }
  // Plays by the button; the options that the first play opens go back to the HUD.
  void Play() {
    Press(loadout_->but_play.Get());
    // Only the button options are closed. Another window, such as the spawn point choice of
    // CapturePoint, stays open for the test to see.
    if (windows_->window_index == sc_windows::kButtonOptions) windows_->DefaultWindow();
  }

  // Looked up afresh on each call, because choosing another character puts a different figure on
  // the stand.
  sc_man* Preview() const { return loadout_->script_man.Get(); }
  // The catalogue weapon the preview holds; 0 for none.
  int PreviewWeapon() const {
    // A missing preview, a missing weapon component and empty hands all give 0, the same value the
    // player's record holds for an empty weapon slot.
    const sc_man* man = Preview();
    const sc_weapon* holder = man ? man->GetComponent<sc_weapon>() : nullptr;
    const ClassWeapon* w = holder ? holder->Current() : nullptr;
    return w ? w->index : 0;
  }

  win_bf_personage* loadout_ = nullptr;
  sc_net_work* net_ = nullptr;
  sc_windows* windows_ = nullptr;
};

TEST_F(LoadoutTest, TheRoundOpensTheLoadoutBeforeTheFirstSpawnAndPlaySpawns) {
  EXPECT_EQ(windows_->window_index, sc_windows::kLoadout);
  EXPECT_EQ(net_->script_man.Get(), nullptr);
  EXPECT_EQ(loadout_->country_list->objects.size(), static_cast<size_t>(net_->TeamCount()));
  Play();
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
  ASSERT_NE(net_->script_man.Get(), nullptr);
}

TEST_F(LoadoutTest, APurchaseLowersTheMoneyByThePriceAndTheCharacterCarriesIt) {
  // Read before buying, so the expected id comes from the country's offer and not from the record
  // being checked.
  const int main = CountryOffer(2, 1);
  Buy(2, 1);
  EXPECT_EQ(net_->money, 10000 - WeaponPrice(main));
  EXPECT_EQ(Info().weapon[2].weapon, main);
  // The same weapon cannot be bought twice in a row for its slot.
  EXPECT_FALSE(loadout_->but_buy[2]->object().active_self());
  const int clip_money = net_->money;
  BuyClip(2);
  EXPECT_EQ(Info().weapon[2].clips, 1);
  EXPECT_LT(net_->money, clip_money);
  Play();
  sc_man* man = net_->script_man.Get();
  ASSERT_NE(man, nullptr);
  bool carried = false;
  // Searches every carried weapon, so the test does not depend on which position the purchase
  // takes.
  for (const ClassWeapon& w : man->GetComponent<sc_weapon>()->weapon) carried |= w.index == main;
  EXPECT_TRUE(carried);
}

TEST_F(LoadoutTest, TooLittleMoneyBuysNothingAndShowsTheHelp) {
  net_->money = 10;
  Buy(2, 1);
  EXPECT_EQ(net_->money, 10);
  EXPECT_EQ(Info().weapon[2].weapon, 0);
  EXPECT_EQ(windows_->window_help_index, 1);
}

TEST_F(LoadoutTest, WithoutABackpackGrenadesItemsAndClipsStopAtTheirLimits) {
  // Four purchases fill grenade places 0 to 3. The fifth must leave place 4 empty and the money as
  // it was.
  for (int i = 0; i < 4; ++i) Buy(win_bf_personage::kGrenades, 0);
  EXPECT_NE(Info().grenade[3], 0);
  const int money = net_->money;
  Buy(win_bf_personage::kGrenades, 0);
  EXPECT_EQ(Info().grenade[4], 0);
  EXPECT_EQ(net_->money, money);
  Buy(win_bf_personage::kItems, 0);
  EXPECT_EQ(Info().inventory[0], 0);
  EXPECT_EQ(windows_->window_help_index, 1);
  // Slot 0 starts with three clips: no fourth without a backpack, then one with it.
  BuyClip(0);
  EXPECT_EQ(Info().weapon[0].clips, 3);
  Press(loadout_->but_backpack.Get());
  EXPECT_GE(Info().backpack, 1);
  // Once bought, the backpack button goes inactive, so a second Press on it would fail its own
  // assertion.
  EXPECT_FALSE(loadout_->but_backpack->object().active_self());
  BuyClip(0);
  EXPECT_EQ(Info().weapon[0].clips, 4);
  Buy(win_bf_personage::kItems, 0);
  EXPECT_NE(Info().inventory[0], 0);
}

TEST_F(LoadoutTest, ArmourAndHelmetAreWornWithFullHealth) {
  Buy(win_bf_personage::kArmor, 0);
  Buy(win_bf_personage::kHelmet, 0);
  EXPECT_EQ(Info().armor, loadout_->current_country.armor[0]);
  EXPECT_EQ(Info().helmet_health, 100);
  Play();
  ASSERT_NE(net_->script_man.Get(), nullptr);
  EXPECT_EQ(net_->script_man->armor, Info().armor);
  EXPECT_EQ(net_->script_man->helmet, Info().helmet);
}

TEST_F(LoadoutTest, ChangingTeamDropsTheLoadoutAndShowsTheOtherCountry) {
  Buy(2, 1);
  // Taken after the purchase: the team change empties the slot but pays nothing back, so the
  // lowered total must stay.
  const int money = net_->money;
  loadout_->country_list->select_num = 1;
  loadout_->country_list->selected = true;
  Step(2);
  EXPECT_EQ(Info().team, 1);
  EXPECT_EQ(Info().weapon[2].weapon, 0);
  EXPECT_EQ(net_->money, money);
  EXPECT_EQ(loadout_->current_country.country_name, net_->TeamCountry(1)->country_name);
}

TEST_F(LoadoutTest, ThePreviewIsALocalFigureOnTheStandThatWearsWhatIsBought) {
  sc_man* preview = Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->transform().parent(), &loadout_->transform());
  const eng::Vector3 stand = loadout_->man_point->transform().position();
  EXPECT_LT((preview->transform().position() - stand).Magnitude(), 0.01f);
  // Sixty frames give gravity time to act; the kinematic body keeps the figure on its stand.
  Step(60);
  EXPECT_TRUE(preview->GetComponent<eng::Rigidbody>()->is_kinematic());
  EXPECT_LT((preview->transform().position() - stand).Magnitude(), 0.01f);
  // The preview must stay out of the game's own list of characters, since it takes no part in the
  // match.
  for (const auto& man : sc_game::Find()->man) EXPECT_NE(man.Get(), preview);
  Buy(win_bf_personage::kArmor, 1);
  Buy(win_bf_personage::kHelmet, 0);
  Press(loadout_->but_backpack.Get());
  EXPECT_EQ(Preview()->armor, Info().armor);
  EXPECT_EQ(Preview()->helmet, Info().helmet);
  EXPECT_EQ(Preview()->back_pack, Info().backpack);
}

// The preview shows the main weapon, else the close-range one; a purchase for slot 1 does not
// take the main weapon out of its hands.
TEST_F(LoadoutTest, ThePreviewHoldsTheMainWeaponElseTheCloseRangeOne) {
  EXPECT_EQ(PreviewWeapon(), 0);
  // This local type hides the fixture's Step function inside the test; frames still advance
  // through Buy.
  struct Step {
    int slot, row, shown_slot;
  };
  // Slot 1 is shown while slot 2 is empty, then slot 2 takes over. The third purchase changes slot
  // 1 again but slot 2 stays in hand, and the fourth replaces the weapon shown.
  const Step steps[] = {{1, 1, 1}, {2, 1, 2}, {1, 2, 2}, {2, 2, 2}};
  for (const Step& step : steps) {
    Buy(step.slot, step.row);
    EXPECT_EQ(PreviewWeapon(), Info().weapon[step.shown_slot].weapon)
        << step.slot << " " << step.row;
  }
}

TEST_F(LoadoutTest, TheCharacterButtonsWrapBothWaysAndPlaySpawnsTheChosenCharacter) {
  // With exactly two characters, next goes 0 to 1 and wraps to 0, and previous wraps from 0 back
  // to 1.
  const std::vector<int> men = loadout_->current_country.man;
  ASSERT_EQ(men.size(), 2u);
  EXPECT_TRUE(loadout_->arrows->active_self());
  const std::string first = Preview()->object().name();
  Press(loadout_->but_next_man.Get());
  EXPECT_EQ(loadout_->current_man, 1);
  Step(1);
  const std::string second = Preview()->object().name();
  EXPECT_NE(second, first);
  Press(loadout_->but_next_man.Get());
  EXPECT_EQ(loadout_->current_man, 0);
  Press(loadout_->but_prev_man.Get());
  EXPECT_EQ(loadout_->current_man, 1);
  // Only one preview stands at a time.
  Step(1);
  // Counts the window's direct children that are characters, after a frame in which the replaced
  // figure can go.
  int previews = 0;
  for (const eng::Transform* child : loadout_->transform().children()) {
    previews += child->object().GetComponent<sc_man>() != nullptr;
  }
  EXPECT_EQ(previews, 1);
  Play();
  // The two fields differ in kind: the window's current_man is a position in the country's list,
  // while the one in net_ is the catalogue id at that position.
  EXPECT_EQ(net_->current_man, men[1]);
  ASSERT_NE(net_->script_man.Get(), nullptr);
  EXPECT_EQ(net_->script_man->object().name(), second);
}

TEST_F(LoadoutTest, ACountryWithOneCharacterHidesTheArrows) {
  // Every country is cut to one character, so the result does not depend on the team; Activate
  // then makes the window look at the list again.
  for (ClassCountry& c : net_->country) c.man.resize(1);
  loadout_->Activate();
  EXPECT_FALSE(loadout_->arrows->active_self());
}

TEST_F(LoadoutTest, AtTheHighestRankTheRankBarIsHidden) {
  net_->rank = static_cast<int>(sc_info::instance->rank.size()) - 1;
  loadout_->Activate();
  EXPECT_FALSE(loadout_->bar_rank_score->enabled());
}

struct ModeCase {
  EnumMod mod;
  bool shop;
};

TEST_F(LoadoutTest, TheModesWithoutAShopDisableTheSlotPanelAndTheBackpack) {
  // Once the tutorial has been played a Training game opens like the others.
  eng::SavedSettings::SetInt("training", 1);
  const ModeCase cases[] = {{EnumMod::Training, true},          {EnumMod::Standart, true},
                            {EnumMod::Bomb, true},
                            {EnumMod::WeaponTournament, false}, {EnumMod::WeaponRain, false},
                            {EnumMod::RandomWeapon, false},     {EnumMod::SniperDuel, false},
                            {EnumMod::SniperTournament, false}, {EnumMod::CapturePoint, true}};
  for (const ModeCase& c : cases) {
    // Both controls are switched on before each case, so a disabled state can only come from this
    // Activate and not from the mode before it.
    loadout_->down_panel->set_enabled(true);
    loadout_->but_backpack->set_enabled(true);
    net_->type_mod = c.mod;
    loadout_->Activate();
    EXPECT_EQ(loadout_->down_panel->enabled(), c.shop) << static_cast<int>(c.mod);
    EXPECT_EQ(loadout_->but_backpack->enabled(), c.shop) << static_cast<int>(c.mod);
  }
}

// Even a buy press that reaches a shop of a mode without one sells nothing.
TEST_F(LoadoutTest, TheModesWithoutAShopSellNothing) {
  for (EnumMod mod : {EnumMod::WeaponTournament, EnumMod::WeaponRain, EnumMod::SniperDuel}) {
    net_->type_mod = mod;
    loadout_->Activate();
    // Snapshots are taken after Activate, so only the attempted purchases can make a difference.
    // The buttons are disabled here but their objects stay active, which lets Press tap them.
    const int money = net_->money;
    const ClassPlayerInfo before = Info();
    Buy(win_bf_personage::kArmor, 0);
    BuyClip(0);
    Press(loadout_->but_backpack.Get());
    EXPECT_EQ(net_->money, money) << static_cast<int>(mod);
    EXPECT_EQ(Info().armor, before.armor) << static_cast<int>(mod);
    EXPECT_EQ(Info().backpack, before.backpack) << static_cast<int>(mod);
  }
}

TEST_F(LoadoutTest, InCapturePointPlayOpensTheSpawnPointWindow) {
  net_->type_mod = EnumMod::CapturePoint;
  Play();
  EXPECT_EQ(windows_->window_index, sc_windows::kSpawn);
  EXPECT_EQ(net_->script_man.Get(), nullptr);
}

TEST_F(LoadoutTest, TheFirstTrainingGameUnlocksTheControlsStepByStep) {
  // The missing key marks a first game. It has to go before Activate, which then starts the walk
  // at step 0 with play and the slot panel locked.
  eng::SavedSettings::DeleteKey("training");
  net_->type_mod = EnumMod::Training;
  loadout_->Activate();
  EXPECT_FALSE(loadout_->but_play->enabled());
  EXPECT_FALSE(loadout_->down_panel->enabled());
  EXPECT_EQ(loadout_->training_step, 0);
  // The choice alone moves the walk from step 0 to 1; the team number is left as it is.
  loadout_->country_list->selected = true;
  Step(2);
  EXPECT_EQ(loadout_->training_step, 1);
  EXPECT_TRUE(loadout_->but_next_man->enabled());
  Press(loadout_->but_next_man.Get());
  EXPECT_EQ(loadout_->training_step, 2);
  Press(loadout_->but_backpack.Get());
  EXPECT_EQ(loadout_->training_step, 3);
  EXPECT_TRUE(loadout_->down_panel->enabled());
  const gui_label_arrow* arrow = windows_->class_input.help_arrow.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->enabled());

  // The rest of the walk: each shop picked on the slot panel, then filled by its buttons.
  net_->money = 100000;
  gui_down_panel& panel = *loadout_->down_panel;
  // Imitates a touch on the slot panel: the cell is written first, then the flag that announces
  // it, and two frames let the window respond.
  auto pick = [&](int cell) {
    panel.select_num = cell;
    panel.select = true;
    Step(2);
  };
  // Stops as soon as the step is reached. The limit of ten presses turns a stuck walk into a
  // failed expectation instead of an endless loop.
  auto press_until = [&](gui_button2* button, int step) {
    for (int i = 0; i < 10 && loadout_->training_step < step; ++i) Press(button);
  };
  struct Walk {
    int cell;
    bool clips;
    int step_after_pick, step_after_buying;
  };
  // Picking slot 2 leads from step 3 to 4 and buying its weapon to 5. The clips row picks nothing,
  // so it begins at that same 5 and ends at 6; each later shop takes one step to open and one to
  // fill.
  const Walk walk[] = {{2, false, 4, 5},
                       {2, true, 5, 6},
                       {win_bf_personage::kGrenades, false, 7, 8},
                       {win_bf_personage::kArmor, false, 9, 10},
                       {win_bf_personage::kHelmet, false, 11, 12},
                       {win_bf_personage::kItems, false, 13, 14}};
  for (const Walk& w : walk) {
    if (!w.clips) pick(w.cell);
    EXPECT_EQ(loadout_->training_step, w.step_after_pick) << w.cell;
    const auto& buttons = w.clips ? loadout_->but_buy_bullets : loadout_->but_buy;
    press_until(buttons[w.cell].Get(), w.step_after_buying);
    EXPECT_EQ(loadout_->training_step, w.step_after_buying) << w.cell;
  }
  // The last place of each list is checked, because the grenade and item steps end with the final
  // place filled, not with the first purchase.
  EXPECT_EQ(Info().weapon[2].clips, 6);
  EXPECT_NE(Info().grenade.back(), 0);
  EXPECT_NE(Info().inventory.back(), 0);
  EXPECT_EQ(loadout_->window_index, win_bf_personage::kNoWindow);
  EXPECT_TRUE(loadout_->but_play->enabled());
  Press(loadout_->but_play.Get());
  EXPECT_EQ(loadout_->training_step, win_bf_personage::kLastTrainingStep);
  EXPECT_NE(net_->script_man.Get(), nullptr);
}

}  // namespace
}  // namespace windows_test
