// A headless GUI pass (layout, hit tests, draw list) and the shaping cost of an Arabic label.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/text_layout.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"

namespace eng {
namespace {

// Times two things: a GUI pass over 200 labels, 50 buttons and two scroll views, and the layout of
// one Arabic string, through LayoutText directly and through TextCache. DrawPass runs between
// BeginGUI and EndGUI, and the caller's array carries both scroll positions from one pass to the
// next.
void DrawPass(Vector2 scroll[2]) {
  for (int i = 0; i < 200; ++i) {
    GUI::Label({10.0f + (i % 4) * 300, 10.0f + (i / 4) * 12, 290, 20},
               "Label number " + std::to_string(i));
  }
  int clicks = 0;
  for (int i = 0; i < 50; ++i) {
    // Rows start 8 apart but buttons are 30 tall, so neighbours overlap: row 0 spans y 620 to 650,
    // row 1 spans 628 to 658.
    clicks += GUI::Button({10.0f + (i % 5) * 120, 620.0f + (i / 5) * 8, 110, 30}, "Button");
  }
  for (int s = 0; s < 2; ++s) {
    scroll[s] =
        GUI::BeginScrollView({900.0f + s * 180, 100, 170, 300}, scroll[s], {0, 0, 150, 900});
    GUI::Box({0, 0, 150, 900}, "content");
    GUI::EndScrollView();
  }
  benchmark::DoNotOptimize(clicks);
}

void BM_GuiPass(benchmark::State& state) {
  Screen::SetSize(1280, 720);
  InputSystem input;
  GuiSystem gui;
  input.PushFingerDown(1, {300, 640});
  input.BeginFrame();
  Vector2 scroll[2];
  for (auto _ : state) {
    gui.BeginGUI();
    DrawPass(scroll);
    gui.EndGUI();
    benchmark::DoNotOptimize(gui.draw_list().quad_count());
  }
  state.counters["quads"] = static_cast<double>(gui.draw_list().quad_count());
}
BENCHMARK(BM_GuiPass)->Unit(benchmark::kMicrosecond);

const char* kArabic60 = "مرحبا بكم في اللعبة، اختر خريطة ووضعا ثم ابدأ المباراة الآن";

void BM_ShapeArabicFirstTime(benchmark::State& state) {
  // Runs outside the timed loop, so one-time setup done by a first layout is not measured.
  LayoutText("warm up", {});
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(kArabic60, {}));
}
BENCHMARK(BM_ShapeArabicFirstTime)->Unit(benchmark::kMicrosecond);

void BM_ShapeArabicCached(benchmark::State& state) {
  TextCache& cache = TextCache::Get();
  // Laid out once before timing, so the loop asks only for a string already requested.
  cache.Layout(kArabic60, {});
  for (auto _ : state) benchmark::DoNotOptimize(&cache.Layout(kArabic60, {}));
}
BENCHMARK(BM_ShapeArabicCached)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
