#pragma once
// Where sound is heard from (usually on the camera), and the global volume and pause.
#include "engine/core/behaviour.h"

namespace eng {

class AudioListener final : public Behaviour {
  ENG_TYPE(AudioListener, Behaviour)

 public:
  // The current runtime's audio service; 1 and false when there is none.
  static float volume();
  static void set_volume(float volume);
  static bool pause();
  static void set_pause(bool paused);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
