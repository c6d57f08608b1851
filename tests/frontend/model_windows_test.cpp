// The settings model's own windows in the shipped menu, reached by taps on its button bar: the
// options window's Default, the match-settings window's name field, the server list and quit.
#include <string>

#include <gtest/gtest.h>

#include "frontend/sc_menu.h"
#include "tests/frontend/menu_fixture.h"

namespace frontend_test {
namespace {

// The bar lies under the model's area, at the bottom left; its buttons are as wide as their
// captions.
constexpr float kBarY = 571;
constexpr float kNameX = 30, kServersX = 95, kOptionsX = 165, kMatchX = 230, kQuitX = 285;

class ModelWindowsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    StartMenu();
    LeaveLanguageWindow();
    menu_->draw_buttons = true;
    menu_->button = {{"Name", 0, 0},    {"Servers", 1, 1}, {"Options", 2, 0},
                     {"Match", 10, 2}, {"Quit", -1, 3}};
    Step();
  }
};

TEST_F(ModelWindowsTest, TheBarSwitchesTheWindowAndRunsItsAction) {
  ASSERT_EQ(menu_->window, -1);
  TapAt(kOptionsX, kBarY);
  EXPECT_EQ(menu_->window, 2);
  TapAt(kServersX, kBarY);
  EXPECT_EQ(menu_->window, 1) << "the server list";
  EXPECT_TRUE(menu_->multiplayer);
  TapAt(kMatchX, kBarY);
  EXPECT_EQ(menu_->window, 10);
  EXPECT_FALSE(menu_->multiplayer);
  TapAt(kNameX, kBarY);
  EXPECT_EQ(menu_->window, 0);
  EXPECT_FALSE(rt_->quit_requested());
  TapAt(kQuitX, kBarY);
  EXPECT_TRUE(rt_->quit_requested());
}

TEST_F(ModelWindowsTest, DefaultSavesTheFirstRunOptionsAndLoadsThemAgain) {
  TapAt(kOptionsX, kBarY);
  ASSERT_EQ(menu_->window, 2);
  menu_->opt_sensitivity = 90;
  Store().SetInt("sensitivity", 80);
  TapAt(640, 40);
  EXPECT_EQ(Store().GetInt("sensitivity"), 50);
  EXPECT_EQ(menu_->opt_sensitivity, 50) << "the unsaved change is lost";
}

TEST_F(ModelWindowsTest, TheMatchWindowsNameTakesAtMostTwentyCharacters) {
  // Over the room list, whose window leaves the game name to the model.
  windows_->ActivateWindow(sc_menu_new::kRoomList, true);
  Settle();
  TapAt(kMatchX, kBarY);
  ASSERT_EQ(menu_->window, 10);
  menu_->room_name = "Ann";
  TapAt(25, 35);  // the field is as wide as its text
  eng::InputScript& s = eng::test::NewScript(*input_);
  s.At(0).Text("s game for the whole street");
  Step(3);
  EXPECT_EQ(menu_->room_name, "Anns game for the wh");
}

}  // namespace
}  // namespace frontend_test
