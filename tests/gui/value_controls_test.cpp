// The value controls: slider, bar, drop-down and text entry, driven by scripted touches and
// typing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/gui/gui_fields.h"
#include "gui/gui_bar.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_mobile_label.h"
#include "gui/gui_slider.h"
#include "gui/gui_text_list.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/quads.h"

namespace gui_test {
namespace {

using ValueControlsTest = GuiFixture;

TEST(GuiSlider, ResultsBecomeWholeValuesWithinTheRange) {
  struct Case {
    float result;
    int min, max, value;
  };
  // The fraction is cut towards zero, so 9.99 gives 9 and -7.9 gives -7, not -8. NAN falls to the
  // minimum, and a range written backwards (10 to 0) also gives its min, here 10 for a result of
  // 5.
  const Case cases[] = {{9.99f, 0, 10, 9},   {10, 0, 10, 10}, {-3, 0, 10, 0},
                        {12.5f, 0, 10, 10},  {4.5f, 0, 10, 4}, {5, 10, 0, 10},
                        {NAN, 2, 10, 2},     {-7.9f, -10, 0, -7}};
  for (const Case& c : cases) {
    EXPECT_EQ(gui_slider::Settle(c.result, c.min, c.max), c.value) << c.result;
  }
}

TEST_F(ValueControlsTest, SliderDraggedPastItsEndGivesTheMaximum) {
  auto* slider = Make<gui_slider>({0.1f, 0.1f}, {0.5f, 0.1f});  // 128..768 x 72..144
  slider->max = 10;
  slider->value = 3;
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(300, 100));
  s.At(1).TouchMove(0, At(900, 100));
  s.At(3).TouchUp(0, At(900, 100));
  // Three steps play script frames 0 to 2, so the value is first read with the finger still down
  // at x 900, past the right edge at 768. The lift at frame 3 falls in the next two steps and must
  // not change the value.
  Step(3);
  EXPECT_EQ(slider->value, 10);
  Step(2);
  EXPECT_EQ(slider->value, 10);
  slider->text = "km";
  EXPECT_EQ(slider->Caption(), "10 km");
  slider->draw_value = false;
  EXPECT_EQ(slider->Caption(), "km");
}

TEST_F(ValueControlsTest, BarFillsItsShareOfTheInnerWidth) {
  struct Case {
    float full, current, width;
  };
  // 640 px wide with a 10 % margin each side: 512 inside.
  const Case cases[] = {{100, 50, 256}, {100, 150, 512}, {100, -5, 0}, {0, 10, 0}};
  auto* bar = Make<gui_bar>({0.1f, 0.1f}, {0.5f, 0.1f});
  bar->bar_scale = {10, 10};
  // The share count_1 / count_0 is held between 0 and 1: 50 of 100 fills 256 px, 150 of 100 stops
  // at 512 and -5 gives 0. A full count of 0 gives an empty bar.
  for (const Case& c : cases) {
    bar->count_0 = c.full;
    bar->count_1 = c.current;
    Step();
    EXPECT_FLOAT_EQ(bar->rect1.width, c.width) << c.full << " " << c.current;
    // The left edge stays at the widget's 128 plus the 64 px margin, whatever the share, so the
    // bar grows to the right.
    EXPECT_FLOAT_EQ(bar->rect1.x, 128 + 64);
  }
}

class DropDownTest : public GuiFixture {
 protected:
  gui_drop_down* MakeDropDown(std::vector<std::string> names) {
    // Closed cell 128 x 72 at (128, 144); the open grid below it, two columns.
    auto* d = Make<gui_drop_down>({0.1f, 0.2f}, {0.3f, 0.5f});
    d->names = std::move(names);
    // x is the number of columns; y may start at 0 because the control works out the rows from the
    // names once it runs.
    d->scale = {2, 0};
    d->slot_size = {0.1f, 0.1f};
    d->scroll_size = {0.01f, 0.01f};
    return d;
  }
  void Tap(float x, float y) {
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(x, y));
    s.At(1).TouchUp(0, At(x, y));
    // Plays both frames of the tap, so the callers see the state after the lift.
    Step(2);
  }
};

TEST_F(DropDownTest, APickChoosesClosesAndRaisesTheFlagForOneUpdate) {
  gui_drop_down* d = MakeDropDown({"a", "b", "c", "d", "e"});
  eng::Object* covered = rt_.CreateObject("covered");
  // The null entry stands for an unassigned slot, which opening and closing have to pass over.
  d->deactivate_elements = {covered, nullptr};
  Tap(150, 160);
  ASSERT_TRUE(d->open);
  EXPECT_FALSE(covered->active_self());
  EXPECT_FLOAT_EQ(d->scale.y, 2.5f);  // five names in two columns
  // The grid starts at (128, 144) with cells of 128 x 72, so the point (276, 236) lies in column 1
  // and row 1, and 1 x 2 + 1 gives entry 3.
  Tap(128 + 128 + 20, 144 + 72 + 20);  // row 1, column 1: entry 3
  EXPECT_FALSE(d->open);
  EXPECT_EQ(d->select_index, 3);
  EXPECT_TRUE(d->down_pressed);  // seen by the next frame's updates
  EXPECT_TRUE(covered->active_self());
  Step();
  EXPECT_FALSE(d->down_pressed);
}

TEST_F(DropDownTest, TheNoneEntryChoosesMinusOne) {
  gui_drop_down* d = MakeDropDown({"a", "b"});
  d->none = true;
  // Opened by hand, so the one tap below is already the pick and not the tap that opens the list.
  d->open = true;
  Tap(150, 144 - 30);  // the cell just above the grid
  EXPECT_EQ(d->select_index, -1);
  EXPECT_EQ(d->ChosenName(), "X");
}

TEST_F(DropDownTest, AnIndexPastTheEndShowsTheLastNameAndIsPulledBackWhenOpen) {
  gui_drop_down* d = MakeDropDown({"a", "b", "c"});
  d->select_index = 7;
  EXPECT_EQ(d->ChosenName(), "c");
  // A closed list limits the index for its caption only and leaves the stored 7 alone. The step
  // with the list open writes the limit back, so 7 becomes 2, the last of three.
  Step();
  EXPECT_EQ(d->select_index, 7);
  d->open = true;
  Step();
  EXPECT_EQ(d->select_index, 2);
}

TEST_F(DropDownTest, TheArrowShowsOnlyWithTwoNamesOrMore) {
  gui_drop_down* d = MakeDropDown({"only"});
  d->texture_arrow = Picture("test/arrow.png");
  // QuadsOf compares texture pointers, so the picture is loaded by the same key that the control
  // holds and must come back as the same object.
  const eng::GuiTexture* arrow = rt_->resources().Load<eng::GuiTexture>(d->texture_arrow);
  Step();
  EXPECT_TRUE(QuadsOf(Drawn(), arrow).empty());
  d->names.push_back("second");
  Step();
  EXPECT_EQ(QuadsOf(Drawn(), arrow).size(), 1u);
}

TEST_F(ValueControlsTest, TextEntryTakesAtMostItsLimitInCharacters) {
  struct Case {
    int max_symbols;
    std::string typed, text;
  };
  // The limit counts characters, not bytes: the five of "héllo" take six bytes in UTF-8 and the
  // three of "日本語" take nine, yet both fit whole. A limit of 0 lets nothing in.
  const Case cases[] = {{5, "héllo wörld", "héllo"},
                        {3, "日本語です", "日本語"},
                        {100, "abc", "abc"},
                        {0, "abc", ""}};
  for (const Case& c : cases) {
    auto* entry = Make<gui_mobile_label>({0.1f, 0.1f}, {0.4f, 0.1f});
    entry->max_symbols = c.max_symbols;
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(300, 100));
    s.At(1).TouchUp(0, At(300, 100));
    // The typing comes after the tap, since the entry has to be chosen by a touch before it takes
    // text.
    s.At(2).Text(c.typed);
    Step(4);
    EXPECT_EQ(entry->text, c.text) << c.typed;
    // The next case puts its entry in the same place, so this one is destroyed and a step is run
    // before another tap is scripted.
    rt_->Destroy(&entry->object());
    Step();
  }
}

TEST_F(ValueControlsTest, TextListContentGrowsWithCharactersNotLines) {
  auto* list = Make<gui_text_list>({0.1f, 0.1f}, {0.5f, 0.5f});
  list->text = "abcdef";
  const float six = list->ContentHeight(20);
  // The line breaks count as characters too: eight here against six above, hence the greater
  // height.
  list->text = "ab\ncd\nef";
  EXPECT_GT(list->ContentHeight(20), six);
  // Six characters in eighteen bytes must give the same height as "abcdef", which a count of bytes
  // would not.
  list->text = "日本語日本語";
  EXPECT_FLOAT_EQ(list->ContentHeight(20), six);
}

}  // namespace
}  // namespace gui_test
