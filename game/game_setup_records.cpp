/*
 * Binds members of the set-up records to the names that scene data uses for them. The records
 * nest: a ClassGame lists team bases, and a team base lists its vehicle places, each described by
 * its own Reflect. A member left out here keeps its in-class default until running code fills it.
 */
#include "game/game_setup_records.h"

#include "engine/core/reflect.h"

// vehicle and script_collider are not registered, so they start out empty.
void ClassCPVehicle::Reflect(eng::TypeBuilder<ClassCPVehicle>& t) {
  t.Field("type", &ClassCPVehicle::type);
  t.Field("timer", &ClassCPVehicle::timer);
  t.Field("spawn_point", &ClassCPVehicle::spawn_point);
}

void ClassTeamSet::Reflect(eng::TypeBuilder<ClassTeamSet>& t) {
  t.Field("spawn_area", &ClassTeamSet::spawn_area);
  t.Field("vehicles", &ClassTeamSet::vehicles);
  t.Field("flag", &ClassTeamSet::flag);
  t.Field("bomb_point", &ClassTeamSet::bomb_point);
}

void ClassTeam::Reflect(eng::TypeBuilder<ClassTeam>& t) {
  t.Field("country", &ClassTeam::country);
  t.Field("score", &ClassTeam::score);
  t.Field("team_set", &ClassTeam::team_set);
}

void ClassTrainingSet::Reflect(eng::TypeBuilder<ClassTrainingSet>& t) {
  t.Field("target_icon", &ClassTrainingSet::target_icon);
  t.Field("point", &ClassTrainingSet::point);
  t.Field("target", &ClassTrainingSet::target);
}

// team and spector_player are left out, as they hold the state of a running game.
void ClassGame::Reflect(eng::TypeBuilder<ClassGame>& t) {
  t.Field("game_mod", &ClassGame::game_mod);
  t.Field("team_info", &ClassGame::team_info);
  t.Field("team_set", &ClassGame::team_set);
  t.Field("level_object", &ClassGame::level_object);
  t.Field("patch_point", &ClassGame::patch_point);
  t.Field("drop_point", &ClassGame::drop_point);
  t.Field("bomb_point", &ClassGame::bomb_point);
  t.Field("drop_objects", &ClassGame::drop_objects);
  t.Field("training", &ClassGame::training);
  t.Field("bomb", &ClassGame::bomb);
  t.Field("helicopter", &ClassGame::helicopter);
  t.Field("controll_points", &ClassGame::controll_points);
}
