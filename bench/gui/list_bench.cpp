// The GUI pass of a 200-cell item grid while a finger drags it, headless: the grid's drag step,
// layout, press areas, pictures and labels, and the draw list (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "gui/gui_inventory_simple.h"
#include "tests/harness/harness.h"

namespace {

// Drags one finger over a 200-cell grid and times a full runtime step per move, so input, grid and
// GUI pass are all included. The runtime owns the input and GUI subsystems; the raw pointers kept
// here feed the finger moves and read the quad count at the end.
void BM_ItemGrid200Scrolling(benchmark::State& state) {
  eng::Screen::SetSize(1280, 720);
  eng::test::TestRuntime rt(1);
  auto* input = rt->AddSubsystem(std::make_unique<eng::InputSystem>());
  auto* gui = rt->AddSubsystem(std::make_unique<eng::GuiSystem>());
  gui->SetBackend(std::make_unique<eng::RecordingGuiBackend>());
  // The cells below name their image by this same key.
  rt->resources().Add<eng::GuiTexture>("bench/item.png",
                                       eng::GuiTexture::Solid(eng::Color::White(), 8, 8));
  auto* grid = rt.CreateWith<gui_inventory_simple>("grid");
  grid->transform().set_local_position({0.05f, 0.1f, 0});
  grid->transform().set_local_scale({0.4f, 0.8f, 1});
  grid->slot_size = grid->fon_size = {0.08f, 0.08f};
  grid->gui_style_text = eng::GUIStyle("label");
  grid->draw_number = true;
  grid->objects.resize(200);
  for (size_t i = 0; i < grid->objects.size(); ++i) {
    grid->objects[i].image = "bench/item.png";
    grid->objects[i].price = static_cast<int>(i) * 10;
    grid->objects[i].text_0 = "Item " + std::to_string(i);
  }
  // 5 by 40 gives the 200 cells filled above.
  grid->scale = {5, 40};
  input->PushFingerDown(1, {200, 400});
  rt.Step(2, 0.02f);
  float y = 400;
  for (auto _ : state) {
    // y climbs by 3 from 403 to 703, then returns to 400, so the drag goes on for any number of
    // iterations.
    y = y > 700 ? 400 : y + 3;
    // The same finger id as the press, so this continues the drag instead of starting another
    // touch.
    input->PushFingerMove(1, {200, y});
    rt.Step(1, 0.02f);
  }
  state.counters["quads"] = static_cast<double>(gui->draw_list().quad_count());
  state.counters["scroll"] = grid->scrollPosition.y;
}
BENCHMARK(BM_ItemGrid200Scrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
