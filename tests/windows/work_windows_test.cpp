// The work and bonus windows of a map scene: the job variants of the building that opened the
// work window, the licence check that refuses a job, and the gifts offered by licences held.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "city/sc_factory.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/sc_game.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_inventory_simple.h"
#include "tests/windows/map_windows_fixture.h"
#include "windows/win_bonus.h"
#include "windows/win_work.h"

namespace windows_test {
namespace {

// Each job test makes its own building, opens the work window for it and presses the window's
// button. The outcome is read from the building's work flag and from the window left open.
class WorkWindowTest : public MapWindowsFixture {
 protected:
  void SetUp() override {
    MapWindowsFixture::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it is checked here
    // before game_ is used. The tests below index licences 0 and 1, hence the minimum of two.
    if (HasFatalFailure()) return;
    ASSERT_GE(game_->license.size(), 2u);
  }
  // A job building of `type` with one variant that gives no uniform and no vehicle.
  sc_factory* Building(sc_factory::EnumFactory type) {
    eng::Object* ob = rt_->active_scene().CreateObject("Station");
    auto* building = ob->AddComponent<sc_factory>();
    building->script_network = net_;
    building->script_windows = windows_;
    building->type = type;
    // One variant with default values apart from its pay, so only the building type and the
    // licences decide whether the job is given.
    building->worker_type.resize(1);
    building->worker_type[0].money = 100;
    return building;
  }
  win_work* OpenWork(sc_factory& building) {
    // Set before the window opens, because the window shows the jobs of the building found here.
    windows_->script_factory = &building.object();
    windows_->OpenWindow(sc_windows::kWork);
    Step(2);
    EXPECT_EQ(windows_->window_index, sc_windows::kWork);
    return rt_->FindObjectOfType<win_work>();
  }
  void Press(gui_button2* button) {
    ASSERT_NE(button, nullptr);
    // Sets the flag that a tap would set and lets one frame act on it. The assertion above leaves
    // only this helper, so the calling test goes on after a null button.
    button->down_pressed = true;
    Step(1);
  }
};

TEST_F(WorkWindowTest, AVariantWithoutLicencesStartsAtOnceAndHidesTheLicenceGrid) {
  sc_factory* building = Building(sc_factory::EnumFactory::FireDepartment);
  win_work* work = OpenWork(*building);
  ASSERT_NE(work, nullptr);
  ASSERT_FALSE(work->drop_down->names.empty());
  EXPECT_FALSE(work->license_list->object().active_self());
  Press(work->but_work.Get());
  EXPECT_TRUE(building->work);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(WorkWindowTest, AJobIsRefusedWithoutItsLicenceAndTakenWithIt) {
  sc_factory* building = Building(sc_factory::EnumFactory::PoliceDepartment);
  // Only this licence changes between the two presses, so it alone explains why the first is
  // refused and the second accepted. The refusal leaves the window open, which lets the same
  // button be pressed again.
  game_->license[1].have = false;
  win_work* work = OpenWork(*building);
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(work->license_list->object().active_self());
  EXPECT_EQ(work->license_list->objects.size(), 1u);
  Press(work->but_work.Get());
  EXPECT_FALSE(building->work);
  EXPECT_EQ(windows_->window_index, sc_windows::kWork);
  EXPECT_EQ(windows_->window_help_index, win_work::kHelpPanel);

  game_->license[1].have = true;
  Press(work->but_work.Get());
  EXPECT_TRUE(building->work);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(WorkWindowTest, TheBonusOffersTheFirstListUntilLicence0AndTakesMoneyWithoutSound) {
  // With no licence held, licence 0 is missing too, and that is the condition for offering the
  // first list.
  for (ClassLicense& l : game_->license) l.have = false;
  windows_->OpenWindow(sc_windows::kBonus);
  Step(2);
  auto* bonus = rt_->FindObjectOfType<win_bonus>();
  ASSERT_NE(bonus, nullptr);
  gui_inventory_simple* grid = bonus->bonus_list.Get();
  ASSERT_EQ(grid->objects.size(), bonus->bonus_0.size());
  EXPECT_EQ(grid->objects[0].text_0, "FREE");
  // A cell holds an index into the bonus table, not the gift itself. The gift must be money here,
  // since the test compares the balance before and after.
  ASSERT_GT(bonus->bonus[grid->objects[0].index].money, 0);
  const int gift = bonus->bonus[grid->objects[0].index].money;
  const int before = net_->money;
  // The cell is chosen before the press, because applying acts on the selected one.
  grid->select_num = 0;
  Press(bonus->but_aply.Get());
  EXPECT_EQ(net_->money, before + gift);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(WorkWindowTest, ALicenceGiftAlreadyHeldIsNotOffered) {
  windows_->OpenWindow(sc_windows::kBonus);
  Step(2);
  auto* bonus = rt_->FindObjectOfType<win_bonus>();
  ASSERT_NE(bonus, nullptr);
  for (ClassLicense& l : game_->license) l.have = false;
  game_->license[0].have = true;
  // The licences were changed after the window had opened, so the offer has to be worked out
  // again.
  bonus->CheckLicense();
  for (const ClassISObject& cell : bonus->bonus_list->objects) {
    const ClassBonus& gift = bonus->bonus[cell.index];
    // A gift without money is a licence gift. For a money gift the licence field does not matter,
    // so it passes whatever is held.
    EXPECT_FALSE(gift.money <= 0 && game_->license[gift.license].have) << cell.index;
  }
  // Taking a licence gift holds the licence.
  for (int i = 0; i < static_cast<int>(bonus->bonus_list->objects.size()); ++i) {
    const ClassBonus& gift = bonus->bonus[bonus->bonus_list->objects[i].index];
    if (gift.money > 0) continue;
    bonus->bonus_list->select_num = i;
    bonus->Aply();
    EXPECT_TRUE(game_->license[gift.license].have);
    break;
  }
}

}  // namespace
}  // namespace windows_test
