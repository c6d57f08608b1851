#pragma once
// The minimap: an overhead camera that follows a target and turns with its heading, drawn into
// a square of the screen inside a tinted frame. It sees the map picture and the minimap markers;
// it hides while a window covers the HUD.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

namespace eng {
class Camera;
}

class sc_minimap : public eng::Behaviour {
  ENG_TYPE(sc_minimap, eng::Behaviour)

 public:
  // What the size is measured on: the screen's width and height, its width, its height.
  enum class EnumMMAxis { xy = 0, x = 1, y = 2 };

  // The camera's pixel rectangle (origin at the lower left) and the frame's (origin at the top
  // left) on a screen of `w` × `h` pixels.
  struct Layout {
    float screen_size = 0;
    eng::Rect camera;
    eng::Rect frame;
  };

  eng::Ref<eng::Camera> main_camera;
  eng::Ref<eng::Object> target;
  // Resource path of the frame picture.
  std::string texture;
  EnumMMAxis axis = EnumMMAxis::xy;
  // The view's top-left corner: x from the left, y from the bottom, screen fractions.
  eng::Vector2 pos;
  eng::Color radar_color{1, 1, 1, 1};
  float size = 1;
  float screen_size = 0;
  eng::Rect rect;

  void LateUpdate() override;
  void OnGUI() override;

  Layout LayoutFor(int w, int h) const;

  static void Reflect(eng::TypeBuilder<sc_minimap>& t);

 private:
  bool HudShown() const;
  void Follow();
  const eng::Object* Followed() const;
  widget::Picture frame_;
};
