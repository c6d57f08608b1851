/*
 * Creates area effects and times what they do. Create builds one from the registry's list; Start
 * clamps the fields the creator has set, books the effect for its type and schedules the object's
 * own destruction. The blast, flash or burn itself is left to the registry, which is handed this
 * object.
 */
#include "weapons/sc_explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/character.h"
#include "game_base/world_assets.h"

namespace {

// A value that is not a number, or outside [low, high], becomes the nearest bound (0 for NaN).
float Bounded(float value, float low, float high) {
  // std::clamp would let NaN through, since comparisons with it are false. With bounds 0 and 100,
  // a radius of 250 gives 100 and -5 gives 0.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

}  // namespace

sc_explosion* sc_explosion::Create(WorldAssets& game, int index, const eng::Vector3& position,
                                   const eng::Quaternion& rotation) {
  // Index 0 or below means no effect and stays silent; a bad positive index is logged.
  if (index <= 0) return nullptr;
  if (index >= static_cast<int>(game.explosion.size()) || !game.explosion[index]) {
    eng::Log::Warn("sc_explosion: no area effect ", index, " (", game.explosion.size(),
                   " entries)");
    return nullptr;
  }
  eng::Object* made = game.runtime().Instantiate(*game.explosion[index].get, position, rotation);
  sc_explosion* effect = made ? made->GetComponent<sc_explosion>() : nullptr;
  if (made && !effect) {
    eng::Log::Warn("sc_explosion: template ", game.explosion[index].path, " has no area effect");
    // An object without the component would have nothing to time its removal, so it goes at once.
    game.runtime().Destroy(made);
  }
  if (effect) effect->script_game = &game;
  return effect;
}

void sc_explosion::ClampFields() {
  radius = Bounded(radius, 0, kMaxRadius);
  force = Bounded(force, 0, kMaxForce);
  destroy_timer = Bounded(destroy_timer, 0, kMaxLifetime);
  damage = std::max(damage, 0);
}

WorldAssets* sc_explosion::Game() {
  // Found on first use for an effect that Create did not make, then kept.
  if (!script_game) script_game = WorldAssets::Of(*this);
  return script_game.Get();
}

void sc_explosion::Start() {
  // Must precede the use of the lifetime below: a destroy_timer of 500 becomes 60.
  ClampFields();
  switch (type) {
    case EnumType::Explode:
      Invoke("Explosion", kBlastDelay);
      break;
    case EnumType::Flash:
      Invoke("Flash", kBlastDelay);
      break;
    case EnumType::Fire:
      Invoke("Fire", kFireDelay);
      break;
    case EnumType::Smoke:
      // Nothing to book: the cloud just lasts until destroy_timer runs out.
      break;
  }
  runtime().Destroy(&object(), destroy_timer);
}

void sc_explosion::Explosion() {
  if (WorldAssets* game = Game()) game->Explosion(*this);
}

void sc_explosion::Flash() {
  if (WorldAssets* game = Game()) game->Flash(*this);
}

// Burns again every half second until the object goes.
void sc_explosion::Fire() {
  if (WorldAssets* game = Game()) game->Fire(*this);
  Invoke("Fire", kFireRate);
}

void sc_explosion::Reflect(eng::TypeBuilder<sc_explosion>& t) {
  t.Field("type", &sc_explosion::type);
  t.Field("parent_man", &sc_explosion::parent_man);
  t.Field("check_walls", &sc_explosion::check_walls);
  t.Field("radius", &sc_explosion::radius);
  t.Field("destroy_timer", &sc_explosion::destroy_timer);
  t.Field("damage", &sc_explosion::damage);
  t.Field("weapon", &sc_explosion::weapon);
  t.Field("force", &sc_explosion::force);
  t.Field("script_game", &sc_explosion::script_game);
  t.Method("Explosion", &sc_explosion::Explosion);
  t.Method("Flash", &sc_explosion::Flash);
  t.Method("Fire", &sc_explosion::Fire);
}
