/*
 * Binds the five wheel-effect fields to names; both clips are plain pointers that start out null.
 */
#include "game_base/hit_ground.h"

#include "engine/audio/audio_fields.h"

void HitGround::Reflect(eng::TypeBuilder<HitGround>& t) {
  t.Field("tag", &HitGround::tag);
  t.Field("grounded", &HitGround::grounded);
  t.Field("brakeSound", &HitGround::brakeSound);
  t.Field("groundSound", &HitGround::groundSound);
  t.Field("brakeColor", &HitGround::brakeColor);
}
