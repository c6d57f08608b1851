// Damage, armour, death and respawn of a character.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch_list.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game_base/game_sound.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace {

// Full condition of a worn armour or helmet.
constexpr int kItemHealthMax = 100;
constexpr float kFlashMax = 300;
constexpr float kHitBoneRange = 1;
constexpr float kRagDollCheckFirst = 3;
constexpr float kRagDollCheckAgain = 1;
constexpr float kRagDollRestSpeed = 0.5f;
constexpr float kDeathPushSpeed = 2;  // m/s
// Seconds until a dead body is removed when there are no world rules to give the time.
constexpr float kDefaultRespawnSeconds = 10;
// The suffix keeps a copy's name different from its template's, so the name test in ReplaceWorn
// matches a model placed in the character beforehand and not an earlier copy.
constexpr const char* kCopySuffix = " (worn)";

// Callers compute in 64 bits and narrow here, so a health near the int limits sticks at the limit
// instead of wrapping round to the other sign.
int Saturate(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Treats vectors shorter than 1e-5 as zero, since the comparison is on the squared length.
bool IsZero(const eng::Vector3& v) {
  return v.SqrMagnitude() < 1e-10f;
}

template <class T>
bool InRange(int index, const std::vector<T>& list) {
  return index >= 0 && index < static_cast<int>(list.size());
}

// A random clip of the list, or nothing when it is empty.
const AudioClipPath* RandomClip(eng::Runtime& rt, const std::vector<AudioClipPath>& clips) {
  if (clips.empty()) return nullptr;
  // This relies on the integer Range leaving out its upper bound: with 3 clips the index must stay
  // within 0 to 2.
  return &clips[static_cast<size_t>(rt.random().Range(0, static_cast<int>(clips.size())))];
}

// The name a catalogue model carries, from its template.
std::string TemplateName(const eng::Template& tmpl) {
  // A template without a string name yields an empty name.
  const auto& object = tmpl.object();
  if (object.is_object() && object.contains("name") && object["name"].is_string()) {
    return object["name"].get<std::string>();
  }
  return {};
}

// References whose character is already gone are dropped in the same pass.
void RemoveFrom(std::vector<eng::Ref<sc_man>>& list, sc_man* man) {
  std::erase_if(list, [&](const eng::Ref<sc_man>& r) { return r.Get() == man || !r; });
}

// Moves a part of a worn model under a bone at `local` with no rotation.
void Attach(eng::Transform* part, eng::Transform* bone, const eng::Vector3& local) {
  // A missing part or bone leaves everything in place. The scale is not set here, so what
  // AttachSpineParts gave spine_2 is kept.
  if (!part || !bone) return;
  part->SetParent(bone, false);
  part->set_local_position(local);
  part->set_local_euler_angles(eng::Vector3::Zero());
}

}  // namespace

void sc_man::Damage(int _damage, const eng::Vector3& _force, const eng::Vector3& _point,
                    int _bone) {
  // The block is tested before sending. DamageRpc does not test it again and applies whatever
  // arrives.
  if (blocked) return;
  eng::RPC(*this, "DamageRpc", eng::RpcTarget::kAll, _damage, _force, _point, _bone);
}

void sc_man::DamageRpc(int _damage, eng::Vector3 _force, eng::Vector3 _point, int _bone) {
  // An empty bone list with bone 0 is a hit without a bone (no wear, push or head sound).
  const bool has_bone = InRange(_bone, bone);
  if (!has_bone && !(bone.empty() && _bone == 0)) {
    eng::Log::Warn("sc_man: ignored damage on '", object().name(), "' with hit bone ", _bone,
                   " of ", bone.size());
    return;
  }
  // A negative damage heals no further than the maximum.
  health = static_cast<int>(std::min<int64_t>(Saturate(int64_t{health} - _damage),
                                              std::max(health, health_max)));
  const eng::Transform* hit = has_bone ? bone[static_cast<size_t>(_bone)].Get() : nullptr;
  const bool head_hit = hit && hit->object().CompareTag("head");
  // A zero point means damage without a place, such as the fall check in CheckFail, and wears
  // nothing.
  if (hit && !IsZero(_point) && (armor > 0 || helmet > 0)) {
    // Worn items lose twice the damage: a hit of 30 takes a full item from 100 to 40, and a second
    // one brings it to 0 and removes it. Head hits wear the helmet, hits on the hands wear
    // nothing, and other bones wear the armour.
    const int64_t wear = int64_t{2} * _damage;
    if (head_hit) {
      health_helmet =
          static_cast<int>(std::clamp<int64_t>(health_helmet - wear, 0, kItemHealthMax));
      if (health_helmet <= 0) AddHelmet(0, false);
    } else if (!hit->object().CompareTag("hands")) {
      health_armor = static_cast<int>(std::clamp<int64_t>(health_armor - wear, 0, kItemHealthMax));
      if (health_armor <= 0) AddArmor(0, false);
    }
  }
  WorldAssets* game = script_game.Get();
  if (fps && game) {
    if (sc_player* controller = game->script_player.Get()) {
      // The force is turned into the character's own space, so the controller gets its direction
      // relative to where the character faces.
      controller->PlayerDamage(_damage, transform().InverseTransformDirection(_force));
    }
  }
  if (health <= 0) {
    // Death must come before the push: on foot it turns the bones from kinematic into free bodies
    // and clears their velocities, so an earlier push would be lost. On a body already dead it
    // returns at once and the push still applies.
    Death();
    if (hit) {
      if (eng::Rigidbody* body = hit->object().GetComponent<eng::Rigidbody>()) {
        body->AddForceAtPosition(DeathPush(_force * 3.0f), _point);
      }
    }
  }
  if (!game) return;
  eng::Runtime& rt = runtime();
  if (head_hit) {
    if (const AudioClipPath* clip = RandomClip(rt, game->sound_hit_head)) {
      game->PlaySound(*clip, transform().position(), 1);
    }
  }
  // The cry is played for about one hit in two, from the clips listed for this kind of man.
  if (rt.random().Range(0, 2) == 0 && InRange(man, game->sound_damage)) {
    if (const AudioClipPath* clip = RandomClip(rt, game->sound_damage[man].clip)) {
      game->PlaySound(*clip, transform().position(), 1);
    }
  }
}

eng::Vector3 sc_man::DeathPush(const eng::Vector3& force) const {
  // The push lasts one step; it may give the whole body at most a stagger's speed.
  float mass = 0;
  for (const auto& b : bone) {
    const eng::Transform* t = b.Get();
    if (const eng::Rigidbody* body = t ? t->object().GetComponent<eng::Rigidbody>() : nullptr) {
      mass += body->mass();
    }
  }
  // Force times one physics step is compared with the mass times the top speed. For bodies of 70
  // in total the limit is 140; a force of 10000 over 0.02 s gives 200 and is scaled by 0.7 to
  // 7000. If no bone has a body the limit is 0 and the push becomes zero.
  const float impulse = force.Magnitude() * runtime().time().fixed_delta_time();
  const float most = mass * kDeathPushSpeed;
  return impulse > most && impulse > 0 ? force * (most / impulse) : force;
}

void sc_man::Flash(int _damage) {
  eng::RPC(*this, "FlashRpc", eng::RpcTarget::kAll, _damage);
}

void sc_man::FlashRpc(int _damage) {
  // Flashes add up to at most 300, and a negative amount cannot take the effect below 0.
  flash_effect = std::clamp(flash_effect + static_cast<float>(_damage), 0.0f, kFlashMax);
}

// A result of 0 can mean either bone 0 or no bone in range. On equal distances the lower index
// wins, because the comparison is strict; empty entries are skipped but keep their numbers.
int sc_man::FindHitBone(const eng::Vector3& _point) const {
  int best = 0;
  float best_distance = kHitBoneRange;
  for (size_t i = 0; i < bone.size(); ++i) {
    const eng::Transform* b = bone[i].Get();
    if (!b) continue;
    const float d = eng::Vector3::Distance(b->position(), _point);
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void sc_man::SetHealth(int _health) {
  eng::RPC(*this, "SetHealthRpc", eng::RpcTarget::kOwner, _health);
}

void sc_man::SetHealthRpc(int _health) {
  if (!SenderOwnsOrIsMaster("SetHealthRpc")) return;
  // A negative health_max is raised to 0 first, since clamp needs an upper bound no lower than its
  // lower one.
  health = std::clamp(_health, 0, std::max(health_max, 0));
}

void sc_man::AddHealth(int _health) {
  // Health lives in 0 to its maximum, whatever the change.
  health = static_cast<int>(std::clamp<int64_t>(int64_t{health} + _health, 0,
                                                std::max(health_max, 0)));
}

bool sc_man::SenderOwnsOrIsMaster(const char* method) const {
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  const eng::network_view* view = network_view.Get();
  // Outside a room or without a view there is no remote sender to judge, so the call passes.
  if (!manager || !manager->in_room() || !view) return true;
  const int32_t sender = eng::network_view::CurrentCallInfo().sender_actor;
  // Sender 0 stands for no actor and is refused outright; otherwise it could match an owner or
  // master number that is itself 0.
  if (sender != 0 && (sender == view->owner_actor() || sender == manager->master_actor())) {
    return true;
  }
  eng::Log::Warn("sc_man: ignored ", method, " on '", object().name(), "' from actor ", sender,
                 ", who neither owns it nor is the master client");
  return false;
}

namespace {

// The worn model of a catalogue entry, as the three wearing operations share it.
struct WornModel {
  // Both members refer to the character's own fields. Passing WornModel by value therefore still
  // changes the character, and it must not outlive it.
  eng::Ref<eng::Object>& slot;
  std::vector<eng::Ref<eng::Object>>& parts;
};

// The parts need hiding one by one: they have been moved onto the bones and no longer follow the
// model object. Nothing is destroyed until ReplaceWorn puts another model in its place.
void HideWorn(WornModel worn) {
  if (eng::Object* ob = worn.slot.Get()) ob->SetActive(false);
  for (const auto& p : worn.parts) {
    if (eng::Object* part = p.Get()) part->SetActive(false);
  }
}

// Keeps a model of the catalogue model's own name (placed in the character template); else
// drops the present one and returns a fresh copy as a child of `mesh`, or null.
eng::Object* ReplaceWorn(sc_man& man, WornModel worn, int index, float scale) {
  WorldAssets* game = man.script_game.Get();
  // Helmets and backpacks are looked up in this same list, so the three kinds share one range of
  // indices.
  if (!game || !InRange(index, game->armor)) {
    eng::Log::Warn("sc_man: no wearable ", index, " in the catalogue");
    return nullptr;
  }
  const eng::Template* model = game->armor[static_cast<size_t>(index)].res_armor.Load();
  if (!model) {
    eng::Log::Warn("sc_man: wearable ", index, " has no model");
    return nullptr;
  }
  const std::string name = TemplateName(*model);
  eng::Object* present = worn.slot.Get();
  // Null here means that nothing needs attaching, not a failure; the callers treat both alike and
  // stop.
  if (present && present->name() == name) return nullptr;
  eng::Runtime& rt = man.runtime();
  if (present) rt.Destroy(present);
  // Parts that sit on the bones would survive the destruction of their old model, so they are
  // destroyed separately before the list is emptied.
  for (const auto& p : worn.parts) {
    if (eng::Object* part = p.Get()) rt.Destroy(part);
  }
  worn.parts.clear();
  worn.slot = nullptr;
  eng::Transform* mesh = man.mesh.Get();
  if (!mesh) return nullptr;
  eng::Object* copy = rt.Instantiate(*model, mesh->position(), mesh->rotation(), mesh);
  if (!copy) return nullptr;
  copy->set_name(name + kCopySuffix);
  copy->transform().set_local_position(eng::Vector3::Zero());
  copy->transform().set_local_euler_angles(eng::Vector3::Zero());
  copy->transform().set_local_scale(eng::Vector3::One() * scale);
  worn.slot = copy;
  return copy;
}

// Moves the three spine parts of an armour or backpack model onto the character's bones.
void AttachSpineParts(sc_man& man, eng::Object& model, const eng::Vector3& local, float scale2,
                      std::vector<eng::Ref<eng::Object>>& parts) {
  // The nodes are nested, each found under the one before it. If one is missing the deeper ones
  // stay null too, and the loop passes over them.
  eng::Transform* s0 = model.transform().Find("spine_0");
  eng::Transform* s1 = s0 ? s0->Find("spine_1") : nullptr;
  eng::Transform* s2 = s1 ? s1->Find("spine_2") : nullptr;
  if (s2 && scale2 != 1) s2->set_local_scale(eng::Vector3::One() * scale2);
  // Targets and nodes pair up by position: spine_0 goes to take_bone 0, spine_1 to take_bone 1 and
  // spine_2 to the spine.
  eng::Transform* targets[] = {man.take_bone[0].Get(), man.take_bone[1].Get(), man.spine.Get()};
  eng::Transform* nodes[] = {s0, s1, s2};
  for (int i = 0; i < 3; ++i) {
    if (!nodes[i] || !targets[i]) continue;
    Attach(nodes[i], targets[i], local);
    // Once moved, the part is no longer below the model, so this list is the way HideWorn and
    // ReplaceWorn reach it.
    parts.emplace_back(&nodes[i]->object());
  }
}

}  // namespace

void sc_man::AddArmor(int _armor, bool _full) {
  // The refill comes before the comparison, so taking the same armour again still restores its
  // health.
  if (_full) health_armor = kItemHealthMax;
  if (_armor == current_armor) return;
  // Both numbers are set before the model is loaded. A wearable without a usable model is thus not
  // tried again every frame by UpdateRequested.
  current_armor = _armor;
  armor = _armor;
  WornModel worn{armor_transform, armor_parts_};
  if (_armor == 0) {
    HideWorn(worn);
    health_armor = 0;
    return;
  }
  // With no_clothes set the armour still counts and wears; just its model is left out.
  if (no_clothes) return;
  if (eng::Object* model = ReplaceWorn(*this, worn, _armor, armor_scale)) {
    AttachSpineParts(*this, *model, armor_pos, armor_scale2, armor_parts_);
  }
}

// Works as AddArmor does, with one part: the model's node named bone is moved to the head. Without
// that node or a head the copy stays as it is under the mesh.
void sc_man::AddHelmet(int _helmet, bool _full) {
  if (_full) health_helmet = kItemHealthMax;
  if (_helmet == current_helmet) return;
  current_helmet = _helmet;
  helmet = _helmet;
  WornModel worn{helmet_transform, helmet_parts_};
  if (_helmet == 0) {
    HideWorn(worn);
    health_helmet = 0;
    return;
  }
  if (no_helmet) return;
  eng::Object* model = ReplaceWorn(*this, worn, _helmet, helmet_scale);
  if (!model) return;
  if (eng::Transform* node = model->transform().Find("bone"); node && head) {
    Attach(node, head.Get(), helmet_pos);
    helmet_parts_.emplace_back(&node->object());
  }
}

// A backpack has no health of its own. Its parts take the armour's overall scale but no offset and
// no extra scale on spine_2.
void sc_man::AddBackPack(int _back_pack) {
  if (_back_pack == current_back_pack) return;
  current_back_pack = _back_pack;
  back_pack = _back_pack;
  WornModel worn{back_pack_transform, back_pack_parts_};
  if (_back_pack == 0) {
    HideWorn(worn);
    return;
  }
  if (no_backpack) return;
  if (eng::Object* model = ReplaceWorn(*this, worn, _back_pack, armor_scale)) {
    AttachSpineParts(*this, *model, eng::Vector3::Zero(), 1, back_pack_parts_);
  }
}

void sc_man::Death() {
  // Repeated hits and UpdateAuthority can both arrive here after the death, and it must be counted
  // once.
  if (death) return;
  WorldAssets* game = script_game.Get();
  if (game) {
    RemoveFrom(game->man, this);
    if (InRange(team, game->team_man))
      RemoveFrom(game->team_man[static_cast<size_t>(team)].man, this);
  }
  if (eng::TextMesh* tag = name_mesh.Get()) tag->object().SetActive(false);
  sc_vehicle* vehicle = script_vehicle.Get();
  // Seat 0 is the driver's: the vehicle loses its throttle and veers by a random amount, and a
  // motorbike also crashes. This has to happen before RagDoll, which takes the character out of
  // the vehicle.
  if (vehicle && vehicle_place == 0) {
    vehicle->throttle = 0;
    vehicle->steer = runtime().random().Range(-1.0f, 1.0f);
    if (vehicle->type == sc_vehicle::EnumVehicleType::motorbike) vehicle->crash = true;
  }
  // A body on foot, or in a vehicle that allows it, goes limp. Otherwise it stays in the seat with
  // its components switched off.
  if (!vehicle || vehicle->ragdoll_death) {
    RagDoll(true);
  } else {
    ActivateComponents(false);
  }
  if (game && InRange(man, game->sound_death)) {
    eng::AudioSource* source = audio_source.Get();
    if (!source) source = GetComponent<eng::AudioSource>();
    const AudioClipPath* clip = RandomClip(runtime(), game->sound_death[man].clip);
    GameSound* sound = GameSound::Get();
    if (source && clip && sound) sound->Play(source->object(), *clip, 0.5f);
  }
  health = 0;
  death = true;
  if (game) {
    if (player) {
      game->DeathPlayer(false);
    } else {
      game->DeathBot(*this);
    }
  }
  // DamageRpc goes to all peers, so each can reach this point. Keeping the score, the respawn and
  // the weapon drop to the side with authority makes them happen once.
  if (HasLocalAuthority()) {
    WorldRules* network = game ? game->script_network.Get() : nullptr;
    if (sc_player_network* record = player_info.Get()) {
      record->death = true;
      record->deaths += 1;
      if (network) {
        network->AddScore(*this);
        network->PlayerDeath(*this);
      }
    }
    ReSpawn();
    if (network && network->drop_weapon) {
      if (sc_weapon* holder = script_weapon.Get()) holder->DropWeapon();
    }
  }
  // Objects marked drop_death are taken out of the hands; the false means that no loose object is
  // left in the world.
  if (take_object_script && game && InRange(take_object, game->take_object) &&
      game->take_object[static_cast<size_t>(take_object)].drop_death) {
    DropObject(false);
  }
}

namespace {

// The colliders of a bone's body: on its object and below it, down to the next body.
void BodyColliders(eng::Transform& t, bool top, std::vector<eng::Collider*>& out) {
  // The top flag lets the starting bone through although it has a body. A child with its own body
  // ends the descent, because its colliders belong to that body.
  if (!top && t.object().GetComponent<eng::Rigidbody>()) return;
  t.object().GetComponents(out);
  for (eng::Transform* child : t.children()) BodyColliders(*child, false, out);
}

// The ragdoll's bodies with their colliders, gathered into lists kept from call to call: a
// ragdoll comes and goes with every death.
class RagdollParts {
 public:
  struct Part {
    eng::Rigidbody* body;
    // An offset is stored instead of a pointer because the shared list may move in memory while
    // later bones add to it.
    size_t first;  // of its colliders in colliders_
    size_t count;
  };

  explicit RagdollParts(const std::vector<eng::Ref<eng::Transform>>& bones) {
    for (const auto& b : bones) {
      eng::Transform* t = b.Get();
      eng::Rigidbody* body = t ? t->object().GetComponent<eng::Rigidbody>() : nullptr;
      if (!body) continue;
      const size_t first = colliders_.size();
      BodyColliders(*t, true, colliders_.list());
      // The count is what this bone appended: a first bone with 2 colliders gets offset 0 and
      // count 2, and a next one with 3 gets offset 2 and count 3.
      parts_.list().push_back({body, first, colliders_.size() - first});
    }
  }
  const std::vector<Part>& parts() const { return parts_.list(); }
  // The span looks into this object's list and is valid no longer than the object itself.
  std::span<eng::Collider* const> colliders(const Part& part) const {
    return {colliders_.list().data() + part.first, part.count};
  }

 private:
  eng::ScratchList<Part> parts_;
  eng::ScratchList<eng::Collider*> colliders_;
};

// A joint sits on one of its two bodies and names the other, so both directions are tried.
bool Jointed(const eng::Rigidbody& a, const eng::Rigidbody& b) {
  auto joins = [](const eng::Rigidbody& from, const eng::Rigidbody& to) {
    eng::ScratchList<eng::Joint*> joints;
    from.object().GetComponents(joints.list());
    return std::any_of(joints.begin(), joints.end(),
                       [&](const eng::Joint* j) { return j->connected_body() == &to; });
  };
  return joins(a, b) || joins(b, a);
}

// Parts that overlap in the pose of the death would fly apart as they separate; they pass
// through each other instead. Jointed parts never collide.
void IgnoreOverlaps(const RagdollParts& ragdoll) {
  const auto& parts = ragdoll.parts();
  for (size_t i = 0; i < parts.size(); ++i) {
    // Starting at i + 1 visits each pair once and never pairs a part with itself.
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (Jointed(*parts[i].body, *parts[j].body)) continue;
      // The lambda is there for its return, which leaves both collider loops at the first overlap.
      // The test compares bounds, so it can also catch parts that are close without touching.
      [&] {
        for (eng::Collider* a : ragdoll.colliders(parts[i])) {
          for (eng::Collider* b : ragdoll.colliders(parts[j])) {
            if (a->bounds().Intersects(b->bounds())) {
              eng::Physics::IgnoreCollision(*a, *b);
              return;
            }
          }
        }
      }();
    }
  }
}

}  // namespace

void sc_man::RagDoll(bool _activate) {
  // The seat is left first, before the components and bodies are switched over.
  if (script_vehicle) OutVehicle(true);
  // A running animator would keep posing the bones against the physics.
  if (eng::Animator* anim = animator.Get()) anim->set_enabled(!_activate);
  ActivateComponents(!_activate);
  // Disabling the character stops its Update while it lies. What follows, RagDollFalse and
  // DestroyMan, is started by Invoke and not from Update.
  set_enabled(!_activate);
  // The hit bones are the ragdoll, jointed to each other in the template: solid bodies while it
  // lies, kinematic triggers that follow the animation otherwise. The root stays where it is.
  const RagdollParts ragdoll(bone);
  for (const RagdollParts::Part& part : ragdoll.parts()) {
    for (eng::Collider* c : ragdoll.colliders(part)) c->set_is_trigger(!_activate);
    part.body->set_use_gravity(_activate);
    part.body->set_is_kinematic(!_activate);
    if (_activate) {
      // The velocities are cleared after the body has stopped being kinematic, since a kinematic
      // body does not take a velocity. The ragdoll so starts from rest.
      part.body->set_velocity(eng::Vector3::Zero());
      part.body->set_angular_velocity(eng::Vector3::Zero());
    }
  }
  if (_activate) IgnoreOverlaps(ragdoll);
  if (eng::Rigidbody* body = rigidbody_.Get()) {
    if (_activate) {
      // Here the order is the reverse: the root's velocity is cleared while it can still be set,
      // then the root is held in place.
      body->set_velocity(eng::Vector3::Zero());
      body->set_is_kinematic(true);
    } else {
      body->set_is_kinematic(false);
    }
  }
  Invoke("RagDollFalse", kRagDollCheckFirst);
}

// Waits for the ragdoll to come to rest and then freezes it in its pose, which ends its cost to
// the physics. The pelvis is measured, or the root body if the pelvis has none.
void sc_man::RagDollFalse() {
  eng::Rigidbody* lying = pelvis ? pelvis->object().GetComponent<eng::Rigidbody>() : nullptr;
  if (!lying) lying = rigidbody_.Get();
  // At 0.8 units per second it looks again a second later; at 0.4 it freezes. A kinematic or
  // missing body counts as resting at once.
  if (lying && !lying->is_kinematic() && lying->velocity().Magnitude() >= kRagDollRestSpeed) {
    Invoke("RagDollFalse", kRagDollCheckAgain);
    return;
  }
  const RagdollParts ragdoll(bone);
  for (const RagdollParts::Part& part : ragdoll.parts()) {
    part.body->set_is_kinematic(true);
    part.body->set_use_gravity(false);
    for (eng::Collider* c : ragdoll.colliders(part)) c->set_is_trigger(true);
  }
}

void sc_man::ActivateComponents(bool _activate) {
  if (eng::CapsuleCollider* collider = collider_com.Get()) collider->set_enabled(_activate);
  // The agent goes for either value of the argument, so switching the components back on does not
  // restore navigation. The lookup covers a call that comes before Start has stored the agent.
  if (eng::NavMeshAgent* agent =
          nav_mesh_agent ? nav_mesh_agent.Get() : GetComponent<eng::NavMeshAgent>()) {
    if (agent->enabled()) agent->Stop();
    runtime().Destroy(agent);
    nav_mesh_agent = nullptr;
  }
  if (sc_weapon* holder = script_weapon.Get()) {
    if (eng::Object* model = holder->weapon_ob.Get()) {
      runtime().Destroy(model);
      holder->set_enabled(_activate);
    }
  }
  // The controllers are looked up by type name, so this source does not depend on their headers,
  // and those the character lacks are passed over.
  for (const char* type : {"sc_bot", "sc_bot_new", "sc_security", "sc_cop"}) {
    if (auto* ai = dynamic_cast<eng::Behaviour*>(object().GetComponent(type))) {
      ai->set_enabled(_activate);
    }
  }
}

// This object is not revived here: the rules are asked for the respawn, and the body is set to be
// removed by DestroyMan after the rules' time, or after ten seconds without rules.
void sc_man::ReSpawn() {
  WorldAssets* game = script_game.Get();
  WorldRules* network = game ? game->script_network.Get() : nullptr;
  if (network) {
    if (player) {
      network->ReSpawnPlayer(*this);
    } else {
      network->ReSpawnBot(*this);
    }
  }
  Invoke("DestroyMan", network ? network->re_spawn_timer_max : kDefaultRespawnSeconds);
}

void sc_man::DestroyMan() {
  // The seat is given up while the character still exists; the removal itself is left to the
  // owner.
  if (script_vehicle) OutVehicle(false);
  eng::RPC(*this, "DestroyManRpc", eng::RpcTarget::kOwner);
}

void sc_man::DestroyManRpc() {
  if (!SenderOwnsOrIsMaster("DestroyManRpc")) return;
  WorldAssets* game = script_game.Get();
  if (player && game) game->ResetControllPlayer();
  // This also covers a character removed without having died, which Death has not taken off the
  // list.
  if (game) RemoveFrom(game->man, this);
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (manager && manager->in_room() && network_view) {
    // In a room the removal goes through the network manager, because destroying the object
    // locally would affect this peer alone.
    manager->Destroy(object());
  } else {
    runtime().Destroy(&object());
  }
}
