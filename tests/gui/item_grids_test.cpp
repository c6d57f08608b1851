// The item grids and the carousel: drag, coast and tap with scripted touches, the corner
// button, the carousel's glide, and the sort by price.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gui/gui_inventory.h"
#include "gui/gui_inventory_hard.h"
#include "gui/gui_inventory_simple.h"
#include "gui/list_drawing.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/quads.h"

namespace gui_test {
namespace {

// 30 cells of 128 x 128 in three columns from (128, 72); 360 px of them show.
class SimpleGridTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    grid_ = Make<gui_inventory_simple>({0.1f, 0.1f}, {0.3f, 0.5f});
    grid_->slot_size = grid_->fon_size = {0.1f, 0.1f};
    Fill(30);
  }
  void Fill(int n) {
    grid_->objects.assign(static_cast<size_t>(n), ClassISObject());
    grid_->scale = {3, std::ceil(static_cast<float>(n) / 3)};
  }
  // A tap at (x, y), then a frame without touches.
  void Tap(float x, float y) {
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(x, y));
    s.At(1).TouchUp(0, At(x, y));
    Step(3);
  }
  gui_inventory_simple* grid_ = nullptr;
};

TEST_F(SimpleGridTest, ATapReportsTheCellUnderIt) {
  struct Case {
    float x, y;
    int cell;
  };
  const Case cases[] = {{128 + 10, 72 + 10, 0}, {128 + 128 + 64, 72 + 64, 1},
                        {128 + 256 + 64, 72 + 128 + 64, 5}, {128 + 127, 72 + 255, 3}};
  Step();
  for (const Case& c : cases) {
    grid_->selected = false;
    Tap(c.x, c.y);
    EXPECT_TRUE(grid_->selected) << c.cell;
    EXPECT_EQ(grid_->select_num, c.cell);
  }
}

TEST_F(SimpleGridTest, ADragScrollsSelectsNothingAndCoastsAfterTheFingerLifts) {
  Step();
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(300, 380));
  for (int i = 1; i <= 5; ++i) s.At(i).TouchMove(0, At(300, 380 - 20.0f * static_cast<float>(i)));
  s.At(6).TouchUp(0, At(300, 280));
  Step(7);
  EXPECT_FALSE(grid_->selected);
  const float lifted = grid_->scrollPosition.y;
  EXPECT_GT(lifted, 60);
  Step();
  EXPECT_GT(grid_->scrollPosition.y, lifted);  // coasting
  // The last step was 20 px a frame, slowing by 100 × 0.02 px a frame: 10 frames, 0.2 s.
  Step(12);
  EXPECT_EQ(grid_->update_scroll.move_delta, 0);
  const float rest = grid_->scrollPosition.y;
  Step(3);
  EXPECT_EQ(grid_->scrollPosition.y, rest);
}

TEST_F(SimpleGridTest, AShortWobbleStillSelects) {
  Step();
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(200, 150));
  s.At(1).TouchMove(0, At(210, 140));
  s.At(2).TouchUp(0, At(210, 140));
  Step(4);
  EXPECT_TRUE(grid_->selected);
  EXPECT_EQ(grid_->select_num, 0);
}

TEST_F(SimpleGridTest, AnEmptyGridReportsNoItem) {
  grid_->Reset();
  grid_->scale = {3, 1};
  grid_->select_num = 4;
  Step();
  EXPECT_EQ(grid_->select_num, -1);
  Tap(200, 150);
  EXPECT_FALSE(grid_->selected);
}

TEST_F(SimpleGridTest, ASelectionPastTheListIsPulledBackEachFrame) {
  grid_->select_num = 99;  // as from a save
  Step();
  EXPECT_EQ(grid_->select_num, 29);
}

TEST(GridShape, FractionsRoundUpAndSceneDataIsBounded) {
  struct Case {
    float x, y;
    int columns, rows;
  };
  const Case cases[] = {{2.5f, 1, 3, 1}, {3, 2, 3, 2}, {-1, 2, 0, 2},
                        {NAN, 1, 0, 1},  {1, 1e30f, 1, widget::GridShape::kMaxCells},
                        {1000, 1000, 1000, widget::GridShape::kMaxCells / 1000}};
  for (const Case& c : cases) {
    const widget::GridShape g = widget::ShapeOf({c.x, c.y});
    EXPECT_EQ(g.columns, c.columns) << c.x << " " << c.y;
    EXPECT_EQ(g.rows, c.rows) << c.x << " " << c.y;
  }
}

std::vector<int> Prices(const std::vector<ClassISObject>& items) {
  std::vector<int> out;
  for (const ClassISObject& item : items) out.push_back(item.price);
  return out;
}

std::vector<ClassISObject> Items(const std::vector<int>& prices) {
  std::vector<ClassISObject> out;
  for (size_t i = 0; i < prices.size(); ++i) {
    out.emplace_back();
    out.back().price = prices[i];
    out.back().index = static_cast<int>(i);
  }
  return out;
}

TEST(ItemSort, ByPriceKeepingTheOrderOfEqualPrices) {
  std::vector<ClassISObject> items = Items({0, 50, 50, 10});
  widget::SortByPrice(items, true);
  EXPECT_EQ(Prices(items), (std::vector<int>{50, 50, 10, 0}));
  EXPECT_EQ(items[0].index, 1);
  items = Items({0, 50, 10});
  widget::SortByPrice(items, false);
  EXPECT_EQ(Prices(items), (std::vector<int>{0, 10, 50}));
}

TEST(ItemSort, ABigListRunsOutOfScanStepsAndKeepsTheRestInOrder) {
  std::vector<int> prices(300);
  for (size_t i = 0; i < prices.size(); ++i) prices[i] = static_cast<int>(i);
  std::vector<ClassISObject> items = Items(prices);
  widget::SortByPrice(items, true);
  ASSERT_EQ(items.size(), 300u);
  EXPECT_EQ(items[0].price, 299);  // the first scans still find the best
  EXPECT_EQ(items[1].price, 298);
  EXPECT_GT(items[299].price, items[298].price);  // the tail is taken as it stands
}

TEST_F(GuiFixture, RichGridReportsItsCornerButtonApartFromTheCells) {
  auto* grid = Make<gui_inventory_hard>({0.1f, 0.1f}, {0.5f, 0.6f});
  grid->fon_size = grid->slot_size = {0.1f, 0.1f};  // 128 x 72 cells (axis none)
  grid->objects.resize(4);
  grid->scale = {2, 2};
  grid->texture_button = Picture("test/corner.png");
  Step();
  // Right of the last column on the last row: (256, 72, 72, 72) inside the view.
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(128 + 256 + 30, 72 + 72 + 30));
  s.At(1).TouchUp(0, At(128 + 256 + 30, 72 + 72 + 30));
  Step(2);
  EXPECT_TRUE(grid->button_pressed);
  EXPECT_FALSE(grid->selected);
  Step();
  EXPECT_FALSE(grid->button_pressed);
}

// A carousel of 128 x 128 cells (slot 0.192 of u = 666) anchored at the screen's centre.
class CarouselTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    carousel_ = Make<gui_inventory>({0.5f, 0.5f});
    carousel_->slot_size = {128.0f / 666, 128.0f / 666};
    carousel_->objects.resize(10);
    for (ClassISObject& item : carousel_->objects) item.image = image_;
    Picture(image_);
  }
  size_t ImagesDrawn() {
    return QuadsOf(Drawn(), rt_->resources().Load<eng::GuiTexture>(image_)).size();
  }
  const std::string image_ = "test/item.png";
  gui_inventory* carousel_ = nullptr;
};

TEST_F(CarouselTest, TheSelectionGlidesToTheCentreAndOnlyFiveCellsShow) {
  Step();
  EXPECT_EQ(carousel_->TargetOffset({128, 128}).x, 0);
  EXPECT_EQ(ImagesDrawn(), 3u);  // the selection and the two after it
  // The next cell, half size, just right of the centred one.
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(640 + 64 + 20, 360));
  s.At(1).TouchUp(0, At(640 + 64 + 20, 360));
  Step(2);
  EXPECT_TRUE(carousel_->selected);
  EXPECT_EQ(carousel_->select_num, 1);
  Step(60);
  EXPECT_FLOAT_EQ(carousel_->offset_pos.x, 64);
  EXPECT_FLOAT_EQ(carousel_->select_num_temp, 1);
  carousel_->select_num = 5;
  Step(60);
  EXPECT_EQ(ImagesDrawn(), 5u);
}

}  // namespace
}  // namespace gui_test
