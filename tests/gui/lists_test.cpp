// The name list, the slot bar with its level bars, the sliding buttons, the what's-new panel
// and the map choice grid.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game_base/catalogue_records.h"
#include "gui/gui_button_animation.h"
#include "gui/gui_down_panel.h"
#include "gui/gui_list.h"
#include "gui/gui_list_watsnew.h"
#include "gui/gui_maps.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/quads.h"

namespace gui_test {
namespace {

using ListsTest = GuiFixture;

// The press falls on the first frame after the script is made and the lift on the second, so a
// caller needs at least two steps before the tap is complete.
void Tap(eng::InputScript& s, float x, float y) {
  s.At(0).TouchDown(0, At(x, y));
  s.At(1).TouchUp(0, At(x, y));
}

TEST_F(ListsTest, NameListRowsFollowItsNamesAndAPressMovesTheSelection) {
  auto* list = Make<gui_list>({0.1f, 0.1f}, {0.3f, 0.5f});
  list->names = {"a", "b", "c", "d", "e"};
  list->scale = {2, 0};
  Step();
  // Five names in two columns give 5 / 2 = 2.5 rows; the fraction is kept and the half row holds
  // the last name. The tap below hits row 2, column 0, which is index 2 x 2 + 0 = 4.
  EXPECT_FLOAT_EQ(list->scale.y, 2.5f);
  Tap(Script(), 128 + 10, 72 + 144 + 10);  // slots of 128 x 72: row 2, column 0
  Step(2);
  EXPECT_EQ(list->select_num, 4);
}

TEST(SlotBar, LevelColours) {
  struct Case {
    int bar;
    eng::Color colour;
  };
  const eng::Color yellow(1, 235.0f / 255, 4.0f / 255, 1);
  // The cases sit on both sides of each limit: red up to 29, yellow from 30 to 59, green from 60.
  const Case cases[] = {{1, {1, 0, 0, 1}}, {29, {1, 0, 0, 1}}, {30, yellow},
                        {59, yellow},      {60, {0, 1, 0, 1}}, {100, {0, 1, 0, 1}}};
  for (const Case& c : cases) EXPECT_EQ(gui_down_panel::LevelColor(c.bar), c.colour) << c.bar;
}

TEST_F(ListsTest, SlotBarDrawsLevelStripsAndSquareSlotsAfterTheHalfSizeIndex) {
  auto* panel = Make<gui_down_panel>({0.1f, 0.5f});
  panel->slot_size = {0.2f, 0.1f};  // 256 x 128 slots
  panel->scale = 5;
  // Slots 0 to 2 keep the full 256 px and those after index 2 are half as wide. The fourth slot
  // therefore starts at 128 + 3 x 256 = 896 and is 128 px square.
  panel->half_size_index = 2;
  panel->texture_bar = Picture("test/bar.png");
  panel->objects.resize(5);
  for (ClassSLObject& slot : panel->objects) slot.bar = 45;
  panel->objects[4].bar = 0;
  Step();
  const std::vector<eng::Rect> strips =
      QuadsOf(Drawn(), rt_->resources().Load<eng::GuiTexture>(panel->texture_bar));
  ASSERT_EQ(strips.size(), 4u);  // no strip for a level of 0
  const float xs[] = {128, 128 + 256, 128 + 512, 128 + 768};
  const float widths[] = {256, 256, 256, 128};
  for (size_t i = 0; i < strips.size(); ++i) {
    EXPECT_NEAR(strips[i].x, xs[i], 1e-3f) << i;
    // A strip is a fifth of its slot's width, 51.2 px or 25.6 px, and its height is the level's
    // share of the slot: 45 gives 0.45 x 128 = 57.6 px.
    EXPECT_NEAR(strips[i].width, widths[i] / 5, 1e-3f) << i;
    EXPECT_NEAR(strips[i].height, 128 * 0.45f, 1e-3f) << i;
  }
  Tap(Script(), 128 + 768 + 10, 400);  // the fourth slot, square
  Step(2);
  EXPECT_TRUE(panel->select);
  EXPECT_EQ(panel->select_num, 3);
}

TEST_F(ListsTest, ButtonsSlideInFromOutsideAndOutAtAThirdOfTheSpeed) {
  auto* anim = Make<gui_button_animation>({0, 0});
  anim->type = gui_button_animation::EnumBA::left;
  std::vector<eng::Object*> buttons;
  for (int k = 0; k < 2; ++k) {
    buttons.push_back(rt_.CreateObject("button"));
    // The resting place has to be set before the first frame, because the outside positions are
    // worked out from it: each button lies 0.5 further left than the one before.
    buttons.back()->transform().set_local_position({0.5f, 0.5f, 0});
    anim->button.emplace_back(buttons.back());
  }
  Step();
  ASSERT_EQ(anim->button_end_position.size(), 2u);
  EXPECT_FLOAT_EQ(anim->button_end_position[0].x, 0.0f);   // 0.5 × 1 left
  EXPECT_FLOAT_EQ(anim->button_end_position[1].x, -0.5f);  // 0.5 × 2 left
  Step(100);
  EXPECT_NEAR(buttons[1]->transform().local_position().x, 0.5f, 1e-3f);
  anim->Animate(false);
  Step(5);
  const float leaving = 0.5f - buttons[0]->transform().local_position().x;
  // Five frames at a third of 10 per second move a share 1 − (1 − 10/3 × 0.02)^5 of the way.
  EXPECT_NEAR(leaving, 0.5f * (1 - std::pow(1 - 10.0f / 3 * 0.02f, 5.0f)), 1e-3f);
}

TEST(WhatsNew, LinesOutsideThePanelsTextsAreLeftEmpty) {
  // A bare panel without a runtime is enough, since LineText needs just the panel's texts and the
  // line. The type is an index into those texts: 3 is past the single entry and gives an empty
  // string, while -1 takes the line's own text.
  gui_list_watsnew panel;
  panel.text.resize(1);
  panel.text[0].text = {"Hello", "Hallo"};
  ClassWNEText line;
  line.type = 0;
  EXPECT_EQ(panel.LineText(line), "Hello");
  line.type = 3;
  EXPECT_EQ(panel.LineText(line), "");
  line.type = -1;
  line.text = "1.2";
  EXPECT_EQ(panel.LineText(line), "1.2");
}

// Four maps in two columns of 256 x 256 cells from (128, 72).
class MapGridTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    grid_ = Make<gui_maps>({0.1f, 0.1f}, {0.5f, 0.8f});
    grid_->slot_size = grid_->fon_size = {0.2f, 0.2f};
    grid_->scale = {2, 0};
    grid_->texture_voted = Picture("test/voted.png");
    // Sized once before the addresses are taken: the grid holds pointers into this vector, and
    // growing it later would leave them dangling.
    maps_.resize(4);
    for (size_t i = 0; i < maps_.size(); ++i) {
      maps_[i].name = "Map " + std::to_string(i);
      grid_->map.push_back(&maps_[i]);
    }
  }
  std::vector<eng::Rect> Voted() {
    return QuadsOf(Drawn(), rt_->resources().Load<eng::GuiTexture>(grid_->texture_voted));
  }
  std::vector<ClassMap> maps_;
  gui_maps* grid_ = nullptr;
};

TEST_F(MapGridTest, VotesMarkTheVotedMapAndATapPicksAMap) {
  maps_[3].voted = true;
  maps_[3].vote_count = 2;
  Step();
  EXPECT_FLOAT_EQ(grid_->scale.y, 2);
  const std::vector<eng::Rect> voted = Voted();
  ASSERT_EQ(voted.size(), 1u);
  // Map 3 in two columns is column 1, row 1, so its cell starts one 256 px cell right and one down
  // from (128, 72).
  EXPECT_FLOAT_EQ(voted[0].x, 128 + 256);
  EXPECT_FLOAT_EQ(voted[0].y, 72 + 256);
  Tap(Script(), 128 + 300, 72 + 20);
  Step(2);
  EXPECT_TRUE(grid_->selected);
  EXPECT_EQ(grid_->select_num, 1);
}

TEST_F(MapGridTest, WithoutSelectingNoPickIsTaken) {
  grid_->can_select = false;
  // Both ways of picking are tried, the direct call and a tap on the first cell, and neither may
  // set the flag or move the selection.
  grid_->Select(2);
  Tap(Script(), 128 + 20, 72 + 20);
  Step(2);
  EXPECT_FALSE(grid_->selected);
  EXPECT_EQ(grid_->select_num, 0);
}

TEST_F(MapGridTest, AnEmptyListDrawsOneRowAndTakesNoPick) {
  grid_->Reset();
  Step();
  // The row count stays at 1 with no maps, so the tap does land inside a drawn cell and still must
  // not report a pick.
  EXPECT_FLOAT_EQ(grid_->scale.y, 1);
  Tap(Script(), 128 + 20, 72 + 20);
  Step(2);
  EXPECT_FALSE(grid_->selected);
}

TEST_F(MapGridTest, TheSelectionNeverPointsPastTheLastMap) {
  grid_->select_num = 9;
  Step();
  EXPECT_EQ(grid_->select_num, 3);
}

TEST_F(MapGridTest, HiddenMapsAreRemovedInOrder) {
  // Two neighbours are hidden on purpose: a loop that steps on after erasing an entry would skip
  // the second one.
  maps_[0].hide = maps_[1].hide = true;
  grid_->DelleteHideMaps();
  ASSERT_EQ(grid_->map.size(), 2u);
  EXPECT_EQ(grid_->map[0]->name, "Map 2");
  EXPECT_EQ(grid_->map[1]->name, "Map 3");
}

TEST_F(MapGridTest, ADragOverTheGridPicksNothing) {
  Step();
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(200, 300));
  for (int i = 1; i <= 3; ++i) s.At(i).TouchMove(0, At(200, 300 - 15.0f * static_cast<float>(i)));
  // The finger lifts 45 px above where it went down but still inside the first cell, which spans y
  // 72 to 328. Only the drag itself can keep this from counting as a pick.
  s.At(4).TouchUp(0, At(200, 255));
  Step(6);
  EXPECT_FALSE(grid_->selected);
}

}  // namespace
}  // namespace gui_test
