// The menu's weapon-decal editor in the shipped menu scene: opening it from the main window,
// placing and saving an owned decal, buying one, the ten-decal limit with its labels, and
// Clean.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_server.h"
#include "gui/gui_inventory_simple.h"
#include "tests/frontend/menu_fixture.h"
#include "weapons/sc_fps_anim.h"
#include "weapons/weapon_skin.h"

namespace frontend_test {
namespace {

// The tests drive the editor through its widgets and check the result in two places: the decals
// saved in the store and those painted on the weapon's meshes. OpenEditor has to run first, as it
// sets the pointers and the weapon number the other helpers use.
class WeaponSkinEditorTest : public MenuFixture {
 protected:
  // The meshes and decal pictures load through the render server.
  void SetUp() override {
    MenuFixture::SetUp();
    // The server is added after the base has set up the runtime and before OpenEditor loads the
    // scene that needs it.
    rt_->AddSubsystem(std::make_unique<eng::RenderServer>());
  }

  void OpenEditor() {
    StartMenu();
    LeaveLanguageWindow();
    Tap(windows_->button_weapon_skin);
    ASSERT_EQ(windows_->window_num, sc_menu_new::kWeaponSkin);
    ASSERT_NE(windows_->script_weapon_fps.Get(), nullptr);
    // This is the weapon's own number, which the store's keys are built from. It need not equal
    // the weapon's position in the carousel, which is 0 here.
    weapon_ = windows_->weapon_transform[0].weapon_index;
  }

  // Decal `position` of group `group` selected in the lists.
  void Choose(int group, int position) {
    // Setting the index and the selected flag stands in for a click on the list. The group goes
    // first and gets two frames, because the decal list depends on it and the position counts
    // within that group.
    gui_inventory_simple* groups = windows_->inventory_skin_menu.Get();
    groups->select_num = group;
    groups->selected = true;
    Step(2);
    gui_inventory_simple* list = windows_->inventory_skin.Get();
    list->select_num = position;
    list->selected = true;
    Step(2);
  }

  // Owned decal at `position` of the first group, placed, applied and saved.
  void PlaceAndSave(int position) {
    // One button both buys and places, so the decal must be owned for its press to open the
    // placing window. Apply has to come before Save, which does nothing on a decal not yet
    // applied.
    Choose(0, position);
    Tap(windows_->button_weapon_skin_buy);
    ASSERT_TRUE(windows_->window_skin[1]->active_self());
    Tap(windows_->button_weapon_skin_aply);
    Tap(windows_->button_weapon_skin_save);
  }

  // Counts what is saved for the weapon, while Painted counts what is on its meshes. An applied
  // but unsaved decal shows in Painted alone.
  int Count() { return Store().GetInt("ws_count" + std::to_string(weapon_)); }
  // The sum runs over the meshes below each of the weapon's targets. The tests compare it just
  // with 0, so they do not depend on how many meshes one decal lands on.
  int Painted() {
    int n = 0;
    for (const auto& target : windows_->script_weapon_fps->script_weapon_skin->weapon) {
      std::vector<eng::MeshRenderer*> meshes;
      target->object().GetComponentsInChildren(meshes, true);
      for (const eng::MeshRenderer* m : meshes) n += m->decal_count();
    }
    return n;
  }
  // The caption doubles as the ownership check: Apply for an owned decal, Buy for one that is not.
  std::string BuyCaption() { return windows_->button_weapon_skin_buy->text; }

  int weapon_ = 0;
};

TEST_F(WeaponSkinEditorTest, AnOwnedDecalIsPlacedAndSavedAndThenUsedUp) {
  OpenEditor();
  // A first start owns decals 0 to 9.
  Choose(0, 3);
  EXPECT_EQ(BuyCaption(), "Apply");
  Tap(windows_->button_weapon_skin_buy);
  ASSERT_TRUE(windows_->window_skin[1]->active_self());
  EXPECT_TRUE(windows_->weapon_skin_tool->active_self());
  // Save before Apply does nothing.
  Tap(windows_->button_weapon_skin_save);
  EXPECT_EQ(Count(), 0);
  Tap(windows_->button_weapon_skin_aply);
  // Applying hides the placing tool and paints the mesh, but the saved count stays 0 until Save.
  EXPECT_FALSE(windows_->weapon_skin_tool->active_self());
  EXPECT_GT(Painted(), 0);
  Tap(windows_->button_weapon_skin_save);
  EXPECT_EQ(Count(), 1);
  const std::string w = std::to_string(weapon_);
  // The key joins the weapon's number and the slot, here slot 0, and its value is the decal's
  // number. Saving also uses up the copy owned, so weapon_skin3 drops to 0 and the list offers the
  // decal for sale again.
  EXPECT_EQ(Store().GetInt("ws" + w + "_0"), 3);
  EXPECT_EQ(Store().GetInt("weapon_skin3"), 0);
  EXPECT_TRUE(windows_->window_skin[0]->active_self());
  EXPECT_EQ(BuyCaption(), "Buy");
  EXPECT_EQ(windows_->inventory_skin->objects[3].price, windows_->script_info->weapon_skin[3].price);
  EXPECT_TRUE(windows_->inventory_skin->objects[3].icon.empty());
  ASSERT_EQ(windows_->inventory_skin_save->objects.size(), 1u);
  EXPECT_EQ(windows_->inventory_skin_save->objects[0].text_0, "online");
}

TEST_F(WeaponSkinEditorTest, UndoTakesTheAppliedDecalBack) {
  OpenEditor();
  Choose(0, 1);
  Tap(windows_->button_weapon_skin_buy);
  Tap(windows_->button_weapon_skin_aply);
  // The decal must be on the weapon first, or the 0 after Undo would prove nothing. Undo also
  // brings the placing tool back, so the decal can be placed again.
  ASSERT_GT(Painted(), 0);
  Tap(windows_->button_weapon_skin_undo);
  EXPECT_EQ(Painted(), 0);
  EXPECT_TRUE(windows_->weapon_skin_tool->active_self());
  EXPECT_EQ(Count(), 0);
}

TEST_F(WeaponSkinEditorTest, BuyingCostsThePriceOnlyWhenItIsCovered) {
  OpenEditor();
  sc_info* info = windows_->script_info.Get();
  // Decals past 9 are not owned at first; those of group 1 ("Simple") cost 100.
  info->menu_money = 80;
  Choose(1, 4);
  // The position in the group's list is turned into the decal's number, which the price table and
  // the store key go by. The list's own objects are still indexed by the position, 4.
  const int decal = windows_->weapon_skin[1].value[4];
  ASSERT_EQ(info->weapon_skin[static_cast<size_t>(decal)].price, 100);
  EXPECT_EQ(BuyCaption(), "Buy");
  Tap(windows_->button_weapon_skin_buy);
  EXPECT_EQ(info->menu_money, 80);
  EXPECT_EQ(Store().GetInt("weapon_skin" + std::to_string(decal)), 0);
  info->menu_money = 150;
  Tap(windows_->button_weapon_skin_buy);
  EXPECT_EQ(info->menu_money, 50);
  EXPECT_EQ(Store().GetInt("weapon_skin" + std::to_string(decal)), 1);
  EXPECT_EQ(windows_->inventory_skin->objects[4].icon, windows_->tex_yes);
  EXPECT_EQ(BuyCaption(), "Apply");
}

TEST_F(WeaponSkinEditorTest, TheTenthDecalIsTheLastAndCleanEmptiesTheWeapon) {
  OpenEditor();
  // Nine saved already.
  const std::string w = std::to_string(weapon_);
  // The nine are written straight to the store with the editor already open. The next save has to
  // count them and take slot 9.
  Store().SetInt("ws_count" + w, 9);
  for (int n = 0; n < 9; ++n) Store().SetInt("ws" + w + "_" + std::to_string(n), 0);
  PlaceAndSave(4);
  ASSERT_EQ(Count(), 10);
  ASSERT_EQ(windows_->inventory_skin_save->objects.size(), 10u);
  // The labels go by slot: 0 to 2 are online, 3 to 8 offline, and slot 9, the last one allowed,
  // reads max.
  const char* labels[] = {"online", "online", "online", "offline", "offline",
                          "offline", "offline", "offline", "offline", "max"};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(windows_->inventory_skin_save->objects[n].text_0, labels[n]);
  // An eleventh does nothing.
  PlaceAndSave(5);
  EXPECT_EQ(Count(), 10);
  // The refused decal is still owned, so the limit costs the player nothing.
  EXPECT_EQ(Store().GetInt("weapon_skin5"), 1);

  // Cleaning has to empty three places together: the saved count, the list of saved decals and the
  // paint on the meshes.
  Tap(windows_->button_weapon_skin_clear);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(windows_->inventory_skin_save->objects.empty());
  EXPECT_EQ(Painted(), 0);
  // The decals stay used up.
  EXPECT_EQ(Store().GetInt("weapon_skin4"), 0);
}

TEST_F(WeaponSkinEditorTest, TheCarouselWrapsAndTheBackItemLeaves) {
  OpenEditor();
  const int last = static_cast<int>(windows_->weapon_transform.size()) - 1;
  // The carousel starts at 0, so one step back wraps to the last weapon and one step forward from
  // there wraps to 0. The weapon left behind is switched off each time.
  Tap(windows_->button_weapon_prev);
  EXPECT_EQ(windows_->weapon_index, last);
  EXPECT_FALSE(windows_->weapon_transform[0].transform->object().active_self());
  Tap(windows_->button_weapon_next);
  EXPECT_EQ(windows_->weapon_index, 0);
  EXPECT_FALSE(windows_->weapon_transform[static_cast<size_t>(last)].transform->object().active_self());
  gui_inventory_simple* groups = windows_->inventory_skin_menu.Get();
  // The way out is an entry of the group list and not a button. It swaps the window, so the test
  // waits with Settle and not the two frames a group needs.
  groups->select_num = sc_menu_new::kSkinBackItem;
  groups->selected = true;
  Settle();
  EXPECT_EQ(windows_->window_num, sc_menu_new::kMain);
  // Leaving must also hand the view back: the menu's camera goes on and the editor's goes off.
  EXPECT_TRUE(windows_->main_cam->active_self());
  EXPECT_FALSE(windows_->ws_cam->active_self());
}

}  // namespace
}  // namespace frontend_test
