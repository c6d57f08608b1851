#pragma once
// The HUD team score strip: one tile a team with its score and player count, and a frame with
// the country flag for each control point it holds; the teams go alternately to the right and
// to the left of the strip's centre line. It reads the game manager and only draws.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

class WorldRules;

class gui_score : public eng::Behaviour {
  ENG_TYPE(gui_score, eng::Behaviour)

 public:
  // One team's part of the strip, in pixels.
  struct TeamTiles {
    int team = 0;
    eng::Rect tile;
    eng::Rect players;
    eng::Rect text;
    std::vector<eng::Rect> points;
    std::vector<eng::Rect> flags;
  };

  eng::Ref<WorldRules> script_network;
  // The strip's centre line, screen fractions.
  eng::Vector2 position;
  float size = 0.1f;
  float font_size = 1;
  float players_offset = 0;
  float text_offset = 0;
  std::string tex_score;
  std::string tex_score_team;
  std::string tex_point_controll;
  std::optional<eng::GUIStyle> gui_style_text;
  eng::Vector2 temp_position;
  float temp_size = 0;
  float temp_pos_left = 0;
  float temp_pos_right = 0;
  bool rigt_left = false;

  void Update() override;
  void OnGUI() override;

  // Lays out team after team from `points` (control points held per team); flips `rigt_left`
  // and grows the side widths as the pass does. The tiles hold until the next layout.
  const std::vector<TeamTiles>& Layout(const std::vector<int>& points);

  static void Reflect(eng::TypeBuilder<gui_score>& t);

 private:
  float Left(float w) const;
  void PlaceTeam(int team, int points, TeamTiles& t);
  void DrawTeam(const WorldRules& network, const TeamTiles& tiles, int my_team);
  void DrawPoints(const WorldRules& network, const TeamTiles& tiles, const eng::Color& colour);
  const WorldRules* Network() const;
  widget::Picture score_picture_;
  widget::Picture team_picture_;
  widget::Picture point_picture_;
  std::vector<widget::Picture> players_pictures_;
  std::vector<widget::Picture> flag_pictures_;
  // Storage the pass fills anew each frame, kept so that drawing the strip takes no memory.
  std::vector<int> points_;
  std::vector<TeamTiles> tiles_;
};
