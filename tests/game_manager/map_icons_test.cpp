// The characters' minimap markers and radar icons: team visibility, colour and pooling.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "gui/map/sc_mp_icon.h"
#include "gui/map/sc_radar.h"
#include "vehicles/sc_vehicle.h"
#include "tests/game_manager/spawn_scene_fixture.h"
#include "windows/sc_windows.h"

namespace {

// The ground box is 1 high and centred at y -0.5, so its top lies at y 0, the height at which the
// tests spawn characters. All eleven mini_map_icon entries name the same template, while the radar
// has its own. The scene sets no team data; the fixture adds it after loading.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "sc_game", "fields": {
     "script_network": {"ref": "Network"}}}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Area", "position": [0, 0, 0],
   "components": [{"type": "sc_area", "fields": {"width": 0.5, "height": 0.5}}]},
  {"name": "MinimapParent"},
  {"name": "RadarRoot"},
  {"name": "Radar", "components": [{"type": "sc_radar", "fields": {
     "root": {"ref": "RadarRoot"}, "icon_man": "game/minimap/radar_man"}}]},
  {"name": "Windows", "components": [{"type": "sc_windows", "fields": {
     "minimap_parent": {"ref": "MinimapParent"}, "script_radar": {"ref": "Radar"}}}]},
  {"name": "Network", "components": [{"type": "sc_net_work", "fields": {
     "script_game": {"ref": "Game"}, "script_windows": {"ref": "Windows"},
     "mini_map_icon": ["game/minimap/man", "game/minimap/man", "game/minimap/man",
       "game/minimap/man", "game/minimap/man", "game/minimap/man", "game/minimap/man",
       "game/minimap/man", "game/minimap/man", "game/minimap/man", "game/minimap/man"],
     "man_res": [{"name": "characters/man_north"}]}}]}
]})";

// The two colours share no channel, so reading red and blue is enough to tell which team coloured
// an icon.
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kBlue{0, 0, 1, 1};

// Plays the local participant through mine_ and adds characters with records of their own, so a
// test picks both sides of the team rule.
class IconsTest : public SpawnSceneTest {
 protected:
  IconsTest() : SpawnSceneTest(11) {
    Load(kScene);
    // A record's team is an index into team_info, so both entries must exist before a character is
    // bound: team 0 is red, team 1 is blue.
    net_->game.team_info.resize(2);
    net_->game.team_info[0].color = kRed;
    net_->game.team_info[1].color = kBlue;
    rt_.Step(2);  // the manager's start-up makes its own local record first
    mine_ = Record(0);
    net_->my_player_info = mine_;
  }

  // The record is only created here, not made the local one; the constructor does that for mine_
  // alone.
  sc_player_network* Record(int team) {
    eng::Object* o = rt_.CreateObject("record");
    auto* record = o->AddComponent<sc_player_network>();
    record->team = team;
    return record;
  }

  // A character bound to a new record of `team`, after a few frames.
  sc_man* Member(int team) {
    // Characters stand 3 apart along x so that they do not overlap: the first at 0, the second at
    // 3, the third at 6.
    sc_man* man = Spawn({static_cast<float>(spawned_++) * 3, 0, 0});
    // A fatal assertion cannot be used in a function that returns a value, so a failed spawn is
    // reported here and null goes back for the caller to check.
    EXPECT_NE(man, nullptr);
    if (!man) return nullptr;
    man->SetPlayerInfo(Record(team), 0);
    rt_.Step(3);
    return man;
  }

  // Needs both icons to exist. Shown and Hidden are not opposites: with one icon active and the
  // other not, both return false, so a test that expects one of them also catches a half-switched
  // pair.
  static bool Shown(const sc_man& man) {
    return man.script_icon->object().active_self() && man.script_radar_icon->object().active_self();
  }
  static bool Hidden(const sc_man& man) {
    return !man.script_icon->object().active_self() &&
           !man.script_radar_icon->object().active_self();
  }

  // The local player's record; changing its team changes whose side the icons are judged from.
  sc_player_network* mine_ = nullptr;
  int spawned_ = 0;
};

TEST_F(IconsTest, TeamRuleShowsTeamMatesAndHidesEnemies) {
  struct Case {
    int my_team;
    int man_team;
    bool shown;
  };
  // A local team of -1 belongs to no side and sees the characters of both teams.
  const Case cases[] = {{0, 0, true}, {0, 1, false}, {-1, 1, true}, {-1, 0, true}};
  for (const Case& c : cases) {
    // Set before Member, whose frames then apply the rule from this side. Characters of earlier
    // cases stay in the scene.
    mine_->team = c.my_team;
    sc_man* man = Member(c.man_team);
    ASSERT_NE(man, nullptr);
    // The rule is judged from the manager's local record, so the case means nothing if the manager
    // has replaced it.
    ASSERT_EQ(net_->my_player_info.Get(), mine_);
    ASSERT_TRUE(man->script_icon);
    ASSERT_TRUE(man->script_radar_icon);
    EXPECT_EQ(Shown(*man), c.shown) << "my team " << c.my_team << ", its team " << c.man_team;
    EXPECT_EQ(Hidden(*man), !c.shown) << "my team " << c.my_team << ", its team " << c.man_team;
  }
}

TEST_F(IconsTest, CapturePointKeepsVisibility) {
  sc_man* friend_man = Member(0);
  sc_man* enemy = Member(1);
  ASSERT_TRUE(friend_man && enemy);
  ASSERT_TRUE(Shown(*friend_man));
  ASSERT_TRUE(Hidden(*enemy));
  // Both characters have settled under the team rule by now, one shown and one hidden. The mode
  // must leave that state alone, not work it out again.
  net_->type_mod = sc_net_work::EnumMod::CapturePoint;
  mine_->team = 1;  // would swap both under the team rule
  rt_.Step(3);
  EXPECT_TRUE(Shown(*friend_man));
  EXPECT_TRUE(Hidden(*enemy));
}

TEST_F(IconsTest, IconsAreCreatedOnceAndRecolouredWhenTheTeamColourChanges) {
  sc_man* man = Member(1);
  ASSERT_NE(man, nullptr);
  sc_mp_icon* marker = man->script_icon.Get();
  sc_radar_icon_man* radar_icon = man->script_radar_icon.Get();
  ASSERT_TRUE(marker && radar_icon);
  EXPECT_EQ(marker->color.b, 1);
  EXPECT_EQ(marker->color.r, 0);
  EXPECT_EQ(radar_icon->target_man.Get(), man);

  // The local record is on team 0, so this team 1 character's icons are hidden while the colour
  // changes. The marker must follow the team's colour all the same, and keep its object.
  net_->game.team_info[1].color = {0, 1, 0, 1};
  rt_.Step(5);
  EXPECT_EQ(man->script_icon.Get(), marker);
  EXPECT_EQ(man->script_radar_icon.Get(), radar_icon);
  EXPECT_EQ(net_->pool_mm_icon_u.size(), 1u);
  EXPECT_EQ(rt_->FindObjectOfType<sc_radar>()->icon_use.size(), 1u);
  EXPECT_FLOAT_EQ(marker->color.g, 1);
  EXPECT_FLOAT_EQ(marker->color.b, 0);
  // The marker's color field alone does not prove what is drawn, so the material of its picture is
  // checked too.
  const eng::Renderer* picture = marker->object().GetComponentInChildren<eng::Renderer>(true);
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->material().color.g, 1);
}

TEST_F(IconsTest, DestroyedCharacterReturnsItsMarkerToTheFreePool) {
  sc_man* man = Member(0);
  ASSERT_NE(man, nullptr);
  // Taken before the character is destroyed, since afterwards there is no character to ask; the
  // marker outlives him in the pool.
  sc_mp_icon* marker = man->script_icon.Get();
  ASSERT_NE(marker, nullptr);
  rt_->Destroy(&man->object());
  rt_.Step(2);
  // The marker moves from the list in use (pool_mm_icon_u) to the free one (pool_mm_icon_f),
  // switched off and without a target, so it no longer refers to the destroyed object.
  ASSERT_EQ(net_->pool_mm_icon_f.size(), 1u);
  EXPECT_EQ(net_->pool_mm_icon_f.front().Get(), marker);
  EXPECT_TRUE(net_->pool_mm_icon_u.empty());
  EXPECT_FALSE(marker->object().active_self());
  EXPECT_FALSE(marker->target);
}

TEST_F(IconsTest, ReleasedIconOfAnotherKindIsReused) {
  eng::Object* place = rt_.CreateObject("place");
  sc_mp_icon* taxi =
      net_->CreateMMIcon(sc_net_work::EnumMMIcon::taxi, place, false, true, false, false).Get();
  ASSERT_NE(taxi, nullptr);
  // Release takes effect at once: the free pool is checked without a frame in between.
  taxi->DeactivateIcon();
  ASSERT_EQ(net_->pool_mm_icon_f.size(), 1u);

  // Spawned without Member, so no record is bound here and the test itself asks for his marker.
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  sc_mp_icon* again =
      net_->CreateMMIcon(sc_net_work::EnumMMIcon::man, &man->object(), false, true, false, false)
          .Get();
  EXPECT_EQ(again, taxi);
  EXPECT_TRUE(net_->pool_mm_icon_f.empty());
  ASSERT_EQ(net_->pool_mm_icon_u.size(), 1u);
  EXPECT_EQ(net_->pool_mm_icon_u.front().Get(), taxi);
  EXPECT_TRUE(again->object().active_self());
  // Reuse must link both ways: the marker to its new character, and the character to the marker.
  EXPECT_EQ(again->target_man.Get(), man);
  EXPECT_EQ(man->script_icon.Get(), taxi);
}

// A refused kind returns null and leaves no entry in the list in use.
TEST_F(IconsTest, NoneAndUnknownKindsGiveNoMarker) {
  EXPECT_EQ(net_->CreateMMIcon(sc_net_work::EnumMMIcon::none, nullptr, false, true, false, false),
            nullptr);
  EXPECT_EQ(
      net_->CreateMMIcon(sc_net_work::EnumMMIcon::icon_rip, nullptr, false, true, false, false),
      nullptr);
  EXPECT_TRUE(net_->pool_mm_icon_u.empty());
}

TEST_F(IconsTest, RadarIconOfAGoneCharacterIsReusedAndNoneLeaks) {
  sc_man* first = Member(0);
  ASSERT_NE(first, nullptr);
  sc_radar* radar = rt_->FindObjectOfType<sc_radar>();
  sc_radar_icon_man* icon = first->script_radar_icon.Get();
  ASSERT_NE(icon, nullptr);
  rt_->Destroy(&first->object());
  // The icon is back in the free list only once these frames have run; the second character must
  // come after them to get it.
  rt_.Step(2);
  EXPECT_TRUE(radar->icon_use.empty());
  ASSERT_EQ(radar->icon_free.size(), 1u);
  EXPECT_FALSE(icon->object().active_self());
  sc_man* second = Member(0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->script_radar_icon.Get(), icon);
  EXPECT_TRUE(radar->icon_free.empty());
  // One icon in use and none free after two characters: the second took over the first one's icon
  // instead of adding another.
  EXPECT_EQ(radar->icon_use.size(), 1u);
  EXPECT_EQ(icon->target_man.Get(), second);
  EXPECT_TRUE(icon->object().active_self());
}

TEST_F(IconsTest, DeadCharacterShowsTheDeadImageUntilItIsGone) {
  sc_man* man = Member(0);
  ASSERT_NE(man, nullptr);
  sc_radar_icon_man* icon = man->script_radar_icon.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->current_icon, 0);
  // Set directly, without any damage, so only the icon's reaction to the flag is tested. The icon
  // must change its picture yet stay active, because the character still exists.
  man->death = true;
  rt_.Step(1);
  EXPECT_EQ(icon->current_icon, sc_radar_icon_man::kDead);
  EXPECT_TRUE(icon->object().active_self());
}

TEST_F(IconsTest, BoardingAHelicopterSwitchesMarkerAndRadarIconInTheSameFrame) {
  sc_man* man = Member(0);
  ASSERT_NE(man, nullptr);
  sc_mp_icon* marker = man->script_icon.Get();
  sc_radar_icon_man* icon = man->script_radar_icon.Get();
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(icon, nullptr);
  auto* helicopter = rt_.CreateWith<sc_vehicle>("Helicopter");
  helicopter->type = sc_vehicle::EnumVehicleType::helicopter;
  // The two icons number their pictures differently: for a helicopter with icon 2 the marker is
  // expected to show 3 and the radar icon 2.
  helicopter->icon = 2;
  man->script_vehicle = helicopter;
  // A single frame, so an icon that followed the vehicle one frame later would fail the test.
  rt_.Step(1);
  EXPECT_EQ(marker->icon_index, 3);
  EXPECT_EQ(icon->current_icon, 2);
}

}  // namespace
