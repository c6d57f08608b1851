/*
 * Keeps a dropped weapon alike on all peers and listed in the registry while it lies in the world.
 * The owner writes pose, weapon id and condition in OnSerializeView; a receiving copy checks the
 * record, stores it, and Update then moves the copy towards the stored pose and builds the model
 * once an id is known. Decals travel apart from that stream, as one remote call each. Removal
 * online is a request to the owner, who alone destroys the networked object. Most methods branch
 * on Online(), which needs network_view to be fetched first.
 */
#include "weapons/sc_weapon_network.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/net/serialize_stream.h"
#include "game_base/world_assets.h"

namespace {

// Bound for each axis of a received position; a pose outside it is dropped whole.
constexpr float kMaxCoordinate = 1e5f;
// Decal values a peer may send: the editor keeps them well inside these.
constexpr float kMaxDecalValue = 1e4f;

bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Plausible(const eng::Vector3& v) {
  return Finite(v) && std::abs(v.x) < kMaxCoordinate && std::abs(v.y) < kMaxCoordinate &&
         std::abs(v.z) < kMaxCoordinate;
}

bool DecalValue(float v) {
  return std::isfinite(v) && std::abs(v) < kMaxDecalValue;
}

}  // namespace

// Looks the registry up on first use and keeps it, so methods that run before Start can call this
// as well.
WorldAssets* sc_weapon_network::Game() {
  if (!script_game) script_game = WorldAssets::Of(*this);
  return script_game.Get();
}

// False until network_view is set, even inside a room, so code that may run before Start must
// fetch the view first.
bool sc_weapon_network::Online() const {
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  return network_view && manager && manager->in_room();
}

void sc_weapon_network::Start() {
  network_view = GetComponent<eng::network_view>();
  if (WorldAssets* game = Game()) {
    auto& list = game->weapon_drop;
    // The search keeps the pickup from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
  }
}

void sc_weapon_network::OnDestroy() {
  Unlist();
}

void sc_weapon_network::Unlist() {
  if (WorldAssets* game = script_game.Get()) {
    // Clears out dead references along with this pickup. It reads script_game directly, so no
    // registry lookup is started during destruction; after DelleteRpc the second call from
    // OnDestroy finds nothing left to erase.
    std::erase_if(game->weapon_drop, [this](const auto& w) { return !w || w.Get() == this; });
  }
}

void sc_weapon_network::Update() {
  // The owner must not follow: its transform is the source of the streamed pose.
  if (Online() && !network_view->is_mine()) Follow(runtime().time().delta_time());
  // Tried again each frame until a model exists, which is why ShowModel logs a bad id just once.
  if (!weapon_ob && weapon > 0) ShowModel();
}

// Copies follow once the owner's pose has arrived: a jump when far, a glide when near.
void sc_weapon_network::Follow(float dt) {
  // A zero position stands for "no record received yet"; without this test a new copy would be
  // pulled to the world origin.
  if (network_pos == eng::Vector3::Zero()) return;
  eng::Transform& t = transform();
  const eng::Vector3 to = network_pos - t.position();
  const float distance = to.Magnitude();
  const float step = kGlideSpeed * dt;
  // With dt 0.02 the step is 2 units: at distance 12 the copy jumps, at 5 it moves 2/5 of the way,
  // at 1.5 it lands exactly. The second test also keeps a distance of zero out of the division
  // below.
  if (distance > kJumpDistance || distance <= step) {
    t.set_position(network_pos);
  } else {
    t.set_position(t.position() + to * (step / distance));
  }
  // Turns by a share of the remaining angle, 0.6 of it at dt 0.02; the cap at 1 prevents
  // overshooting on long frames.
  t.set_rotation(eng::Quaternion::Slerp(t.rotation(), eng::Quaternion::Euler(network_rot),
                                        std::min(1.0f, dt * kTurnRate)));
}

void sc_weapon_network::ShowModel() {
  WorldAssets* game = Game();
  if (!game) return;
  // The lower bound is already covered, since Update calls this for ids above 0.
  if (weapon >= static_cast<int>(game->weapon.size())) {
    if (!logged_bad_weapon_) {
      eng::Log::Warn("sc_weapon_network: weapon ", weapon, " is not in the catalogue");
      logged_bad_weapon_ = true;
    }
    return;
  }
  const eng::TemplateRef& prefab = game->weapon[static_cast<size_t>(weapon)].prefab;
  if (!prefab) return;
  eng::Object* model = runtime().Instantiate(*prefab.get, transform().position(),
                                             transform().rotation(), &transform());
  if (!model) return;
  // As a child of the pickup, the model follows its pose without further code once the local
  // offset is cleared.
  model->transform().set_local_position(eng::Vector3::Zero());
  model->transform().set_local_rotation(eng::Quaternion::Identity());
  weapon_ob = &model->transform();
}

void sc_weapon_network::OnSerializeView(eng::SerializeStream& stream,
                                        const eng::MessageInfo& info) {
  // The order and the types written here must match the reads below; change both together.
  if (stream.is_writing()) {
    stream.SendNext(transform().position());
    stream.SendNext(transform().euler_angles());
    stream.SendNext(static_cast<int32_t>(weapon));
    stream.SendNext(static_cast<int32_t>(condition));
    return;
  }
  eng::Vector3 position;
  eng::Vector3 euler;
  int32_t id = 0;
  int32_t state = 0;
  // Reads into locals, so a record that breaks off halfway changes nothing on this copy.
  if (!stream.ReceiveNext(&position) || !stream.ReceiveNext(&euler) || !stream.ReceiveNext(&id) ||
      !stream.ReceiveNext(&state)) {
    eng::Log::Warn("sc_weapon_network: record is malformed: ", stream.error());
    return;
  }
  if (!Plausible(position) || !Finite(euler)) {
    eng::Log::Warn("sc_weapon_network: impossible pose ignored");
    return;
  }
  network_pos = position;
  network_rot = euler;
  condition = state;
  // A bad id does not discard the record: the pose and condition above stay applied and the weapon
  // keeps its last accepted id. Id 0 is accepted. The log flag is shared with ShowModel, so the
  // two give one warning between them.
  const WorldAssets* game = Game();
  if (game && id >= 0 && id < static_cast<int>(game->weapon.size())) {
    weapon = id;
  } else if (!logged_bad_weapon_) {
    eng::Log::Warn("sc_weapon_network: received weapon ", id, " is not in the catalogue");
    logged_bad_weapon_ = true;
  }
}

void sc_weapon_network::SetWeaponSkin(const WeaponSkinList& list) {
  // A null list keeps the decals already held; otherwise the list is shared with the giver, not
  // copied.
  if (list) weapon_skin = list;
  // The creator calls this before the pickup's first frame.
  if (!network_view) network_view = GetComponent<eng::network_view>();
  if (!Online()) return;
  const size_t sent = std::min(kSentDecals, weapon_skin->size());
  for (size_t i = 0; i < sent; ++i) {
    const ClassWeaponSkin& decal = (*weapon_skin)[i];
    // Sends rotation about z and position in x and y, the parts that SetWeaponSkinRpc puts back
    // together with zeros for the rest.
    network_view->RPC("SetWeaponSkinRpc", eng::RpcTarget::kOthers, decal.index, decal.scale,
                      decal.rotation.z, decal.position.x, decal.position.y);
  }
}

void sc_weapon_network::SetWeaponSkinRpc(int id, float scale, float rotation, float x,
                                         float y) {
  // Checked before anything is stored, so one bad value rejects the whole decal.
  if (id < 0 || !DecalValue(scale) || !DecalValue(rotation) || !DecalValue(x) ||
      !DecalValue(y)) {
    eng::Log::Warn("sc_weapon_network: decal ", id, " with impossible values ignored");
    return;
  }
  // Caps the list however many calls arrive: with three decals held, a fourth is ignored.
  if (weapon_skin->size() >= kSentDecals) {
    eng::Log::Warn("sc_weapon_network: more than ", kSentDecals, " decals sent; ignored");
    return;
  }
  Game();
  ClassWeaponSkin decal;
  decal.index = id;
  decal.scale = scale;
  decal.rotation = {0, 0, rotation};
  decal.position = {x, y, 0};
  weapon_skin->push_back(decal);
}

void sc_weapon_network::Dellete() {
  if (!Online()) {
    DelleteRpc();
    return;
  }
  // The owner takes this path too, so online removal has a single place, DelleteRpc.
  network_view->RPC("DelleteRpc", eng::RpcTarget::kOwner);
}

void sc_weapon_network::DelleteRpc() {
  if (!Online()) {
    Unlist();
    runtime().Destroy(&object());
    return;
  }
  if (!network_view->is_mine()) return;
  // Unlisted at once rather than when OnDestroy runs, so the registry stops offering a pickup that
  // is on its way out.
  Unlist();
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // Falls back to a local destroy when the network manager does not take the object. The manager
  // is not null here, as Online() has just tested it.
  if (!manager->Destroy(object())) runtime().Destroy(&object());
}

void sc_weapon_network::Reflect(eng::TypeBuilder<sc_weapon_network>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  // Decals are accepted from the pickup's owner, while anyone may ask for removal because the
  // taker is often another peer. The names must match those used in RPC() and registered below.
  eng::net::AllowRemoteCalls<sc_weapon_network>({
      {"SetWeaponSkinRpc", S::kOwner},
      {"DelleteRpc", S::kAnyone},
  });
  t.Field("script_game", &sc_weapon_network::script_game);
  t.Field("weapon_ob", &sc_weapon_network::weapon_ob);
  t.Field("weapon", &sc_weapon_network::weapon);
  t.Field("condition", &sc_weapon_network::condition);
  t.Method("Dellete", &sc_weapon_network::Dellete);
  t.Method("DelleteRpc", &sc_weapon_network::DelleteRpc);
  t.Method("SetWeaponSkinRpc", &sc_weapon_network::SetWeaponSkinRpc);
}
