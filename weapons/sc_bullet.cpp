/*
 * Only exposes the bullet's settings to reflection; there is no flight or hit code here. Every
 * public field is listed, references and tuning numbers alike.
 */
#include "weapons/sc_bullet.h"

#include "game_base/world_assets.h"
#include "weapons/sc_bullet_line.h"

void sc_bullet::Reflect(eng::TypeBuilder<sc_bullet>& t) {
  t.Field("root", &sc_bullet::root);
  t.Field("target", &sc_bullet::target);
  t.Field("script_game", &sc_bullet::script_game);
  t.Field("use_gravity", &sc_bullet::use_gravity);
  t.Field("type", &sc_bullet::type);
  // The underscore is part of the name too.
  t.Field("_speed", &sc_bullet::_speed);
  t.Field("damage", &sc_bullet::damage);
  t.Field("force", &sc_bullet::force);
  t.Field("exp_radius", &sc_bullet::exp_radius);
  t.Field("line", &sc_bullet::line);
  t.Field("explosion", &sc_bullet::explosion);
  t.Field("direction", &sc_bullet::direction);
}
