#include "city/sc_vehicle_bot.h"

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game_base/world_assets.h"

void sc_vehicle_bot::Dellete() {
  if (eng::NavMeshAgent* agent = GetComponent<eng::NavMeshAgent>()) runtime().Destroy(agent);
  runtime().Destroy(this);
}

void sc_vehicle_bot::GoToTarget(bool _go, eng::Vector3 _position, float _throttle, int _max_speed,
                                sc_man* _man, bool _navmesh, bool _racer) {
  target_man = _man;
  has_target = true;
  go = _go;
  target_position = _position;
  throttle = _throttle;
  max_speed = _max_speed;
  navmesh = _navmesh;
  racer = _racer;
}

void sc_vehicle_bot::Reflect(eng::TypeBuilder<sc_vehicle_bot>& t) {
  t.Field("script_game", &sc_vehicle_bot::script_game);
  t.Field("racer", &sc_vehicle_bot::racer);
  t.Field("max_speed", &sc_vehicle_bot::max_speed);
  t.Field("throttle", &sc_vehicle_bot::throttle);
  t.Method("Dellete", &sc_vehicle_bot::Dellete);
}
