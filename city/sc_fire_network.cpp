/*
 * Writes and reads a fire's record in a fixed order: position, then angles, then power. Both
 * directions must keep that order and agree on whether a fire is linked, since the power is in the
 * record only when one is. Offline, the component takes the view and itself away at the start.
 */
#include "city/sc_fire_network.h"

#include <algorithm>
#include <cmath>

#include "city/sc_fire.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "game_base/world_assets.h"

namespace {

bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void sc_fire_network::Start() {
  const WorldAssets* registry = WorldAssets::Find();
  if (registry && registry->multiplayer) return;
  if (auto* view = GetComponent<eng::network_view>()) runtime().Destroy(view);
  // The view is being destroyed, so the fire must not keep it as something to send through.
  if (sc_fire* fire = script_fire.Get()) fire->network_view = nullptr;
  runtime().Destroy(this);
}

void sc_fire_network::OnSerializeView(eng::SerializeStream& stream,
                                      const eng::MessageInfo& /*info*/) {
  if (!stream.is_writing()) return Receive(stream);
  stream.SendNext(transform().position());
  stream.SendNext(transform().euler_angles());
  if (const sc_fire* fire = script_fire.Get()) stream.SendNext(fire->fire_power);
}

void sc_fire_network::Receive(eng::SerializeStream& stream) {
  eng::Vector3 pos;
  eng::Vector3 euler;
  // Everything is read and checked before anything is applied, so a short or non-finite record
  // leaves the copy as it was.
  if (!stream.ReceiveNext(&pos) || !stream.ReceiveNext(&euler)) return;
  sc_fire* fire = script_fire.Get();
  float power = 0;
  if (fire && !stream.ReceiveNext(&power)) return;
  if (!Finite(pos) || !Finite(euler) || !std::isfinite(power)) {
    eng::Log::Warn("sc_fire_network: dropped a record of '", object().name(),
                   "': a value is not finite");
    return;
  }
  transform().set_position(pos);
  transform().set_euler_angles(euler);
  if (!fire) return;
  fire->fire_power = std::min(power, sc_fire::kMaxPower);
  // GoOut makes Burning() false, so further records at 0 don't repeat it.
  if (fire->fire_power <= 0 && fire->Burning()) fire->GoOut();
}

void sc_fire_network::Reflect(eng::TypeBuilder<sc_fire_network>& t) {
  t.Field("script_fire", &sc_fire_network::script_fire);
}
