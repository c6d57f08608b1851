/*
 * Ties the members of the rule records to string names through a type builder. The functions are
 * static and handle member pointers, so no record is read or written here and starting values come
 * from the header's initialisers. The records nest: a mode holds its teams, and each team brings
 * the field list of its own Reflect.
 */
#include "game_base/game_rules_records.h"

#include "engine/core/reflect.h"

void ClassGameTeam::Reflect(eng::TypeBuilder<ClassGameTeam>& t) {
  t.Field("team_name", &ClassGameTeam::team_name);
  t.Field("weapon", &ClassGameTeam::weapon);
  t.Field("buy_point", &ClassGameTeam::buy_point);
  t.Field("win_sound", &ClassGameTeam::win_sound);
  t.Field("score_sound", &ClassGameTeam::score_sound);
  t.Field("other_sound", &ClassGameTeam::other_sound);
  t.Field("spawn_area", &ClassGameTeam::spawn_area);
}

void ClassGameMod::Reflect(eng::TypeBuilder<ClassGameMod>& t) {
  t.Field("name", &ClassGameMod::name);
  t.Field("start_money", &ClassGameMod::start_money);
  t.Field("round_money", &ClassGameMod::round_money);
  t.Field("add_money", &ClassGameMod::add_money);
  t.Field("add_money_for_kill", &ClassGameMod::add_money_for_kill);
  t.Field("max_score", &ClassGameMod::max_score);
  t.Field("max_weapon_level", &ClassGameMod::max_weapon_level);
  t.Field("reset_params_level", &ClassGameMod::reset_params_level);
  t.Field("move_locked", &ClassGameMod::move_locked);
  t.Field("money_operation", &ClassGameMod::money_operation);
  t.Field("vehicles", &ClassGameMod::vehicles);
  t.Field("end_round_music", &ClassGameMod::end_round_music);
  // Elements are whole ClassGameTeam records, so a field added to a team has to be bound in that
  // class's function, not here.
  t.Field("team", &ClassGameMod::team);
  t.Field("go_sound", &ClassGameMod::go_sound);
  t.Field("activate_objects", &ClassGameMod::activate_objects);
  // SniperDuel draws slot 2 from this list with equal chance per entry, so an id listed twice
  // comes up twice as often.
  t.Field("random_weapon", &ClassGameMod::random_weapon);
}

void ClassTeamInfo::Reflect(eng::TypeBuilder<ClassTeamInfo>& t) {
  t.Field("color", &ClassTeamInfo::color);
}

void ClassCountry::Reflect(eng::TypeBuilder<ClassCountry>& t) {
  t.Field("country_name", &ClassCountry::country_name);
  t.Field("flag", &ClassCountry::flag);
  t.Field("flag_sprite", &ClassCountry::flag_sprite);
  t.Field("color", &ClassCountry::color);
  t.Field("man", &ClassCountry::man);
  t.Field("vehicle", &ClassCountry::vehicle);
  // A list of lists: the loadout code takes the first id of list 0 and a random id of list 2.
  t.Field("weapon", &ClassCountry::weapon);
  // Order matters in both ladders, because an entry's position is the rung: reordering them
  // changes which weapon a given rung hands out.
  t.Field("weapon_wt", &ClassCountry::weapon_wt);
  t.Field("weapon_st", &ClassCountry::weapon_st);
  t.Field("armor", &ClassCountry::armor);
  t.Field("helmet", &ClassCountry::helmet);
  t.Field("inventory", &ClassCountry::inventory);
  t.Field("backpack", &ClassCountry::backpack);
}

void ClassLog::Reflect(eng::TypeBuilder<ClassLog>& t) {
  t.Field("text", &ClassLog::text);
  t.Field("type", &ClassLog::type);
}
