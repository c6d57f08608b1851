#include "gui/ui_score.h"

#include "engine/core/reflect.h"

void ClassScoreTeam::Reflect(eng::TypeBuilder<ClassScoreTeam>& t) {
  t.Field("color", &ClassScoreTeam::color);
  t.Field("flag_sprite", &ClassScoreTeam::flag_sprite);
}

void ui_score::Activate() {
  object().SetActive(true);
  shown_rows = static_cast<int>(teams.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (eng::Object* row = rows[i].Get()) row->SetActive(i < teams.size());
  }
}

void ui_score::Reflect(eng::TypeBuilder<ui_score>& t) {
  t.Field("rows", &ui_score::rows);
  t.Field("teams", &ui_score::teams);
}
