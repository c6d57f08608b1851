// The registry's service to launchers that are not weapon holders (vehicle guns): creating a
// projectile with its shooter and payload, and showing pooled tracer lines.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_manager.h"
#include "game/sc_game.h"
#include "game_base/character.h"
#include "weapons/sc_bullet_line.h"
#include "weapons/sc_projectile.h"

namespace {

// Below this length the line has no usable direction, so ShowTracer skips LookRotation and leaves
// the rotation as it is.
constexpr float kMinLineLength = 0.00001f;

}  // namespace

// The result stays default-made when there is no template or when the created object carries no
// sc_projectile.
WorldAssets::LaunchedProjectile sc_game::LaunchProjectile(const ProjectileLaunch& launch) {
  LaunchedProjectile launched;
  if (!launch.projectile || !launch.projectile->get) return launched;
  eng::Object* made = nullptr;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // Inside a room the network manager creates the object by its path; otherwise the runtime
  // creates it from the loaded template.
  if (multiplayer && manager && manager->in_room()) {
    made = manager->Instantiate(launch.projectile->path, launch.position, launch.rotation, 0);
  } else {
    made = runtime().Instantiate(*launch.projectile->get, launch.position, launch.rotation);
  }
  sc_projectile* projectile = made ? made->GetComponent<sc_projectile>() : nullptr;
  if (!projectile) {
    eng::Log::Warn("sc_game: ", launch.projectile->path, " is not a projectile");
    if (made) runtime().Destroy(made);
    return launched;
  }
  // These fields are written once Instantiate has returned, so code that runs during creation does
  // not see the shooter or payload yet.
  projectile->script_game = this;
  projectile->parent_man = launch.shooter;
  projectile->speed = launch.speed;
  projectile->radius = launch.radius;
  projectile->damage = launch.damage;
  projectile->weapon = launch.weapon;
  launched.object = made;
  // These two values go the other way: the launcher reads them from the projectile that was made.
  launched.gravity = projectile->gravity;
  launched.camera_view = projectile->camera_view;
  return launched;
}

void sc_game::ShowTracer(const eng::TemplateRef& tracer, const eng::Vector3& from,
                         const eng::Vector3& to) {
  sc_bullet_line* line = nullptr;
  // Entries whose line no longer exists give null and are dropped until a live one turns up or the
  // pool is empty.
  while (!free_bl.empty() && !line) {
    line = free_bl.front().Get();
    free_bl.erase(free_bl.begin());
  }
  if (!line && tracer.get) {
    eng::Object* made = runtime().Instantiate(*tracer.get, from, eng::Quaternion::Identity());
    line = made ? made->GetComponent<sc_bullet_line>() : nullptr;
  }
  if (!line) return;
  const float distance = eng::Vector3::Distance(from, to);
  line->transform().set_position(from);
  if (distance > kMinLineLength) {
    line->transform().set_rotation(eng::Quaternion::LookRotation(to - from));
  }
  line->Enabled({0, 0, distance});
  // Listing the line here lets UpdateTracerPool return it to free_bl once it is disabled.
  all_bl.push_back(line);
}
