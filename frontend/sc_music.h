#pragma once
// The game music playlist. Only pausing so far.
#include "engine/core/behaviour.h"

class sc_music : public eng::Behaviour {
  ENG_TYPE(sc_music, eng::Behaviour)

 public:
  // The playlist is paused and does not move to the next clip.
  bool stopped = false;

  // True pauses the playlist, false resumes it.
  void Stop(bool _stop) { stopped = _stop; }

  static void Reflect(eng::TypeBuilder<sc_music>& t);
};
