#include "gui/gui_rank.h"

#include "engine/core/reflect.h"

void gui_rank::Play(int _rank) {
  rank = _rank;
  set_enabled(true);
}

void gui_rank::Reflect(eng::TypeBuilder<gui_rank>& t) {
  t.Field("rank", &gui_rank::rank);
  t.Method("Play", &gui_rank::Play);
}
