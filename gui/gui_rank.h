#pragma once
// The HUD rank-up animation widget.
#include "engine/core/behaviour.h"

class gui_rank : public eng::Behaviour {
  ENG_TYPE(gui_rank, eng::Behaviour)

 public:
  // The rank shown by the last Play; -1 before the first.
  int rank = -1;

  // Enables the widget for the rank reached.
  void Play(int _rank);

  static void Reflect(eng::TypeBuilder<gui_rank>& t);
};
