/*
 * Lets the player choose a control point on a map seen from above. Activate settles a starting
 * choice and frames the camera, after which Update turns taps into a new choice and moves the
 * marker to it. The choice itself is kept in MatchRules as an index into SpawnPoints, not in this
 * window. OnGUI draws the numbered marks over the camera's picture, using the same camera that
 * FindSpawn casts its ray from.
 */
#include "windows/win_spawn.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

// Above the highest point, below where the fog begins.
constexpr float kCameraHeight = 60;
// The mark of a control point: a square of this fraction of the screen height.
constexpr float kMarkSize = 0.045f;

}  // namespace

MatchRules* win_spawn::Match() const {
  return MatchRules::Of(script_network.Get());
}

// Gives -1 when there are no rules to read the team from.
int win_spawn::Team() const {
  const WorldRules* rules = script_network.Get();
  return rules ? rules->player_current_info.team : -1;
}

void win_spawn::OnEnable() {
  ShowMinimap(true);
}

void win_spawn::OnDisable() {
  ShowMinimap(false);
}

// Called from OnEnable and OnDisable, so the minimap's visibility follows that of this window. A
// missing window manager or minimap is passed over.
void win_spawn::ShowMinimap(bool shown) {
  eng::Object* minimap = script_windows ? script_windows->minimap_parent.Get() : nullptr;
  if (minimap) minimap->SetActive(shown);
}

void win_spawn::Activate() {
  MatchRules* match = Match();
  if (!match) return;
  const std::vector<MatchRules::SpawnPoint> points = match->SpawnPoints();
  icon_index.clear();
  for (size_t i = 0; i < points.size(); ++i) icon_index.push_back(static_cast<int>(i));
  KeepHeldPoint(*match);
  FrameMap(*match);
}

// Keeps the current choice while the player's team still holds it, otherwise takes the team's
// first point. With holders 2, 1, 1, team 1 and current 0, the choice becomes 1. If the team holds
// none, the choice is left as it was.
void win_spawn::KeepHeldPoint(MatchRules& match) {
  const std::vector<MatchRules::SpawnPoint> points = match.SpawnPoints();
  const int current = match.CurrentPoint();
  if (win::InRange(current, points) && points[static_cast<size_t>(current)].team == Team()) return;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].team != Team()) continue;
    match.SetCurrentPoint(static_cast<int>(i));
    return;
  }
}

void win_spawn::FrameMap(const MatchRules& match) {
  eng::Camera* camera = main_camera.Get();
  const std::vector<MatchRules::SpawnPoint> points = match.SpawnPoints();
  if (!camera || points.empty()) return;
  // The bounds start from a real point, since starting from zero would pull the world origin into
  // view.
  eng::Vector3 low = points.front().position;
  eng::Vector3 high = low;
  for (const MatchRules::SpawnPoint& p : points) {
    low = eng::Vector3::Min(low, p.position);
    high = eng::Vector3::Max(high, p.position);
  }
  const eng::Vector3 centre = (low + high) * 0.5f;
  camera->transform().set_position({centre.x, high.y + kCameraHeight, centre.z});
  // Pitched straight down, so the screen's width spans x and its height spans z.
  camera->transform().set_rotation(eng::Quaternion::Euler(90, 0, 0));
  camera->orthographic = true;
  // The floor keeps the division below away from zero.
  const float aspect = std::max(camera->aspect(), 0.1f);
  const float half_x = (high.x - low.x) / 2 + kMargin;
  const float half_z = (high.z - low.z) / 2 + kMargin;
  // The orthographic size is half the view's height, so the half width is divided by the aspect to
  // compare. Points spread 300 by 100 metres at aspect 2 give halves of 175 and 75 with the
  // margin, and the size is the larger of 75 and 87.5.
  camera->orthographic_size = std::max(half_z, half_x / aspect);
}

void win_spawn::Update() {
  MatchRules* match = Match();
  WorldRules* rules = script_network.Get();
  if (!match || !rules) return;
  // Handled before the tap and ends the frame, so the click on this button does not also pick a
  // point.
  if (win::Pressed(but_continue.Get())) {
    rules->SpawnMe(false, 0);
    if (script_windows) script_windows->OpenWindow(sc_windows::kHud);
    return;
  }
  TakeTap();
  MoveMarker(*match);
}

void win_spawn::TakeTap() {
  // A mouse press returns before touches are looked at, so a press reported both ways is handled
  // once.
  if (eng::Input::GetMouseButtonDown(0)) {
    const eng::Vector3 mouse = eng::Input::mouse_position();
    return FindSpawn(mouse.x, mouse.y, 0);
  }
  const eng::Vector3 touch = Touch();
  // The zero vector stands for no touch. A real touch at that corner is lost without harm, as
  // FindSpawn ignores the bottom of the screen.
  if (touch != eng::Vector3()) FindSpawn(touch.x, touch.y, 0);
}

eng::Vector3 win_spawn::Touch() const {
  eng::Vector3 at;
  for (int i = 0; i < eng::Input::touch_count(); ++i) {
    const eng::Touch t = eng::Input::GetTouch(i);
    // When several touches begin in one frame, the one with the highest index wins.
    if (t.phase == eng::TouchPhase::Began) at = {t.position.x, t.position.y, 0};
  }
  return at;
}

void win_spawn::FindSpawn(float x, float y, float z) {
  MatchRules* match = Match();
  const eng::Camera* camera = main_camera.Get();
  // The bottom eighth of the screen belongs to the controls.
  if (!match || !camera || !(y > static_cast<float>(eng::Screen::height() / 8))) return;
  eng::RaycastHit hit;
  // A tap whose ray hits nothing leaves the choice unchanged.
  if (!eng::Physics::Raycast(camera->ScreenPointToRay({x, y, z}), &hit, kReach, eng::kAllLayers)) {
    return;
  }
  const std::vector<MatchRules::SpawnPoint> points = match->SpawnPoints();
  float best = kReach;
  int chosen = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].team != Team()) continue;
    // Measured in the world from the spot the ray hit, height included, not in screen pixels.
    const float d = eng::Vector3::Distance(points[i].position, hit.point);
    if (d < best) {
      best = d;
      chosen = static_cast<int>(i);
    }
  }
  match->SetCurrentPoint(chosen);
}

void win_spawn::MoveMarker(const MatchRules& match) {
  eng::Object* marker = spawn_point.Get();
  const std::vector<MatchRules::SpawnPoint> points = match.SpawnPoints();
  const int current = match.CurrentPoint();
  // An index outside the list leaves the marker where it stands.
  if (marker && win::InRange(current, points)) {
    marker->transform().set_position(points[static_cast<size_t>(current)].position);
  }
}

void win_spawn::OnGUI() {
  const MatchRules* match = Match();
  const WorldRules* rules = script_network.Get();
  const eng::Camera* camera = main_camera.Get();
  if (sc_info::gui_disabled || !match || !camera) return;
  const float h = static_cast<float>(eng::Screen::height());
  const float size = h * kMarkSize;
  // A copy, so the alignment, font size and colour set here stay out of the current skin.
  eng::GUIStyle style = eng::GUI::CurrentSkin().box;
  style.alignment = eng::TextAnchor::MiddleCenter;
  style.font_size = static_cast<int>(size * 0.6f);
  const std::vector<MatchRules::SpawnPoint> points = match->SpawnPoints();
  for (size_t i = 0; i < points.size(); ++i) {
    // Each point's number in its holder's colour, beside the point so the marker shows.
    const eng::Vector3 at = camera->WorldToScreenPoint(points[i].position);
    const eng::Color* colour = rules->TeamColor(points[i].team);
    // A holder without a colour of its own is marked white.
    eng::GUI::color = colour ? *colour : eng::Color::White();
    style.normal.text_color = eng::GUI::color;
    // Screen points count y from the bottom and the GUI from the top, hence h - at.y. With h 1000,
    // size 45 and a point at (500, 400), the box starts at (518, 537) and ends 18 above the point.
    eng::GUI::Box(eng::Rect(at.x + size * 0.4f, h - at.y - size * 1.4f, size, size),
                  std::to_string(i + 1), style);
  }
  // Resets the shared GUI colour, so the last holder's colour does not tint later drawing.
  eng::GUI::color = eng::Color::White();
}

// icon_index is not registered, as Activate rebuilds it from the match's points.
void win_spawn::Reflect(eng::TypeBuilder<win_spawn>& t) {
  t.Field("script_windows", &win_spawn::script_windows);
  t.Field("script_network", &win_spawn::script_network);
  t.Field("but_continue", &win_spawn::but_continue);
  t.Field("main_camera", &win_spawn::main_camera);
  t.Field("icon_ob", &win_spawn::icon_ob);
  t.Field("spawn_point", &win_spawn::spawn_point);
  t.Method("Activate", &win_spawn::Activate);
}
