#pragma once
// The HUD team score panel on the canvas: one row per team of the game in team order, with the
// team's score, the control points it holds (in CapturePoint, beside its country flag) and a
// mark on the local player's team, in the team colours. The game manager activates it when the
// mode starts; each frame it copies the scores.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {
class UiImage;
class UiText;
}
class WindowOpener;
class WorldRules;

// One team row of the panel (scene data).
class ClassUIScore {
  ENG_RECORD(ClassUIScore)

 public:
  eng::Ref<eng::Object> transform;
  // The control-point part of the row.
  eng::Ref<eng::Object> transform_base;
  eng::Ref<eng::UiText> count;
  eng::Ref<eng::UiText> base_count;
  eng::Ref<eng::UiImage> select;
  eng::Ref<eng::UiImage> flag;

  static void Reflect(eng::TypeBuilder<ClassUIScore>& t);
};

class ui_score : public eng::Behaviour {
  ENG_TYPE(ui_score, eng::Behaviour)

 public:
  eng::Ref<WindowOpener> script_windows;
  std::vector<ClassUIScore> score;

  void Update() override;

  // Shows one row per team of the game and hides the rows beyond; colours the shown rows.
  void Activate();

  static void Reflect(eng::TypeBuilder<ui_score>& t);

 private:
  const WorldRules* Network() const;
  void ActivateRow(const WorldRules& network, ClassUIScore& row, int team);
  void UpdateRow(const WorldRules& network, ClassUIScore& row, int team, int my_team);
};
