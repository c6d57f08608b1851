/*
 * Binds the members of the menu's records to their reflected field names. The functions hold no
 * logic: a member without a line here is not exposed by them and keeps the default from the header
 * unless other code sets it.
 */
#include "frontend/menu_records.h"

#include "engine/core/reflect.h"

void ClassFakeServer::Reflect(eng::TypeBuilder<ClassFakeServer>& t) {
  t.Field("name", &ClassFakeServer::name);
  t.Field("map", &ClassFakeServer::map);
  t.Field("mod", &ClassFakeServer::mod);
  t.Field("max_players", &ClassFakeServer::max_players);
  t.Field("country", &ClassFakeServer::country);
}

void ClassMenuButton::Reflect(eng::TypeBuilder<ClassMenuButton>& t) {
  t.Field("name", &ClassMenuButton::name);
  t.Field("window", &ClassMenuButton::window);
  t.Field("function", &ClassMenuButton::function);
}

void ClassWatsNew::Reflect(eng::TypeBuilder<ClassWatsNew>& t) {
  t.Field("text", &ClassWatsNew::text);
  t.Field("image", &ClassWatsNew::image);
}

void ClassQuality::Reflect(eng::TypeBuilder<ClassQuality>& t) {
  t.Field("text", &ClassQuality::text);
  t.Field("quality", &ClassQuality::quality);
  t.Field("camera_distance", &ClassQuality::camera_distance);
  t.Field("particles", &ClassQuality::particles);
  t.Field("flare_distance", &ClassQuality::flare_distance);
  t.Field("rain_and_snow", &ClassQuality::rain_and_snow);
  t.Field("traffic_timer", &ClassQuality::traffic_timer);
  t.Field("max_traffic", &ClassQuality::max_traffic);
  t.Field("water", &ClassQuality::water);
  t.Field("effect_particles", &ClassQuality::effect_particles);
  t.Field("vSyncCount", &ClassQuality::vSyncCount);
  // A divisor, so it must stay above zero: 2 turns a 1920x1080 screen into 960x540.
  t.Field("resolution", &ClassQuality::resolution);
  // The only enum in this preset. Its EnumNames table in the header pairs names with values, such
  // as high_quality with 2, and has to stay in step with the enum.
  t.Field("high_quality", &ClassQuality::high_quality);
  t.Field("trees", &ClassQuality::trees);
  t.Field("muzzle_flash", &ClassQuality::muzzle_flash);
  t.Field("bullet_impacts", &ClassQuality::bullet_impacts);
  t.Field("fog", &ClassQuality::fog);
  t.Field("flare", &ClassQuality::flare);
  t.Field("shadows", &ClassQuality::shadows);
}
