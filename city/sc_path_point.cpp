/*
 * Enters a path point, as it wakes, into the world assets' list for its type; a type other than
 * man or fish joins neither.
 */
#include "city/sc_path_point.h"

#include "game_base/world_assets.h"

void sc_path_point::Awake() {
  WorldAssets* game = script_game.Get();
  // The reference isn't looked up here, so a point without it joins no list.
  if (!game) return;
  if (type == EnumPathPoint::man) {
    game->path.emplace_back(this);
  } else if (type == EnumPathPoint::fish) {
    game->fish_path.emplace_back(this);
  }
}

void sc_path_point::Reflect(eng::TypeBuilder<sc_path_point>& t) {
  t.Field("radius", &sc_path_point::radius);
  t.Field("priority", &sc_path_point::priority);
  t.Field("near_point", &sc_path_point::near_point);
  t.Field("type", &sc_path_point::type);
  t.Field("script_game", &sc_path_point::script_game);
}
