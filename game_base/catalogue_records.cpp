/*
 * Binds the members of the catalogue records to the names reflection knows them by. A string here
 * is independent of the C++ member, so renaming the member alone leaves the reflected name as it
 * was.
 */
#include "game_base/catalogue_records.h"

void ClassMap::Reflect(eng::TypeBuilder<ClassMap>& t) {
  t.Field("name", &ClassMap::name);
  t.Field("name_level", &ClassMap::name_level);
  t.Field("index", &ClassMap::index);
  t.Field("res_image", &ClassMap::res_image);
  t.Field("hide", &ClassMap::hide);
  t.Field("HD", &ClassMap::HD);
  t.Field("NEW", &ClassMap::NEW);
  t.Field("vehicles", &ClassMap::vehicles);
  t.Field("voted", &ClassMap::voted);
  // Modes are held as EnumMod values here, whereas ClassMod::maps refers the other way with plain
  // integers.
  t.Field("mods", &ClassMap::mods);
  t.Field("countries", &ClassMap::countries);
  t.Field("teams", &ClassMap::teams);
  t.Field("vote_count", &ClassMap::vote_count);
}

void ClassMod::Reflect(eng::TypeBuilder<ClassMod>& t) {
  t.Field("mod", &ClassMod::mod);
  t.Field("res_image", &ClassMod::res_image);
  t.Field("vehicles", &ClassMod::vehicles);
  t.Field("maps", &ClassMod::maps);
}

void ClassRank::Reflect(eng::TypeBuilder<ClassRank>& t) {
  t.Field("image", &ClassRank::image);
  t.Field("sprite", &ClassRank::sprite);
  t.Field("color", &ClassRank::color);
  t.Field("name", &ClassRank::name);
  t.Field("next_rank_score", &ClassRank::next_rank_score);
  t.Field("ads_procent", &ClassRank::ads_procent);
}
