// The game camera's aim assist, lock-on search and the GUI-pass markers.
#include <cmath>
#include <limits>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"

namespace {

// Whether a line from `from` to `to` first hits an object whose root is `root`.
bool LineHits(const eng::Vector3& from, const eng::Vector3& to, const eng::Transform& root,
              uint32_t mask) {
  eng::RaycastHit hit;
  // A line that reaches its end without touching anything also returns false, so a target counts
  // as visible only when one of its own colliders is struck first.
  if (!eng::Physics::Linecast(from, to, &hit, mask) || !hit.object) return false;
  // The second comparison accepts a hit on `root` itself when that transform has a parent, as can
  // happen with the vehicle transform AutoFindTarget passes.
  return hit.object->transform().root() == &root || &hit.object->transform() == &root;
}

int TeamOf(const sc_man& man) {
  // -1 stands for no team, so two characters without player info compare as equal.
  return man.player_info ? man.player_info->team : -1;
}

}  // namespace

void sc_camera_new::Aim() {
  // Cleared before the early returns, so an enemy found earlier does not outlive a failed search.
  aim_enemy = nullptr;
  const sc_man* me = PlayerMan();
  const WorldAssets* game = script_game.Get();
  if (!me || !game || !camera_main_transform || !me->player_info) return;
  const eng::Vector3 eye = camera_main_transform->position();
  const eng::Vector3 forward = camera_main_transform->forward();
  // Shrinks to the angle of each accepted enemy, so the one nearest the view centre wins: after a
  // hit at 3 degrees, another enemy must lie below 3.
  float best = kAimAngle;
  for (const eng::Ref<sc_man>& ref : game->man) {
    sc_man* other = ref.Get();
    if (!other || other == me || other->death || !other->player_info) continue;
    if (TeamOf(*other) == TeamOf(*me)) continue;
    const float angle = eng::Vector3::Angle(forward, other->CamPointPosition() - eye);
    if (angle >= best) continue;
    // Measured from the player's character, not the eye, so the camera's distance behind him does
    // not change the reach.
    if (eng::Vector3::Distance(other->transform().position(), me->transform().position()) >=
        kAimRange) {
      continue;
    }
    eng::Transform& root = *other->transform().root();
    // The costly line test comes last, after the angle and range checks have thinned out the
    // candidates.
    if (!LineHits(eye, other->HeadPosition(), root, static_cast<uint32_t>(game->see_bot))) {
      continue;
    }
    // Narrowed only once the line test has passed; otherwise a hidden enemy near the centre would
    // shut out a visible one farther off it.
    best = angle;
    aim_enemy = other;
  }
}

// Works like Aim but over vehicles, and without a team check, so a friendly vehicle can be locked
// too; DrawLockOn shows the difference by colour.
void sc_camera_new::AutoFindTarget() {
  auto_find_target = nullptr;
  const sc_man* me = PlayerMan();
  const WorldAssets* game = script_game.Get();
  if (!me || !game || !camera_main_transform) return;
  const eng::Vector3 eye = camera_main_transform->position();
  const eng::Vector3 forward = camera_main_transform->forward();
  const eng::Vector3 at_me = me->transform().position();
  float best = kAimAngle;
  for (const eng::Ref<sc_vehicle>& ref : game->vehicle) {
    sc_vehicle* vehicle = ref.Get();
    // ray_collision is both the point aimed at and the object handed to the weapon in
    // TargetEffects, so a vehicle without one cannot be locked.
    if (!vehicle || vehicle->health <= 0 || !vehicle->ray_collision) continue;
    const eng::Vector3 point = vehicle->ray_collision->transform().position();
    const float angle = eng::Vector3::Angle(forward, point - eye);
    if (angle >= best || eng::Vector3::Distance(point, at_me) >= kLockRange) continue;
    if (!LineHits(eye, point, vehicle->transform(), eng::kDefaultRaycastLayers)) continue;
    best = angle;
    auto_find_target = vehicle;
  }
}

void sc_camera_new::OnGUI() {
  if (sc_info::gui_disabled) return;
  DrawTurretCross();
  DrawLockOn();
}

// The gun's crosshair where its muzzle points, tinted by what the player's aim ray sees.
void sc_camera_new::DrawTurretCross() {
  const sc_man* me = PlayerMan();
  const sc_vehicle* vehicle = me ? me->script_vehicle.Get() : nullptr;
  const sc_vehicle_turret* gun = vehicle ? vehicle->script_turret.Get() : nullptr;
  // Only the occupant of place 0 gets the gun's cross.
  if (!gun || me->vehicle_place != 0) return;
  // Moved before the index check, so the 3D marker follows the gun even when no texture is drawn.
  if (eng::Object* marker = cross_3d.Get()) marker->transform().set_position(gun->cross_pos);
  if (gun->cross < 0 || gun->cross >= static_cast<int>(tex_cross.size())) return;
  const sc_player* player = script_player.Get();
  const int seen = player ? player->ray_player : 0;
  const eng::Color tint = seen == 2   ? eng::Color(1, 0, 0, 1)
                          : seen == 1 ? eng::Color(0, 1, 0, 1)
                                      : eng::Color(1, 1, 1, 1);
  DrawMarker(gun->cross_pos, tex_cross[static_cast<size_t>(gun->cross)], tint);
}

// A crosshair texture centred on the screen position of a world point in front of the camera.
void sc_camera_new::DrawMarker(const eng::Vector3& world, const std::string& texture_path,
                               const eng::Color& tint) {
  if (!main_camera) return;
  const eng::Vector3 screen = main_camera->WorldToScreenPoint(world);
  // Points behind the camera still project to screen coordinates, so without this test a marker
  // would show up for something at the viewer's back.
  if (screen.z <= 0) return;
  const eng::GuiTexture* texture = runtime().resources().Load<eng::GuiTexture>(texture_path);
  if (!texture) return;
  // Whole-number arithmetic: a height of 1080 gives 2160 / 15 = 144 pixels.
  const float size = static_cast<float>(2 * eng::Screen::height() / 15);
  // Screen points count up from the bottom and GUI rectangles down from the top, so at height 1080
  // a y of 300 becomes 780.
  const float y = static_cast<float>(eng::Screen::height()) - screen.y;
  // Colour and depth are shared GUI state; both are put back below so the tint does not spill onto
  // whatever is drawn next.
  const eng::Color old_color = eng::GUI::color;
  const int old_depth = eng::GUI::depth;
  eng::GUI::color = tint;
  eng::GUI::depth = 10;
  eng::GUI::DrawTexture(eng::Rect(screen.x - size / 2, y - size / 2, size, size), texture);
  eng::GUI::color = old_color;
  eng::GUI::depth = old_depth;
}

void sc_camera_new::DrawLockOn() {
  const sc_man* me = PlayerMan();
  const sc_vehicle* vehicle = auto_find_target.Get();
  // The lock marker is for a player on foot. The size test protects the fixed use of tex_cross[1]
  // below.
  if (!me || me->script_vehicle || !vehicle || vehicle->health <= 0 || !main_camera ||
      tex_cross.size() < 2) {
    return;
  }
  const sc_man* driver = vehicle->place.empty() ? nullptr : sc_man::Of(vehicle->place[0].man.Get());
  eng::Color tint{1, 1, 1, 1};
  // An empty vehicle keeps the white tint; an occupied one turns green for the player's team and
  // red for others.
  if (driver) {
    tint = TeamOf(*driver) == TeamOf(*me) ? eng::Color(0, 1, 0, 1) : eng::Color(1, 0, 0, 1);
  }
  const eng::Vector3 world = vehicle->ray_collision
                                 ? vehicle->ray_collision->transform().position()
                                 : vehicle->transform().position() + eng::Vector3(0, 0.5f, 0);
  DrawMarker(world, tex_cross[1], tint);
}
