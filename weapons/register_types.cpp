/*
 * Hands the weapon module's components and records to the engine's type registry in one call. A
 * type not listed here is not registered by this function, so a new one needs its own line.
 */
#include "weapons/register_types.h"

#include "weapons/class_bullet_impact_list.h"
#include "weapons/sc_bullet.h"
#include "weapons/sc_bullet_impact.h"
#include "weapons/sc_bullet_line.h"
#include "weapons/sc_explosion.h"
#include "weapons/sc_explosion_effect.h"
#include "weapons/sc_fps_anim.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_projectile.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"
#include "weapons/weapon_skin.h"

void RegisterWeaponsTypes() {
  eng::Register<ClassBulletImpactList>();
  eng::Register<sc_bullet>();
  eng::Register<sc_bullet_impact>();
  eng::Register<sc_bullet_line>();
  eng::Register<sc_explosion>();
  eng::Register<sc_explosion_effect>();
  // Declared beside sc_explosion_effect, hence no include of its own.
  eng::Register<sc_impact_scale>();
  eng::Register<sc_projectile>();
  eng::Register<sc_weapon>();
  eng::Register<ClassSniperCross>();
  eng::Register<sc_fps_weapon>();
  eng::Register<sc_fps_anim>();
  eng::Register<sc_fps_weapon_sander>();
  eng::Register<WeaponSkin>();
  eng::Register<sc_weapon_network>();
}
