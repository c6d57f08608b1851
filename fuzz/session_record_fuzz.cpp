// Fuzz target: the game manager's session record (game step, round clock, team scores) as the
// master client streams it; every value read stays within its range.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/net/serialize_stream.h"
#include "game/sc_net_work.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sc_net_work* game = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    auto* runtime = new eng::Runtime(eng::RuntimeOptions{});
    auto* net = runtime->active_scene().CreateObject("Network")->AddComponent<sc_net_work>();
    net->game.team.resize(2);
    net->game.team_set.resize(2);
    return net;
  }();
  eng::SerializeStream stream(data, size);
  game->OnSerializeView(stream, eng::MessageInfo{});
  if (!std::isfinite(game->timer) || game->timer < 0) __builtin_trap();
  (void)sc_net_work::DrawTime(game->timer);
  if (game->team_count < 0 || game->team_count > static_cast<int>(game->game.team.size()))
    __builtin_trap();
  for (const ClassTeam& team : game->game.team) {
    if (team.score < 0 || team.team_set < 0 || team.team_set >= 2) __builtin_trap();
  }
  return 0;
}
