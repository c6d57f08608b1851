// The HUD panels on a 1280 x 720 screen: the kill feed's slots, the score strip's sides, the
// rank-up animation, the target panel's marks and timer, the info panel's bar, the chat view.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/canvas.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "gui/gui_kills_list.h"
#include "gui/gui_massage.h"
#include "gui/gui_rank.h"
#include "gui/gui_score.h"
#include "gui/gui_target.h"
#include "gui/sc_help.h"
#include "gui/ui_score.h"
#include "tests/fakes/fake_world.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/quads.h"

namespace {

using gui_test::GuiFixture;
using gui_test::kH;
using gui_test::kW;

// The tolerance of a thousandth of a pixel absorbs the rounding of float products such as 0.1 x
// 1280. EXPECT rather than ASSERT lets one run report each side that is off.
void ExpectRect(const eng::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// The empty subclass gives these tests a suite name of their own and is the base to which the
// parameterised fixtures add their parameter type.
class HudPanels : public GuiFixture {};

// One row of the feed: the inputs first, then the four rectangles expected for them in pixels, y
// down. The braces in the value list follow this field order, so reordering the fields changes the
// meaning of every case.
struct SlotCase {
  int row;
  float slot_step, weapon_scale, text_offset;
  eng::Rect box, picture, killer, victim;
};

class KillFeedSlots : public HudPanels, public ::testing::WithParamInterface<SlotCase> {};

// Feed at (0.5, 0.1), rows 0.2 W wide (256 px) with a pitch of 0.05 H (36 px).
TEST_P(KillFeedSlots, RowGeometry) {
  const SlotCase& c = GetParam();
  // The anchor (0.5, 0.1) lands at (640, 72). Row 2 is therefore centred on 72 + 2 x 36 = 144: its
  // 18 px box starts at 135 and its 9 px picture at 139.5. slot_step thins the box but leaves the
  // pitch at 36 px. The picture is twice as wide as high and centred on x = 768, where the
  // killer's box ends and the victim's begins if there is no text offset.
  auto* feed = Make<gui_kills_list>({0.5f, 0.1f});
  feed->slot_size = {0.2f, 0.05f};
  feed->slot_step = c.slot_step;
  feed->weapon_scale = c.weapon_scale;
  feed->text_offset = c.text_offset;
  const gui_kills_list::Slot s = feed->SlotOf(c.row, kW, kH);
  ExpectRect(s.box, c.box.x, c.box.y, c.box.width, c.box.height);
  ExpectRect(s.picture, c.picture.x, c.picture.y, c.picture.width, c.picture.height);
  ExpectRect(s.killer, c.killer.x, c.killer.y, c.killer.width, c.killer.height);
  ExpectRect(s.victim, c.victim.x, c.victim.y, c.victim.width, c.victim.height);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KillFeedSlots,
    ::testing::Values(
        // The oldest row's centre on the feed's line; the box centred on it.
        SlotCase{0, 1, 1, 0, {640, 54, 256, 36}, {732, 54, 72, 36}, {512, 54, 256, 36},
                 {768, 54, 256, 36}},
        // Each later row one pitch lower; a thinner box and a smaller picture.
        SlotCase{2, 0.5f, 0.5f, 0, {640, 135, 256, 18}, {759, 139.5f, 18, 9}, {512, 135, 256, 18},
                 {768, 135, 256, 18}},
        // The names move apart by the text offset, as fractions of the row width.
        SlotCase{1, 1, 1, 0.1f, {640, 90, 256, 36}, {732, 90, 72, 36}, {486.4f, 90, 256, 36},
                 {793.6f, 90, 256, 36}}));

TEST_F(HudPanels, KillFeedDrawsEveryRowInOrderAndNothingWhenEmpty) {
  auto* feed = Make<gui_kills_list>({0.5f, 0.1f});
  const std::string gun = Picture("gun.png");
  Step();
  // Counted before any row is added, since the next step replaces the draw list that Drawn
  // returns.
  const size_t empty = Drawn().vertices().size();
  for (int i = 0; i < 3; ++i) feed->element.push_back({gun, "a", "b", {}, {}});
  Step();
  EXPECT_EQ(empty, 0u);
  const std::vector<eng::Rect> pictures =
      gui_test::QuadsOf(Drawn(), rt_->resources().Load<eng::GuiTexture>(gun));
  ASSERT_EQ(pictures.size(), 3u);
  // Screen y grows downwards, so rising y values mean that later elements are drawn below earlier
  // ones.
  EXPECT_LT(pictures[0].y, pictures[1].y);
  EXPECT_LT(pictures[1].y, pictures[2].y);
}

class ScoreStrip : public HudPanels {
 protected:
  gui_score* Strip() {
    auto* strip = Make<gui_score>({0, 0});
    strip->position = {0.5f, 0.1f};
    strip->size = 0.05f;  // s = 0.05 x 2000 x 0.1 = 10 px
    // Update is called by hand because the layout tests read Layout without stepping a frame.
    strip->Update();
    return strip;
  }
};

// The strip's middle is x = 640 and a tile is 2s by s, 20 x 10 px. Team 0 starts at 640 and grows
// right, team 1 ends there and starts at 620, team 2 goes right again at 660. With three teams, a
// side switch carried over from the last pass would start the next one on the left, which the
// second pass would catch.
TEST_F(ScoreStrip, TeamsAlternateRightAndLeftEveryPass) {
  gui_score* strip = Strip();
  for (int pass = 0; pass < 2; ++pass) {
    const auto two = strip->Layout({0, 0});
    ASSERT_EQ(two.size(), 2u);
    ExpectRect(two[0].tile, 640, 72, 20, 10);
    ExpectRect(two[1].tile, 620, 72, 20, 10);
    // An odd number of teams keeps its sides from pass to pass as well.
    const auto three = strip->Layout({0, 0, 0});
    ExpectRect(three[0].tile, 640, 72, 20, 10);
    ExpectRect(three[1].tile, 620, 72, 20, 10);
    ExpectRect(three[2].tile, 660, 72, 20, 10);
  }
}

TEST_F(ScoreStrip, ControlPointFramesFollowTheirTeamsTile) {
  gui_score* strip = Strip();
  // Each number is a team's count of control points. Team 0 takes 20 px of tile and two 10 px
  // frames, which leaves the right side at 40. Team 1 takes 20 + 10, so its frame lies outside its
  // tile at 620 - 10 = 610 and the left side ends at 30.
  const auto tiles = strip->Layout({2, 1});
  ASSERT_EQ(tiles[0].points.size(), 2u);
  ExpectRect(tiles[0].points[0], 660, 72, 10, 10);
  ExpectRect(tiles[0].points[1], 670, 72, 10, 10);
  // The flag sits inside the frame by a sixth of the tile on every side.
  ExpectRect(tiles[0].flags[0], 660 + 10.0f / 6, 72 + 10.0f / 6, 10 - 20.0f / 6, 10 - 20.0f / 6);
  ASSERT_EQ(tiles[1].points.size(), 1u);
  ExpectRect(tiles[1].points[0], 610, 72, 10, 10);
  EXPECT_FLOAT_EQ(strip->temp_pos_right, 40);
  EXPECT_FLOAT_EQ(strip->temp_pos_left, 30);
}

TEST_F(ScoreStrip, PlayerCountPictureIsClampedToTheList) {
  auto* rules = rt_.CreateWith<FakeRules>("Network");
  rules->team_color = {eng::Color(1, 0, 0, 1), eng::Color(0, 0, 1, 1)};
  // Three pictures give the indices 0 to 2, so 9 has to be cut to 2, while 0 is a valid index and
  // still draws a picture.
  rules->team_men = {9, 0};
  auto* world = rt_.CreateWith<FakeWorld>("Game");
  world->tex_players = {Picture("p0.png"), Picture("p1.png"), Picture("p2.png")};
  Strip();
  Step();
  // Counts the quads drawn with one texture. Loading by path yields the texture that Picture
  // registered, which is what the drawn quads are matched against.
  auto quads = [&](const char* path) {
    return gui_test::QuadsOf(Drawn(), rt_->resources().Load<eng::GuiTexture>(path)).size();
  };
  // Nine characters show the last picture, none the first.
  EXPECT_EQ(quads("p2.png"), 1u);
  EXPECT_EQ(quads("p0.png"), 1u);
  EXPECT_EQ(quads("p1.png"), 0u);
}

class RankUp : public HudPanels {
 protected:
  gui_rank* Rank() {
    auto* rank = Make<gui_rank>({0.3f, 0.2f}, {0.1f, 0.1f});
    rank->proporce = true;
    // Starts disabled so that the tests can show that Play itself switches the panel on.
    rank->set_enabled(false);
    return rank;
  }
};

TEST_F(RankUp, GrowsTurnsRestsAndResets) {
  gui_rank* rank = Rank();
  rank->Play(1);
  EXPECT_TRUE(rank->enabled());
  EXPECT_EQ(rank->step, gui_rank::EnumStep::anim);
  Step(40);  // 0.8 s: still growing
  EXPECT_EQ(rank->step, gui_rank::EnumStep::anim);
  EXPECT_GT(rank->anim_step, 0.07f);
  Step(40);  // past 1.5 s: resting at full size
  EXPECT_EQ(rank->step, gui_rank::EnumStep::end);
  EXPECT_FLOAT_EQ(rank->anim_scale, 1);
  const float base = widget::LayoutScale() * 0.1f;
  // The resting size is 2.5 times the base size. The margin of 5% of the base leaves room for
  // growth that advances in whole frames.
  EXPECT_NEAR(rank->size.x, base * 2.5f, base * 0.05f);
  // 160 frames are 3.2 s, a little over the 3 s rest, so the exact frame of the change does not
  // matter. Going away also puts the step back to start, ready for another Play.
  Step(160);  // 3 s later it goes
  EXPECT_FALSE(rank->enabled());
  EXPECT_EQ(rank->step, gui_rank::EnumStep::start);
}

TEST_F(RankUp, ASecondPromotionRestartsFromTheSmallPicture) {
  gui_rank* rank = Rank();
  rank->Play(1);
  Step(50);
  ASSERT_GT(rank->anim_step, 0.09f);
  rank->Play(2);
  // Read before any frame runs, so the reset has to happen in Play and not in the next update.
  EXPECT_EQ(rank->anim_step, 0);
  EXPECT_EQ(rank->step, gui_rank::EnumStep::anim);
  Step(1);
  const float base = widget::LayoutScale() * 0.1f;
  EXPECT_LT(rank->size.x, base * 1.1f);
}

TEST_F(RankUp, TheCoinTurnsBothWays) {
  gui_rank* rank = Rank();
  rank->Play(1);
  // Each extreme starts at the opposite end of the range, so a scale that stayed at 1 would leave
  // lowest at 1 and fail. The 70 frames last 1.4 s and end before the rest at 1.5 s, so the fixed
  // scale of 1 held there cannot supply the highest value.
  float lowest = 1, highest = -1;
  for (int i = 0; i < 70; ++i) {
    Step();
    lowest = std::min(lowest, rank->anim_scale);
    highest = std::max(highest, rank->anim_scale);
  }
  EXPECT_LE(lowest, -0.9f);
  EXPECT_GE(highest, 0.9f);
}

TEST_F(HudPanels, TargetMarksGoBottomUpAndThePanelHidesAfterItsTimer) {
  auto* target = Make<gui_target>({0.5f, 0.5f}, {0.2f, 0.2f});
  target->proporce = true;
  target->point_size = {0.1f, 0.1f};
  target->point = {{0, 0}, {1, 1}};
  target->timer = 5;
  Step();
  // Marks are fractions of the panel with y up, while the rectangle has y down. Mark (0, 0) is
  // thus centred on the lower left corner at yMax, and (1, 1) on the upper right corner at y.
  const eng::Rect low = target->MarkRect({0, 0});
  const eng::Rect high = target->MarkRect({1, 1});
  EXPECT_NEAR(low.center().x, target->rect.x, 1e-3f);
  EXPECT_NEAR(low.center().y, target->rect.yMax(), 1e-3f);
  EXPECT_NEAR(high.center().x, target->rect.xMax(), 1e-3f);
  EXPECT_NEAR(high.center().y, target->rect.y, 1e-3f);
  // With the first step this makes 261 frames, or 5.22 s, just past the timer of 5 s. Hiding also
  // drops the marks and leaves the timer at exactly 0, not below.
  Step(260);
  EXPECT_FALSE(target->enabled());
  EXPECT_TRUE(target->point.empty());
  EXPECT_EQ(target->timer, 0);
}

// The share is value / max, and a max of 0 must give 0 instead of a division by zero.
struct BarCase {
  float value, max, share;
};

class InfoBar : public HudPanels, public ::testing::WithParamInterface<BarCase> {};

TEST_P(InfoBar, ScalesTheBarByTheShare) {
  auto* help = Make<sc_help>({0, 0});
  eng::UiImage* bar = rt_.CreateWith<eng::UiImage>("Bar");
  help->bar = bar;
  help->bar_activate = true;
  help->bar_value = GetParam().value;
  help->bar_value_max = GetParam().max;
  Step();
  // Holds for a share of 0 too: an empty bar is scaled to no width but stays enabled.
  EXPECT_TRUE(bar->enabled());
  EXPECT_FLOAT_EQ(bar->transform().local_scale().x, GetParam().share);
  EXPECT_FLOAT_EQ(bar->transform().local_scale().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, InfoBar,
                         ::testing::Values(BarCase{0, 10, 0}, BarCase{5, 10, 0.5f},
                                           BarCase{10, 10, 1}, BarCase{3, 0, 0}));

TEST_F(HudPanels, InfoTextShowsOnlyWhileAsked) {
  auto* help = Make<sc_help>({0, 0});
  eng::UiText* info = rt_.CreateWith<eng::UiText>("Info");
  eng::UiText* shadow = rt_.CreateWith<eng::UiText>("Shadow");
  help->info = info;
  help->info_shadow = shadow;
  help->info_activate = true;
  help->text = "Alarm";
  Step();
  EXPECT_EQ(info->text, "Alarm");
  EXPECT_EQ(shadow->text, "Alarm");
  // Text and shadow are separate components, so both have to be switched off or the shadow would
  // stay on screen alone.
  help->info_activate = false;
  Step();
  EXPECT_FALSE(info->enabled());
  EXPECT_FALSE(shadow->enabled());
}

TEST_F(HudPanels, ScorePanelShowsOneRowPerTeamWithItsScore) {
  auto* rules = rt_.CreateWith<FakeRules>("Network");
  rules->team_color = {eng::Color(1, 0, 0, 1), eng::Color(0, 0, 1, 1)};
  rules->team_score = {3, 7};
  rules->type_mod = WorldRules::EnumMod::Standart;
  sc_player_network* me = rules->AddRecord("me", "1", 1);
  rules->my_player_info = me;
  auto* windows = rt_.CreateWith<FakeWindows>("Windows");
  auto* panel = Make<ui_score>({0, 0});
  panel->script_windows = windows;
  // One row more than there are teams, to show that a spare row is hidden and not left with old
  // contents.
  for (int i = 0; i < 3; ++i) {
    ClassUIScore row;
    row.transform = rt_.CreateObject("Row" + std::to_string(i));
    row.transform_base = rt_.CreateObject("Base" + std::to_string(i));
    row.count = rt_.CreateWith<eng::UiText>("Count" + std::to_string(i));
    row.select = rt_.CreateWith<eng::UiImage>("Select" + std::to_string(i));
    panel->score.push_back(row);
  }
  panel->Activate();
  Step();
  EXPECT_TRUE(panel->score[0].transform->active_self());
  EXPECT_TRUE(panel->score[1].transform->active_self());
  EXPECT_FALSE(panel->score[2].transform->active_self());
  EXPECT_FALSE(panel->score[0].transform_base->active_self());
  EXPECT_EQ(panel->score[0].count->text, "3");
  EXPECT_EQ(panel->score[1].count->text, "7");
  EXPECT_EQ(panel->score[1].count->color, eng::Color(0, 0, 1, 1));
  EXPECT_FALSE(panel->score[0].select->enabled());
  // The local player's record is in team 1, so only that team's row carries the selection mark.
  EXPECT_TRUE(panel->score[1].select->enabled());
}

TEST_F(HudPanels, ChatViewSwitchesOnWithTheFirstChatLine) {
  auto* rules = rt_.CreateWith<FakeRules>("Network");
  auto* windows = rt_.CreateWith<FakeWindows>("Windows");
  // The view is given just the address of this local, so the skin has to outlive every step of the
  // test.
  eng::GUISkin skin = eng::GUISkin::Default();
  auto* view = Make<gui_massage>({0.01f, 0.5f}, {0.3f, 0.2f});
  view->script_windows = windows;
  view->skin_0 = &skin;
  Step(2);
  EXPECT_TRUE(view->element.empty());
  EXPECT_EQ(Drawn().vertices().size(), 0u);
  rules->chat_log.push_back({"hello", 0});
  Step(2);
  EXPECT_FALSE(view->element.empty());
  EXPECT_GT(Drawn().vertices().size(), 0u);
}

}  // namespace
