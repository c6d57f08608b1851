#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui_system.h"
#include "engine/input/screen.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

// Which canvases the pass drew, in draw order: each canvas holds one image whose red channel
// tells its id.
class CanvasListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    gui_ = rt_->AddSubsystem(std::make_unique<GuiSystem>());
    CanvasSystem::Install(*gui_);
    auto backend = std::make_unique<RecordingGuiBackend>();
    backend_ = backend.get();
    gui_->SetBackend(std::move(backend));
  }

  static Canvas* AddCanvas(Scene& scene, int id, int sorting_order) {
    Object* root = scene.CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sorting_order = sorting_order;
    Object* panel = scene.CreateObject("Panel", &root->transform());
    panel->AddComponent<RectTransform>();
    panel->AddComponent<UiImage>()->color = Color(static_cast<float>(id) * 20 / 255, 0, 0, 1);
    return canvas;
  }

  std::vector<int> Drawn() const {
    std::vector<int> ids;
    const GuiDrawList& list = backend_->last();
    for (const GuiDrawCmd& cmd : list.commands()) {
      for (uint32_t i = 0; i < cmd.index_count; i += 6) {
        const uint32_t vertex = list.indices()[cmd.first_index + i];
        ids.push_back(static_cast<int>(std::lround(list.vertices()[vertex].color.r / 20.0)));
      }
    }
    return ids;
  }

  test::TestRuntime rt_;
  GuiSystem* gui_ = nullptr;
  RecordingGuiBackend* backend_ = nullptr;
};

TEST_F(CanvasListTest, PassDrawsLiveCanvasesOfItsRuntimeBySortingOrder) {
  Canvas* first = AddCanvas(rt_.scene(), 1, 1);
  AddCanvas(rt_.scene(), 2, 0);
  AddCanvas(rt_.scene(), 3, 0)->set_enabled(false);
  AddCanvas(rt_.scene(), 4, 0)->object().SetActive(false);
  Canvas* going = AddCanvas(rt_.scene(), 5, -1);
  // A canvas kept across loads draws after the scene's canvases of the same order.
  Canvas* kept = AddCanvas(rt_.scene(), 6, 0);
  rt_->DontDestroyOnLoad(&kept->object());
  // Another runtime's canvases stay out of this one's pass.
  test::TestRuntime other;
  AddCanvas(other.scene(), 7, 0);

  rt_->Destroy(going);  // still attached while this frame's pass runs
  rt_.Step();
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 6, 1}));

  // One made later joins; one gone with its object leaves.
  AddCanvas(rt_.scene(), 8, 0);
  rt_->DestroyImmediate(&first->object());
  rt_.Step();
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 8, 6}));
}

TEST_F(CanvasListTest, InactiveCanvasComesBackWhenShown) {
  Canvas* c = AddCanvas(rt_.scene(), 9, 0);
  c->object().SetActive(false);
  rt_.Step();
  EXPECT_TRUE(Drawn().empty());
  c->object().SetActive(true);
  rt_.Step();
  EXPECT_EQ(Drawn(), (std::vector<int>{9}));
}

}  // namespace
}  // namespace eng
