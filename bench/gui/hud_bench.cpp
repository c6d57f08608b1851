// One GUI pass of a map scene's whole HUD, headless: every widget's per-frame layout and touch
// step, the canvas and the drawing of the pass, with a finger on the stick (target: under
// 0.3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/install.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "gui/in_joystick.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

// The widgets of the HUD: the game's components whose type comes from the GUI folder.
bool IsWidget(const eng::Behaviour& b) {
  const std::string_view name = b.GetType().name;
  return name.starts_with("gui_") || name == "in_joystick" || name == "ui_score";
}

std::vector<eng::Behaviour*> HudWidgets(eng::Runtime& rt) {
  std::vector<eng::Behaviour*> all, widgets;
  for (const char* root : {"Player", "Windows"}) {
    if (eng::Object* ob = rt.Find(root)) ob->GetComponentsInChildren(all);
  }
  for (eng::Behaviour* b : all) {
    if (b->is_active_and_enabled() && IsWidget(*b)) widgets.push_back(b);
  }
  return widgets;
}

void BM_HudGuiPass(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(1);
  auto* input = rt->AddSubsystem(std::make_unique<eng::InputSystem>());
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  eng::AppOptions options;
  eng::InstallGui(rt.runtime(), options);
  auto* gui = rt->GetSubsystem<eng::GuiSystem>();
  gui->SetBackend(std::make_unique<eng::RecordingGuiBackend>());
  rt.settings().SetInt("bot_count", 0);
  rt.LoadSceneFile("Yard");
  rt.Step(40, 0.02f);
  const auto* stick = rt->FindObjectOfType<in_joystick>();
  if (stick) input->PushFingerDown(1, {stick->position1.x + 30, stick->position1.y - 40});
  rt.Step(2, 0.02f);
  const std::vector<eng::Behaviour*> widgets = HudWidgets(rt.runtime());
  for (auto _ : state) {
    for (eng::Behaviour* w : widgets) w->Update();
    for (eng::Behaviour* w : widgets) w->LateUpdate();
    gui->BeginGUI();
    for (eng::Behaviour* w : widgets) w->OnGUI();
    gui->EndGUI();
    benchmark::DoNotOptimize(gui->draw_list().quad_count());
  }
  state.counters["widgets"] = static_cast<double>(widgets.size());
  state.counters["quads"] = static_cast<double>(gui->draw_list().quad_count());
}
BENCHMARK(BM_HudGuiPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
