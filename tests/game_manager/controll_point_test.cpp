// Control points: the capture bar's arithmetic frame by frame, and mode CapturePoint on the
// generated Yard, offline: the first points go to the teams, the player spawns at his team's
// point, takes an enemy point by standing in it, and a team left without points loses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/transform.h"
#include "game/sc_controll_point.h"
#include "game_base/sc_area.h"
#include "tests/game_manager/mode_map_fixture.h"

namespace game_test {
namespace {

using Capture = sc_controll_point::Capture;
using Step = sc_net_work::EnumGameStep;

struct BarCase {
  std::string name;
  Capture start;
  std::vector<int> counts;
  int frames;
  Capture expected;
  // Frames a second.
  int rate = 30;
};

Capture RunFrames(Capture point, const std::vector<int>& counts, int frames, int rate) {
  const float dt = 1.0f / static_cast<float>(rate);
  for (int i = 0; i < frames; ++i) point = sc_controll_point::MoveBar(point, counts, dt);
  return point;
}

// At 30 frames a second the bar moves by a fiftieth per present man and frame; at other frame
// rates it takes the same time.
TEST(ControllPointBar, MovesByOneFiftiethPerPresentManAndFrameAt30FramesASecond) {
  const std::vector<BarCase> cases = {
      {"one attacker has not yet drained a full bar", {100, 0, -1}, {0, 1}, 4990, {0.2f, 0, 1}},
      // Taken at about frame 5000; the new owner's man then fills the last ten frames.
      {"one attacker takes a full bar at 5000 frames", {100, 0, -1}, {0, 1}, 5010, {0.2f, 1, -1}},
      {"two attackers take it in half the time", {100, 0, -1}, {0, 2}, 2505, {0.2f, 1, -1}},
      {"the new owner's man fills the bar again", {0, 1, -1}, {0, 1}, 5000, {100, 1, -1}},
      {"equal numbers: the owner holds and fills", {50, 0, -1}, {2, 2}, 50, {52, 0, 1}},
      {"three teams: the lower attacking team leads and takes it", {1, 2, -1}, {2, 2, 1}, 27,
       {0.04f, 0, 1}},
      {"no owner: everyone present drains, the most people take it", {1, -1, -1}, {1, 2}, 17,
       {0, 1, 1}},
      {"no owner, a tie: the lower team takes it", {0.5f, -1, -1}, {1, 1}, 13, {0, 0, 0}},
      {"nobody present: a full owned bar stays", {100, 0, -1}, {0, 0}, 100, {100, 0, -1}},
      {"at 60 frames a second one attacker has not drained it in 166 s", {100, 0, -1}, {0, 1},
       9980, {0.2f, 0, 1}, 60},
      {"at 60 frames a second one attacker takes it at 167 s", {100, 0, -1}, {0, 1}, 10020,
       {0.2f, 1, -1}, 60},
      {"at 50 frames a second two attackers take it at 83 s", {100, 0, -1}, {0, 2}, 4175,
       {0.2f, 1, -1}, 50},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Capture got = RunFrames(c.start, c.counts, c.frames, c.rate);
    EXPECT_NEAR(got.procent, c.expected.procent, 0.1f);
    EXPECT_EQ(got.current_team, c.expected.current_team);
    EXPECT_EQ(got.attack_team, c.expected.attack_team);
  }
}

class CapturePointTest : public ModeMapTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start(sc_net_work::EnumMod::CapturePoint)); }

  std::vector<sc_controll_point*> Points() const {
    std::vector<sc_controll_point*> points;
    for (const auto& ref : net_->controll_point) points.push_back(ref.Get());
    return points;
  }
  sc_controll_point* HeldBy(int team) const {
    for (sc_controll_point* point : Points()) {
      if (point && point->current_team == team) return point;
    }
    return nullptr;
  }
  int Own() const { return Man()->player_info->team; }
};

TEST_F(CapturePointTest, EachTeamStartsWithOnePointAndThePlayerSpawnsAtHis) {
  ASSERT_GE(Points().size(), 2u);
  for (int team = 0; team < 2; ++team) {
    EXPECT_EQ(net_->game.team[static_cast<size_t>(team)].controll_points, 1) << team;
  }
  const sc_controll_point* own = HeldBy(Own());
  ASSERT_NE(own, nullptr);
  EXPECT_FLOAT_EQ(own->procent, 100);
  ASSERT_FALSE(own->spawn_area.empty());
  const eng::Vector3 gap = Man()->transform().position() - own->transform().position();
  EXPECT_LT(gap.Magnitude(), static_cast<float>(own->distance));
  // The flag of a full bar flies 8 m up in the owner's colour of cloth.
  ASSERT_NE(own->flag.Get(), nullptr);
  EXPECT_NEAR(own->flag->transform().local_position().y, 8, 0.01f);
}

TEST_F(CapturePointTest, ThePlayerTakesANeutralPointAndTheLastEnemyPointEndsTheGame) {
  sc_controll_point* neutral = HeldBy(-1);
  ASSERT_NE(neutral, nullptr);
  neutral->procent = 1;
  Put(neutral->transform().position());
  ASSERT_TRUE(StepUntil([&] { return neutral->current_team == Own(); }, 7));
  EXPECT_EQ(net_->game.team[static_cast<size_t>(Own())].controll_points, 2);

  sc_controll_point* enemy = HeldBy(1 - Own());
  ASSERT_NE(enemy, nullptr);
  enemy->procent = 1;
  Put(enemy->transform().position());
  ASSERT_TRUE(StepUntil([&] { return enemy->current_team == Own(); }, 7));
  EXPECT_EQ(net_->game.team[static_cast<size_t>(1 - Own())].controll_points, 0);
  ASSERT_TRUE(StepUntil([&] { return net_->game_step == Step::restart; }, 1));
  EXPECT_EQ(net_->team_winner, Own());
}

}  // namespace
}  // namespace game_test
