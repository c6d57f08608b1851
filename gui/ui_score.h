#pragma once
// The HUD score panel: one row per team in the team colour.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

// What the panel shows of one team; its owner fills the list before Activate.
class ClassScoreTeam {
  ENG_RECORD(ClassScoreTeam)

 public:
  eng::Color color{1, 1, 1, 1};
  // Country flag sprite, shown in CapturePoint; empty otherwise.
  std::string flag_sprite;

  static void Reflect(eng::TypeBuilder<ClassScoreTeam>& t);
};

class ui_score : public eng::Behaviour {
  ENG_TYPE(ui_score, eng::Behaviour)

 public:
  // Row objects of the panel, in team order.
  std::vector<eng::Ref<eng::Object>> rows;
  std::vector<ClassScoreTeam> teams;
  // Rows shown by the last Activate.
  int shown_rows = 0;

  // Shows one row per entry of `teams` and hides the rows beyond.
  void Activate();

  static void Reflect(eng::TypeBuilder<ui_score>& t);
};
