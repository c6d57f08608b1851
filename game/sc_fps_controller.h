#pragma once
// Developer overlays for a running map scene. The frame-rate meter shows a smoothed frame rate in
// red, yellow or lime and carries switches for the HUD, the minimap and the sun's shadows; the
// font browser steps a label through fonts with the arrow keys; the force read-out shows a force
// and the largest one seen. The developer key F3 shows or hides every object under the meter's
// own (in the map scenes: its text, a font browser's label and a force read-out).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/input/key_code.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}  // namespace eng
class gui_label;
class sc_game;

class sc_fps_controller : public eng::Behaviour {
  ENG_TYPE(sc_fps_controller, eng::Behaviour)

 public:
  // How fast the shown rate may change, per second of frame time.
  static constexpr float kMaxChangePerSecond = 100;
  static constexpr eng::KeyCode kDeveloperKey = eng::KeyCode::F3;

  eng::Ref<sc_game> script_game;
  eng::Ref<gui_label> text_fps;
  eng::Ref<eng::Transform> mini_map;
  std::vector<eng::Ref<eng::Transform>> gui_elements;
  bool activate_gui = true;
  float fps = 0;

  void Update() override;
  // One frame of `dt` seconds: the smoothed rate and its text.
  void Measure(float dt);
  // The rate's text, written over `out` (which keeps its storage).
  void WriteText(std::string& out) const;
  // Shows the hidden objects under the meter and hides the shown ones.
  void ToggleOverlays();
  void ActivateGUI();
  void ActivateMiniMap();
  void ActivateShadows();
  void ActivateOclusion();
  std::string_view SelectColor() const;

  static void Reflect(eng::TypeBuilder<sc_fps_controller>& t);
};

class sc_font_view : public eng::Behaviour {
  ENG_TYPE(sc_font_view, eng::Behaviour)

 public:
  // Font names of the GUI ("Default", "Japanese", "TraditionalChinese").
  std::vector<std::string> fonts;
  int index = 0;

  void Update() override;
  // Moves `_step` fonts on, held within the list, and gives the label the font.
  void Step(int _step);

  static void Reflect(eng::TypeBuilder<sc_font_view>& t);
};

class Test_sc : public eng::Behaviour {
  ENG_TYPE(Test_sc, eng::Behaviour)

 public:
  eng::Vector3 force;
  eng::Vector3 force_max;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<Test_sc>& t);
};
