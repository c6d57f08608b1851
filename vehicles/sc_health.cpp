/*
 * Polls `health` every frame, scales the bar to it and detects losses by comparing it with
 * `health_old`. Nothing here changes `health` itself. A loss puts the difference into the text and
 * starts a timer, whose end hides the text again.
 */
#include "vehicles/sc_health.h"

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game_base/world_assets.h"

void sc_health::Start() {
  // Starting level keeps a differing stored value from showing up as a loss in the first Update.
  health_old = health;
  if (!script_game) script_game = WorldAssets::Find();
  ShowNumber(timer > 0);
}

void sc_health::Update() {
  UpdateBar();
  UpdateNumber(runtime().time().delta_time());
}

void sc_health::UpdateBar() const {
  if (!health_bar) return;
  float fraction = 0;
  // Both values are divisors below, so zero has to be caught first; 250 of 1000 gives 1 / 4 =
  // 0.25.
  if (health_max > 0 && health != 0) {
    fraction = 1.0f / (static_cast<float>(health_max) / static_cast<float>(health));
  }
  health_bar->transform().set_local_scale({eng::Mathf::Clamp01(fraction), 1, 1});
  if (!script_game) return;
  if (const eng::Camera* camera = eng::Camera::main()) {
    health_bar->transform().set_rotation(camera->transform().rotation());
  }
}

void sc_health::UpdateNumber(float dt) {
  if (health < health_old) {
    if (text_mesh) {
      text_mesh->text =
          "-" + std::to_string(static_cast<int64_t>(health_old) - static_cast<int64_t>(health));
    }
    ShowNumber(true);
    // A further loss replaces the number and restarts the three seconds; losses are not summed.
    timer = kNumberSeconds;
    health_old = health;
    return;
  }
  // A gain only raises the level that the next loss is measured from.
  health_old = health;
  if (timer > 0) {
    timer -= dt;
    if (timer <= 0) {
      timer = 0;
      ShowNumber(false);
    }
  }
}

void sc_health::ShowNumber(bool show) const {
  if (text_mesh) text_mesh->object().SetActive(show);
}

void sc_health::Reflect(eng::TypeBuilder<sc_health>& t) {
  t.Field("script_game", &sc_health::script_game);
  t.Field("health_bar", &sc_health::health_bar);
  t.Field("text_mesh", &sc_health::text_mesh);
  t.Field("health", &sc_health::health);
  t.Field("health_max", &sc_health::health_max);
  t.Field("health_old", &sc_health::health_old);
  t.Field("timer", &sc_health::timer);
}
