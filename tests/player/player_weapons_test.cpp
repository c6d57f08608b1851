// The local player's weapon controls: slot keys, the mouse wheel, the captured mouse's fire and
// the aim handed to the holder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/player/player_fixture.h"
#include "weapons/sc_weapon.h"

namespace {

using eng::KeyCode;

class PlayerWeaponsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    rt_->resources().AddTemplate("test/gun", nlohmann::json::parse(R"({
      "name": "gun", "children": [{"name": "shoot_point", "position": [0, 0, 0.5]}]})"));
    for (int id = 0; id < 3; ++id) {
      ClassWeapon w;
      w.index = id;
      w.type_inventory = id;
      w.prefab = {"test/gun", rt_->resources().LoadTemplate("test/gun")};
      game_->weapon.push_back(w);
    }
    man_->script_game = game_;
    weapons_ = man_->object().AddComponent<sc_weapon>();
    player_->SetPlayer(man_);
    Step();
    for (int id = 0; id < 3; ++id) weapons_->AddWeapon(id, false, -1, -1, false, false);
    weapons_->SelectWeapon(0, false);
  }

  sc_weapon* weapons_ = nullptr;
};

TEST_F(PlayerWeaponsTest, SlotKeysAndTheWheelSwitchWeapons) {
  SetScript().At(0).KeyDown(KeyCode::Alpha3);
  script_->At(1).KeyUp(KeyCode::Alpha3);
  Step(2);
  EXPECT_EQ(weapons_->weapon_index, 2);
  SetScript().At(0).KeyDown(KeyCode::Alpha9);  // no ninth weapon: nothing changes
  Step(1);
  EXPECT_EQ(weapons_->weapon_index, 2);
  SetScript().At(0).Wheel(1);
  Step(1);
  EXPECT_EQ(weapons_->weapon_index, 0);  // next wraps to the first slot
  SetScript().At(0).Wheel(-1);
  Step(1);
  EXPECT_EQ(weapons_->weapon_index, 2);
}

TEST_F(PlayerWeaponsTest, LeftButtonFiresOnlyWhileTheMouseIsCaptured) {
  SetScript().At(0).MouseDown(0);
  Step(3);
  EXPECT_EQ(weapons_->Current()->bullets, 30);  // a free mouse is the touch pointer
  player_->cursor_lock = true;
  Step(3);
  EXPECT_TRUE(player_->fight_pos);
  // The shot leaves once the weapon is up in the aim pose.
  EXPECT_EQ(weapons_->Current()->bullets, 30);
  Step(static_cast<int>(sc_weapon::kAimPoseSeconds / 0.02f) + 1);
  EXPECT_LT(weapons_->Current()->bullets, 30);
  // The shot leaves from the character toward what the camera looks at.
  EXPECT_GT(weapons_->shot_direction.Magnitude(), 0.99f);
  player_->cursor_lock = false;
  Step(1);
}

}  // namespace
