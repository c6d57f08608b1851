#pragma once
// Slides a group of button objects into place when their window opens and out again when it
// closes. At its first frame it moves each button out along `type`, each further button
// further, and calls Animate(true); each frame the buttons approach their target positions
// exponentially, three times slower when leaving. The main menu calls Animate on the windows
// it leaves and shows.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class AudioSource;
class Object;
}  // namespace eng

class gui_button_animation : public eng::Behaviour {
  ENG_TYPE(gui_button_animation, eng::Behaviour)

 public:
  enum class EnumBA { up = 0, down = 1, left = 2, right = 3 };

  EnumBA type = EnumBA::up;
  float start_position = 1;
  float speed = 10;
  float step = 0.5f;
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<eng::Ref<eng::Object>> button;

  std::vector<eng::Vector3> button_start_position;
  std::vector<eng::Vector3> button_end_position;
  // The current targets: the start positions while showing, the end positions while leaving.
  std::vector<eng::Vector3> button_position;
  float temp_speed = 0;

  void Start() override;
  void Update() override;

  // true: the buttons head for their places at `speed`; false: out, at a third of it.
  void Animate(bool _start);
  // The way out along `type`, in the objects' position units.
  eng::Vector3 Direction() const;

  static void Reflect(eng::TypeBuilder<gui_button_animation>& t);

 private:
  void Record();
};
