#pragma once
// The game camera (sc_camera_new) as the first-person weapon view sees it: the watched
// character, the camera that draws the world, the zoom the view sets on the current preset,
// and the aim state that tints the scope.
#include "engine/core/behaviour.h"

namespace eng {
class Camera;
}
class Character;

class FpsViewCamera : public eng::Behaviour {
  ENG_TYPE(FpsViewCamera, eng::Behaviour)

 public:
  // The watched character, or none.
  virtual Character* FpsTarget() = 0;
  // The camera that draws the world, or none.
  virtual const eng::Camera* FpsMainCamera() const = 0;
  // Field of view of the current preset and the look-speed factor.
  virtual void SetFpsZoom(float field_of_view, float turn_factor) = 0;
  // What the local player's aim ray sees: 2 an enemy, 1 a friend, 0 nothing.
  virtual int AimState() const = 0;

 protected:
  FpsViewCamera() = default;
};
