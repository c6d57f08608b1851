/*
 * Runs a vehicle's frame-by-frame upkeep and decides who may sit in it. Each Update copies the
 * body's velocity, lets the owning peer work out speed, health percentage, engine state and
 * floating, then passes the results to the health bar, siren and back light. The engine moves
 * through stop, start, work and finish: EngineStart and EngineStop open a phase, and
 * UpdateEngineSound closes it. Seat claims and exits arrive as remote calls that take effect on
 * the vehicle's owner alone, checked against the peer that sent them. Reflect registers the fields
 * and methods by name, which Invoke and RPC rely on.
 */
#include "vehicles/sc_vehicle.h"

#include <string>

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game_base/character.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_vehicle_turret.h"
#include "vehicles/vehicle_traffic.h"
#include "engine/net/remote_calls.h"

// Keeps a game reference that is already set and looks one up otherwise, so Start and
// IsMultiplayer can use it.
void sc_vehicle::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
}

// Caches the components the other methods test for null, notes the starting pose, adds the vehicle
// to the game's list and starts the repeating seat clean-up.
void sc_vehicle::Start() {
  network_view = GetComponent<eng::network_view>();
  rigid_body = GetComponent<eng::Rigidbody>();
  if (network_view) view_id = network_view->view_id();
  start_position = transform().position();
  start_rotation = transform().euler_angles();
  if (script_game) script_game->vehicle.emplace_back(this);
  Invoke("Timer5", kTimer5Seconds);
}

// The game's own flag decides when there is a game reference. Without one, a view whose owner
// actor is not 0 counts as multiplayer, and a vehicle with no view counts as offline.
bool sc_vehicle::IsMultiplayer() const {
  if (script_game) return script_game->multiplayer;
  return network_view && network_view->owner_actor() != 0;
}

// Offline, the local peer owns every vehicle. In multiplayer a vehicle without a view has no owner
// here, so the owner-only steps are skipped.
bool sc_vehicle::IsOwner() const {
  if (!IsMultiplayer()) return true;
  return network_view && network_view->is_mine();
}

// The order matters: velocity is refreshed before UpdateOwner, which derives net_speed and the
// swimming push from it. The death check runs on every peer, not just the owner, and `death` keeps
// DeathEffect from being started again for a wreck.
void sc_vehicle::Update() {
  const float dt = runtime().time().delta_time();
  if (rigid_body) velocity = rigid_body->velocity();
  if (IsOwner()) UpdateOwner(dt);
  if (health <= 0 && !death) DeathEffect();
  if (script_sirena && health <= 0) script_sirena->play = false;
  if (script_health) {
    script_health->health = health;
    script_health->health_max = health_max;
  }
  UpdateBackLight();
}

// Steps for the simulating peer only; other peers leave these values alone here.
void sc_vehicle::UpdateOwner(float dt) {
  // In the vehicle's own axes z points forward, so rolling backwards at 3 m/s gives -3.
  net_speed = transform().InverseTransformDirection(velocity).z;
  // Zero health is handled apart because it would be a divisor below.
  if (health_max <= 0 || health == 0) {
    health_procent = 0;
  } else {
    // With health 250 of 1000 this is 100 / (1000 / 250) = 25. The division is done in float,
    // since integers would drop the fraction: 1000 / 300 would become 3 and give 33 instead of 30.
    const float procent = 100.0f / (static_cast<float>(health_max) / static_cast<float>(health));
    // Converting a float outside the range of int is undefined, so the value is limited first;
    // negative health still gives a negative percentage.
    health_procent = static_cast<int>(eng::Mathf::Clamp(procent, -1e9f, 1e9f));
  }
  UpdateEngineSound();
  UpdateSwim(dt);
  UpdateFall(dt);
}

// The stop colour shows while reversing as well as while braking.
void sc_vehicle::UpdateBackLight() const {
  if (!back_light) return;
  back_light->material().color = (throttle < 0 || brake) ? light_color_stop : light_color;
}

// ---- engine sound ----

void sc_vehicle::EngineStart() {
  // A start is accepted from rest or while the engine is still running down; in start or work the
  // call does nothing, so repeated calls don't restart the sound.
  if (engine != EnumEngine::stop && engine != EnumEngine::finish) return;
  // The state changes before the source is looked up, so a vehicle without sound still enters the
  // start phase.
  engine = EnumEngine::start;
  eng::AudioSource* source = audio_source.Get();
  if (!source) return;
  // A helicopter uses the looping engine clip from the outset at pitch 0, and UpdateEngineSound
  // takes a pitch above 0.9 as the end of its start. Other kinds play a start clip once, and its
  // end marks the change.
  if (type == EnumVehicleType::helicopter) {
    source->clip = sount_engine;
    source->pitch = 0;
    source->loop = true;
  } else {
    source->clip = sount_engine_start;
    source->pitch = 1;
    source->loop = false;
  }
  source->volume = 1;
  if (source->enabled()) source->Play();
}

void sc_vehicle::EngineStop() {
  // Only a working engine can be stopped; a call during the start phase is ignored.
  if (engine != EnumEngine::work) return;
  engine = EnumEngine::finish;
  eng::AudioSource* source = audio_source.Get();
  if (!source) return;
  // A helicopter keeps its current clip, pitch and loop setting, while the other kinds switch to a
  // stop clip played once.
  if (type != EnumVehicleType::helicopter) {
    source->clip = sount_engine_stop;
    source->pitch = 1;
    source->volume = 1;
    source->loop = false;
  }
  source->Play();
}

// A vehicle without an engine source (or without the clip) still changes state, so that a
// silent car can drive.
void sc_vehicle::UpdateEngineSound() {
  // Closes the start and finish phases by watching the source. For cars and motorbikes a missing
  // source or clip ends the phase at once, as there is no sound to wait for.
  eng::AudioSource* source = audio_source.Get();
  if (engine == EnumEngine::start) {
    if (type == EnumVehicleType::helicopter) {
      if (source && source->pitch > 0.9f) engine = EnumEngine::work;
    } else if (!source || !sount_engine_start) {
      engine = EnumEngine::work;
    } else if (source->clip == sount_engine_start && !source->is_playing()) {
      source->clip = sount_engine;
      source->loop = true;
      engine = EnumEngine::work;
    }
  } else if (engine == EnumEngine::finish && type != EnumVehicleType::helicopter) {
    if (!source || !sount_engine_stop) {
      engine = EnumEngine::stop;
    } else if (source->clip == sount_engine_stop && !source->is_playing()) {
      source->Stop();
      engine = EnumEngine::stop;
    }
  }
}

// ---- driving helpers ----

void sc_vehicle::Brake(float strength) {
  // The strength is only stored for others to read. Throttle is cleared so that the vehicle isn't
  // driven and braked at once.
  brake_index = strength;
  brake = true;
  throttle = 0;
}

// Marks the vehicle as afloat for a moment. It has to be called again within kSwimTimeout for
// floating to last, as each call restarts the timer.
void sc_vehicle::Swim() {
  swim = true;
  swim_timer = 0;
}

void sc_vehicle::UpdateSwim(float dt) {
  if (!swim) return;
  // With frames of 0.03 s and no new Swim call, the timer reads 0.03, 0.06, 0.09 and 0.12, so the
  // fourth frame clears the flag. That frame still finishes the steps below.
  swim_timer += dt;
  if (swim_timer > kSwimTimeout) {
    swim_timer = 0;
    swim = false;
  }
  float turn = 0;
  if (water_force) {
    if (rigid_body) {
      // Accelerates by the gap between wanted and present velocity. At throttle 1 the target is 10
      // m/s forward, so at 4 m/s the push is 6 m/s² and it fades to nothing at 10. The sideways
      // part damps drift.
      eng::Vector3 push = transform().forward() * (throttle * 10) - velocity;
      // Vertical motion is left to the other forces on the body.
      push.y = 0;
      rigid_body->AddForce(push, eng::ForceMode::kAcceleration);
    }
    // Steering is mirrored in reverse, as with a car backing up.
    turn = throttle < 0 ? -steer : steer;
  }
  // The target is upright and up to 10 degrees ahead of the present yaw. Blending by 2 * dt covers
  // 4% of the way in a 0.02 s frame, which rights the vehicle gently and turns a level one by
  // about 20 degrees per second at full steer.
  const float yaw = transform().euler_angles().y + turn * 10;
  const eng::Quaternion level = eng::Quaternion::Euler(0, yaw, 0);
  const eng::Quaternion rotation = eng::Quaternion::Slerp(transform().rotation(), level, 2 * dt);
  // A physics body is turned through the body itself, so the simulation and the transform agree.
  if (rigid_body) {
    rigid_body->set_rotation(rotation);
  } else {
    transform().set_rotation(rotation);
  }
}

// Empties the seats by id and lets go of throttle and steering; the `man` links, the brake and the
// engine state stay as they are.
void sc_vehicle::Reset() {
  for (ClassVehiclePlace& seat : place) seat.man_id = 0;
  throttle = 0;
  steer = 0;
}

// ---- seats and ownership ----

bool sc_vehicle::ValidPlace(int place_index) const {
  if (place_index >= 0 && place_index < static_cast<int>(place.size())) return true;
  eng::Log::Warn("sc_vehicle: seat ", place_index, " out of range on ", object().name());
  return false;
}

// On the owner, frees seats whose character no longer exists, for example after its player left
// without an exit call.
void sc_vehicle::Timer5() {
  if (IsMultiplayer() && IsOwner()) {
    for (ClassVehiclePlace& seat : place) {
      if (seat.man_id != 0 && !seat.man) seat.man_id = 0;
    }
  }
  // Re-armed on every peer, not just the owner, because ownership can move to another peer later
  // and the clean-up must already be running there.
  Invoke("Timer5", kTimer5Seconds);
}

// Asks for a seat. The call goes to all peers, and SetViewIDRpc drops it on those that don't own
// the vehicle. Offline it does nothing.
void sc_vehicle::SetViewID(int man_id, int place_index) {
  if (!IsMultiplayer()) return;
  eng::RPC(*this, "SetViewIDRpc", eng::RpcTarget::kAll, man_id, place_index);
}

Character* sc_vehicle::FindMan(int man_id) const {
  // Id 0 marks an empty seat, so it never names a character.
  if (man_id <= 0) return nullptr;
  if (eng::NetworkManager* manager = eng::NetworkManager::Of(*this)) {
    if (eng::network_view* view = manager->FindView(man_id)) {
      return view->GetComponent<Character>();
    }
  }
  return nullptr;
}

// Only the character's own peer speaks for it.
bool sc_vehicle::SenderOwnsMan(int man_id, int sender_actor) const {
  const Character* man = FindMan(man_id);
  const eng::network_view* view = man ? man->GetComponent<eng::network_view>() : nullptr;
  // An unknown character fails the check. Requiring a positive sender keeps a sender of 0 from
  // matching a view whose owner is 0.
  return view && sender_actor > 0 && view->owner_actor() == sender_actor;
}

// Tests run from the seat index to the holder; the range test must come first because `place` is
// indexed further down.
std::string sc_vehicle::RefuseSeatClaim(int man_id, int place_index, int sender_actor) const {
  if (place_index < 0 || place_index >= static_cast<int>(place.size())) {
    return "seat " + std::to_string(place_index) + " is not a seat of " + object().name();
  }
  if (!SenderOwnsMan(man_id, sender_actor)) {
    return "actor " + std::to_string(sender_actor) + " does not own man " + std::to_string(man_id);
  }
  if (death) return object().name() + " is a wreck";
  const ClassVehiclePlace& seat = place[static_cast<size_t>(place_index)];
  // A repeated claim by the character already holding the seat is granted, so a resent call does
  // no harm.
  if (seat.man_id == 0 || seat.man_id == man_id) return {};
  // A seat held by a dead or departed character may be taken over; a living one may not.
  const Character* holder = seat.man ? seat.man.Get() : FindMan(seat.man_id);
  // If seat 1 holds man 12, a claim by man 15 is refused while 12 is found and alive. It is
  // granted once 12 is dead or can't be found.
  if (holder && !holder->death) {
    return "seat " + std::to_string(place_index) + " is taken by man " +
           std::to_string(seat.man_id);
  }
  return {};
}

void sc_vehicle::SetViewIDRpc(int man_id, int place_index) {
  if (!IsOwner()) return;
  // The sender comes from the network layer rather than from the arguments, so a peer can't claim
  // a seat in another's name.
  const int sender = eng::network_view::CurrentCallInfo().sender_actor;
  if (const std::string why = RefuseSeatClaim(man_id, place_index, sender); !why.empty()) {
    eng::Log::Warn("sc_vehicle: refused seat claim: ", why);
    return;
  }
  ClassVehiclePlace& seat = place[static_cast<size_t>(place_index)];
  // Whoever takes seat 0 becomes the vehicle's owner, and so the peer that simulates it. Other
  // seats leave ownership alone.
  if (place_index == 0 && network_view && network_view->owner_actor() != sender) {
    network_view->TransferOwnership(sender);
  }
  seat.man_id = man_id;
  // The claimant's copy is linked here so that the seat clean-up keeps the claim while the
  // character stays in the game.
  Character* man = FindMan(man_id);
  // Timer5 clears a seat that has an id but no live `man`, so without this link the claim could be
  // lost at the next clean-up. A character already attached to this vehicle is left as it is.
  if (man && man->script_vehicle.Get() != this) seat.man = man;
}

// Frees a seat on the owner. Offline the id is simply cleared; in multiplayer only the peer that
// owns the seated character may do it, and a call for an empty seat is ignored.
void sc_vehicle::OutVehicleRpc(int place_index) {
  if (!IsOwner() || !ValidPlace(place_index)) return;
  ClassVehiclePlace& seat = place[static_cast<size_t>(place_index)];
  if (IsMultiplayer()) {
    const int sender = eng::network_view::CurrentCallInfo().sender_actor;
    if (seat.man_id == 0) return;
    if (!SenderOwnsMan(seat.man_id, sender)) {
      eng::Log::Warn("sc_vehicle: actor ", sender, " cannot free seat ", place_index, " of ",
                     object().name());
      return;
    }
    Character* man = seat.man.Get();
    // Undoes the link made by SetViewIDRpc, but only when the character no longer refers to this
    // vehicle.
    if (man && man->script_vehicle.Get() != this) seat.man = nullptr;
  }
  seat.man_id = 0;
}

void sc_vehicle::AddForceRpc(const eng::Vector3& force, const eng::Vector3& point) {
  if (IsMultiplayer() && (!network_view || !network_view->owner())) return;
  eng::Log::Info("sc_vehicle: AddForceRpc ", force.x, " ", force.y, " ", force.z);
  if (auto* control = GetComponent<VehicleControl>()) {
    // Slip grows with the force and is capped: a length of 4 gives 8, and 15 or more gives 30.
    control->slip2 = eng::Mathf::Min(2 * force.Magnitude(), 30.0f);
  }
  // Callers pass small numbers: a length of 4 becomes a force of 40000. Applied at a point away
  // from the centre of mass, it also spins the vehicle.
  if (rigid_body) rigid_body->AddForceAtPosition(force * 10000, point);
}

// Ties each name to a member. network_view and rigid_body are not registered, since Start finds
// them; save_car and the ground pose are left out too.
void sc_vehicle::Reflect(eng::TypeBuilder<sc_vehicle>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  // The seat calls are open to anyone because a claimant or a leaving passenger usually doesn't
  // own the vehicle; those methods check the sender themselves.
  eng::net::AllowRemoteCalls<sc_vehicle>({
      {"DamageRpc", S::kAnyone},
      {"CrushRpc", S::kAnyone},
      {"DeathRpc", S::kOwnerOrMaster},
      {"DestroyVehicleRpc", S::kOwnerOrMaster},
      {"DestroyTrafficVehicleRpc", S::kOwnerOrMaster},
      {"ReSpawnRpc", S::kOwnerOrMaster},
      {"ReturnToRpc", S::kOwnerOrMaster},
      {"SetColorRpc", S::kAnyone},
      {"TakeObjectRpc", S::kAnyone},
      {"DropObjectRpc", S::kAnyone},
      {"OutVehicleRpc", S::kAnyone},
      {"SetViewIDRpc", S::kAnyone},
  });
  t.Field("view_id", &sc_vehicle::view_id);
  t.Field("script_game", &sc_vehicle::script_game);
  t.Field("target_sphere", &sc_vehicle::target_sphere);
  t.Field("script_turret", &sc_vehicle::script_turret);
  t.Field("script_sirena", &sc_vehicle::script_sirena);
  t.Field("script_health", &sc_vehicle::script_health);
  t.Field("script_traffic", &sc_vehicle::script_traffic);
  t.Field("script_vehicle_damage", &sc_vehicle::script_vehicle_damage);
  t.Field("place", &sc_vehicle::place);
  t.Field("baggage_place", &sc_vehicle::baggage_place);
  t.Field("camera_point", &sc_vehicle::camera_point);
  t.Field("detail_color", &sc_vehicle::detail_color);
  t.Field("glass", &sc_vehicle::glass);
  t.Field("color_texture", &sc_vehicle::color_texture);
  t.Field("death_ob", &sc_vehicle::death_ob);
  t.Field("wheels", &sc_vehicle::wheels);
  t.Field("wheels2", &sc_vehicle::wheels2);
  t.Field("sounds", &sc_vehicle::sounds);
  t.Field("bot_ray_right", &sc_vehicle::bot_ray_right);
  t.Field("bot_ray_left", &sc_vehicle::bot_ray_left);
  t.Field("baggage_point", &sc_vehicle::baggage_point);
  t.Field("crash_door_point", &sc_vehicle::crash_door_point);
  t.Field("crash_door_point_clone", &sc_vehicle::crash_door_point_clone);
  t.Field("ray_collision", &sc_vehicle::ray_collision);
  t.Field("back_light", &sc_vehicle::back_light);
  t.Field("color", &sc_vehicle::color);
  t.Field("light_color", &sc_vehicle::light_color);
  t.Field("light_color_stop", &sc_vehicle::light_color_stop);
  t.Field("audio_source", &sc_vehicle::audio_source);
  t.Field("audio_source_crush", &sc_vehicle::audio_source_crush);
  t.Field("sount_engine", &sc_vehicle::sount_engine);
  t.Field("sount_engine_start", &sc_vehicle::sount_engine_start);
  t.Field("sount_engine_stop", &sc_vehicle::sount_engine_stop);
  t.Field("image", &sc_vehicle::image);
  t.Field("death", &sc_vehicle::death);
  t.Field("respawn", &sc_vehicle::respawn);
  t.Field("set_color", &sc_vehicle::set_color);
  t.Field("water_force", &sc_vehicle::water_force);
  t.Field("out_traffic", &sc_vehicle::out_traffic);
  t.Field("traffic", &sc_vehicle::traffic);
  t.Field("dont_destroy_mission", &sc_vehicle::dont_destroy_mission);
  t.Field("locked", &sc_vehicle::locked);
  t.Field("open_for_player", &sc_vehicle::open_for_player);
  t.Field("lod", &sc_vehicle::lod);
  t.Field("ragdoll_death", &sc_vehicle::ragdoll_death);
  // Both enums have a name table beside the class, so a new value needs an entry there as well.
  t.Field("engine", &sc_vehicle::engine);
  t.Field("type", &sc_vehicle::type);
  t.Field("health", &sc_vehicle::health);
  t.Field("health_max", &sc_vehicle::health_max);
  t.Field("health_procent", &sc_vehicle::health_procent);
  t.Field("gas", &sc_vehicle::gas);
  t.Field("gas_max", &sc_vehicle::gas_max);
  t.Field("price", &sc_vehicle::price);
  t.Field("gear", &sc_vehicle::gear);
  t.Field("baggage_scale", &sc_vehicle::baggage_scale);
  t.Field("traffic_man", &sc_vehicle::traffic_man);
  t.Field("kill_list_image", &sc_vehicle::kill_list_image);
  t.Field("icon", &sc_vehicle::icon);
  t.Field("throttle", &sc_vehicle::throttle);
  t.Field("steer", &sc_vehicle::steer);
  t.Field("height", &sc_vehicle::height);
  t.Field("height_max", &sc_vehicle::height_max);
  t.Field("rpm", &sc_vehicle::rpm);
  t.Field("nitro", &sc_vehicle::nitro);
  t.Field("brake_index", &sc_vehicle::brake_index);
  t.Field("offset_pos", &sc_vehicle::offset_pos);
  t.Field("speed_limit", &sc_vehicle::speed_limit);
  t.Field("money_for_kill", &sc_vehicle::money_for_kill);
  t.Field("brake", &sc_vehicle::brake);
  t.Field("shift", &sc_vehicle::shift);
  t.Field("swim", &sc_vehicle::swim);
  t.Field("crash", &sc_vehicle::crash);
  t.Field("net_throttle", &sc_vehicle::net_throttle);
  t.Field("net_steer", &sc_vehicle::net_steer);
  t.Field("net_engine_pitch", &sc_vehicle::net_engine_pitch);
  t.Field("net_speed", &sc_vehicle::net_speed);
  t.Field("net_rotor_rotate", &sc_vehicle::net_rotor_rotate);
  t.Field("size", &sc_vehicle::size);
  t.Field("net_velocity", &sc_vehicle::net_velocity);
  t.Field("start_position", &sc_vehicle::start_position);
  t.Field("start_rotation", &sc_vehicle::start_rotation);
  t.Field("velocity", &sc_vehicle::velocity);
  t.Field("invoke_color", &sc_vehicle::invoke_color);
  t.Field("swim_timer", &sc_vehicle::swim_timer);
  t.Field("info_text", &sc_vehicle::info_text);
  t.Field("temp_motor", &sc_vehicle::temp_motor);

  // Methods are found by these strings. Renaming one that is used remotely means changing its
  // entry here, its entry in the list above and the string passed to RPC; Timer5 is also named in
  // its Invoke calls.
  t.Method("EngineStart", &sc_vehicle::EngineStart);
  t.Method("EngineStop", &sc_vehicle::EngineStop);
  t.Method("Brake", &sc_vehicle::Brake);
  t.Method("Swim", &sc_vehicle::Swim);
  t.Method("Reset", &sc_vehicle::Reset);
  t.Method("Timer5", &sc_vehicle::Timer5);
  t.Method("SetColor", &sc_vehicle::SetColor);
  t.Method("SetColorRpc", &sc_vehicle::SetColorRpc);
  t.Method("InvokeSetColor", &sc_vehicle::InvokeSetColor);
  t.Method("SaveColor", &sc_vehicle::SaveColor);
  t.Method("TakeObject", &sc_vehicle::TakeObject);
  t.Method("TakeObjectRpc", &sc_vehicle::TakeObjectRpc);
  t.Method("DropObject", &sc_vehicle::DropObject);
  t.Method("DropObjectRpc", &sc_vehicle::DropObjectRpc);
  t.Method("SetViewID", &sc_vehicle::SetViewID);
  t.Method("SetViewIDRpc", &sc_vehicle::SetViewIDRpc);
  t.Method("OutVehicleRpc", &sc_vehicle::OutVehicleRpc);
  t.Method("AddForceRpc", &sc_vehicle::AddForceRpc);
  t.Method("Damage", &sc_vehicle::Damage);
  t.Method("DamageRpc", &sc_vehicle::DamageRpc);
  t.Method("Death", &sc_vehicle::Death);
  t.Method("DeathRpc", &sc_vehicle::DeathRpc);
  t.Method("DeathEffect", &sc_vehicle::DeathEffect);
  t.Method("CrushRpc", &sc_vehicle::CrushRpc);
  t.Method("DestroyVehicle", &sc_vehicle::DestroyVehicle);
  t.Method("DestroyVehicleRpc", &sc_vehicle::DestroyVehicleRpc);
  t.Method("DestroyTrafficVehicle", &sc_vehicle::DestroyTrafficVehicle);
  t.Method("DestroyTrafficVehicleRpc", &sc_vehicle::DestroyTrafficVehicleRpc);
  t.Method("ReSpawn", &sc_vehicle::ReSpawn);
  t.Method("ReSpawnRpc", &sc_vehicle::ReSpawnRpc);
  t.Method("ReturnTo", &sc_vehicle::ReturnTo);
  t.Method("ReturnToRpc", &sc_vehicle::ReturnToRpc);
}
