// The widget test scene in the shipped data: its pages turn by key and by touch, and its
// widgets report to the page captions as a window would read them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/object.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/install.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "gui/gui_bar.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "gui/gui_maps.h"
#include "gui/gui_slider.h"
#include "gui/widget_test_scene.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"

namespace hud_test {
namespace {

// Runs the widget scene headless at 1280 x 720 with a recording GUI backend, turns its pages and
// checks what the widgets write back to the scene object and its captions. SetUp registers the
// game types and installs input and GUI before the scene loads, then steps 40 frames so the pages
// are ready. Taps are given in GUI coordinates, with y downward, and this height flips them for
// the input script.
constexpr float kH = 720;

class WidgetSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllGameFolders();
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    eng::AppOptions options;
    options.width = 1280;
    options.height = 720;
    eng::InstallGui(rt_.runtime(), options);
    // Done after the GUI is installed, because the system must exist before its backend can be
    // replaced.
    rt_->GetSubsystem<eng::GuiSystem>()->SetBackend(std::make_unique<eng::RecordingGuiBackend>());
    rt_->MakeCurrent();
    ASSERT_TRUE(rt_.LoadSceneFile("WidgetTest"));
    Step(40);
    scene_ = rt_->FindObjectOfType<WidgetTestScene>();
    ASSERT_NE(scene_, nullptr);
  }
  void Step(int frames = 1) { rt_.Step(frames, 0.02f); }
  // Touches count y from the bottom, so GUI y 20 becomes 700. Press and release fall on separate
  // frames, and the four steps run past both.
  void Tap(float x, float y) {
    eng::InputScript& s = eng::test::NewScript(*input_);
    s.At(0).TouchDown(0, {x, kH - y});
    s.At(1).TouchUp(0, {x, kH - y});
    Step(4);
  }
  // Reads the page's own active flag; a page whose object is gone counts as not shown.
  bool PageShown(int page) const {
    const eng::Object* o = scene_->pages[static_cast<size_t>(page)].Get();
    return o && o->active_self();
  }

  eng::test::TestRuntime rt_;
  eng::InputSystem* input_ = nullptr;
  WidgetTestScene* scene_ = nullptr;
};

TEST_F(WidgetSceneTest, TheSliderFeedsTheBarAndTheCaption) {
  ASSERT_TRUE(PageShown(0));
  gui_slider* slider = scene_->slider.Get();
  ASSERT_NE(slider, nullptr);
  // Set directly, with no drag: only the flow from slider to bar and caption is tested here.
  slider->value = 5;
  Step(2);
  EXPECT_EQ(scene_->bar->count_1, 5);
  EXPECT_NE(scene_->values_caption->text.find("slider 5"), std::string::npos);
}

TEST_F(WidgetSceneTest, PagesTurnByKeyAndByTouchAndTheirWidgetsReport) {
  eng::InputScript& s = eng::test::NewScript(*input_);
  s.At(0).KeyDown("2");
  s.At(1).KeyUp("2");
  Step(3);
  ASSERT_TRUE(PageShown(1));
  EXPECT_FALSE(PageShown(0));
  gui_inventory_simple* grid = scene_->grid.Get();
  ASSERT_NE(grid, nullptr);
  Step(2);
  // The second cell of the first row.
  Tap(grid->rect.x + grid->slot_size.x * 1280 * 1.5f, grid->rect.y + 20);
  // Cells count from zero: one and a half cell widths from the left edge is the middle of cell 1.
  EXPECT_EQ(grid->select_num, 1);
  EXPECT_NE(scene_->items_caption->text.find("grid 1"), std::string::npos);

  // The fourth button of the row: 409.6 + 3 * 211.2 + 60 gives x 1103.2, at y 36.
  Tap(0.32f * 1280 + 3 * 0.165f * 1280 + 60, 0.05f * 720);  // the Maps button
  ASSERT_TRUE(PageShown(3));
  gui_maps* maps = scene_->map_grid.Get();
  ASSERT_NE(maps, nullptr);
  Step(2);
  // Votes are compared with the count found here, so the map may start with some already.
  const int before = scene_->maps[0].vote_count;
  Tap(maps->rect.x + 30, maps->rect.y + 30);
  EXPECT_TRUE(scene_->maps[0].voted);
  EXPECT_EQ(scene_->maps[0].vote_count, before + 1);
  Tap(maps->rect.x + 30, maps->rect.y + 30);  // one vote per map
  EXPECT_EQ(scene_->maps[0].vote_count, before + 1);
}

}  // namespace
}  // namespace hud_test
