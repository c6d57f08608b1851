// Reflection of the game manager's types that later work grows.
#include "engine/core/reflect.h"
#include "game/class_player_info.h"
#include "game/sc_controll_point.h"
#include "game/sc_info.h"
#include "game/sc_net_work.h"
#include "game/sc_player_network.h"

void ClassPlayerInfo::Reflect(eng::TypeBuilder<ClassPlayerInfo>& t) {
  t.Field("team", &ClassPlayerInfo::team);
}

void sc_player_network::Reflect(eng::TypeBuilder<sc_player_network>& t) {
  t.Field("team", &sc_player_network::team);
}

void sc_controll_point::Reflect(eng::TypeBuilder<sc_controll_point>& t) {
  t.Field("current_team", &sc_controll_point::current_team);
}

void sc_net_work::Reflect(eng::TypeBuilder<sc_net_work>& t) {
  t.Field("scene_ads", &sc_net_work::scene_ads);
  t.Field("script_windows", &sc_net_work::script_windows);
  t.Field("script_info", &sc_net_work::script_info);
  t.Field("my_player_info", &sc_net_work::my_player_info);
  t.Field("rank", &sc_net_work::rank);
}
