// The character's creation, start-up, per-frame order and its binding to a participant.
#include "characters/sc_man.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_camera_new.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "weapons/sc_weapon.h"

namespace {

// The value of window_index at which UpdateNameTag lays the name tag flat instead of turning it to
// the camera.
constexpr int kMapWindow = 6;

// The game camera's main camera. Without a game camera the engine's main camera, looked up
// once a frame for all characters: without a render service that lookup walks the scene.
eng::Camera* MainCamera(const WorldAssets* game) {
  // A game camera settles the answer even when its main_camera is null; the cached lookup below
  // serves just the case without one.
  const sc_camera_new* camera = game ? game->script_camera.Get() : nullptr;
  if (camera) return camera->main_camera;
  static const eng::Runtime* runtime = nullptr;
  static long frame = -1;
  static eng::Ref<eng::Camera> found;
  eng::Runtime& rt = eng::CurrentRuntime();
  // The runtime is part of the cache key because a new runtime can reach the same frame number,
  // and the camera found for the old one would then be returned. A failed lookup is cached for the
  // frame as well.
  if (runtime != &rt || frame != rt.time().frame_count()) {
    runtime = &rt;
    frame = rt.time().frame_count();
    found = eng::Camera::main();
  }
  return found.Get();
}

constexpr float kHeadHeight = 1.6f;

// The fallback offset is added in world space, so the point stays straight above the root however
// the character is turned.
eng::Vector3 PointOr(const sc_man& man, const eng::Transform* point) {
  if (point) return point->position();
  return man.transform().position() + eng::Vector3(0, kHeadHeight, 0);
}

WorldRules* Network(const WorldAssets* game) {
  return game ? game->script_network.Get() : nullptr;
}

}  // namespace

void sc_man::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
  rigidbody_ = GetComponent<eng::Rigidbody>();
  animator = GetComponent<eng::Animator>();
  network_view = GetComponent<eng::network_view>();
  script_weapon = GetComponent<sc_weapon>();
  if (!collider_com) collider_com = GetComponent<eng::CapsuleCollider>();
  if (eng::Rigidbody* body = rigidbody_.Get()) {
    // A centr_mass shorter than 1e-5 (squared length below 1e-10) counts as unset and is filled
    // from the body; a longer one overrides the body. Either way the field then holds the centre
    // in use.
    if ((centr_mass - eng::Vector3::Zero()).SqrMagnitude() >= 1e-10f) {
      body->set_center_of_mass(centr_mass);
    } else {
      centr_mass = body->center_of_mass();
    }
  }
}

void sc_man::Start() {
  nav_mesh_agent = GetComponent<eng::NavMeshAgent>();
  // Characters parented to another object stay out of the game's list. Death and DestroyManRpc
  // take the entry out again.
  if (transform().parent() == nullptr) {
    if (WorldAssets* game = script_game.Get()) game->man.emplace_back(this);
  }
  auto& random = runtime().random();
  Invoke("ActivateCollision", 1);
  // The random delays spread this work over several frames when many characters start together.
  Invoke("AddLODController", random.Range(1.0f, 3.0f));
  Invoke("CheckFail", random.Range(3.0f, 5.0f));
}

void sc_man::OnDestroy() {
  ReleaseMapIcons();
}

void sc_man::UpdateMapIcons() {
  if (WorldRules* network = Network(script_game.Get())) network->UpdateMapIcons(*this);
}

void sc_man::ReleaseMapIcons() {
  if (WorldRules* network = Network(script_game.Get())) network->ReleaseMapIcons(*this);
}

// Multiplayer switched off settles this before the view is looked at. Otherwise the view decides,
// and a character without one counts as local.
bool sc_man::HasLocalAuthority() const {
  const WorldAssets* game = script_game.Get();
  if (game && !game->multiplayer) return true;
  const eng::network_view* view = network_view.Get();
  return !view || view->is_mine();
}

// Offline this is false while HasLocalAuthority is true, so neither can stand in for the other.
bool sc_man::IsMasterClient() const {
  const WorldAssets* game = script_game.Get();
  if (!game || !game->multiplayer) return false;
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  return manager && manager->in_room() && manager->is_master_client();
}

eng::Vector3 sc_man::HeadPosition() const {
  return PointOr(*this, head.Get());
}

eng::Vector3 sc_man::CamPointPosition() const {
  return PointOr(*this, cam_point.Get());
}

void sc_man::HideNameTag() {
  if (eng::TextMesh* tag = name_mesh.Get()) tag->object().SetActive(false);
}

sc_weapon* sc_man::Weapons() const {
  if (sc_weapon* holder = script_weapon.Get()) return holder;
  return GetComponent<sc_weapon>();
}

void sc_man::ActivateCollision() {
  can_collision = true;
}

// Keeps the first renderer of the first two levels for UpdateLod. With fewer than two usable
// levels one reference stays empty, and lod then stays false.
void sc_man::AddLODController() {
  const eng::Transform* skin = mesh.Get();
  const eng::LODGroup* group = skin ? skin->object().GetComponent<eng::LODGroup>() : nullptr;
  if (!group) return;
  const auto& levels = group->lods();
  auto first = [](const eng::LOD& level) -> eng::Renderer* {
    return level.renderers.empty() ? nullptr : level.renderers.front().Get();
  };
  if (!levels.empty()) lod_visible_0 = first(levels[0]);
  if (levels.size() > 1) lod_visible_1 = first(levels[1]);
}

void sc_man::CheckFail() {
  // The check re-arms itself after this test, so on a copy without authority the chain of calls
  // ends here.
  if (!HasLocalAuthority()) return;
  Invoke("CheckFail", runtime().random().Range(3.0f, 5.0f));
  if (transform().position().y < kFailHeight) {
    // Going through Damage lets the usual death path run: health 100 becomes -999899 and Death
    // follows. The zero point marks a hit without a place, which spares armour and helmet.
    Damage(999999, eng::Vector3::Zero(), eng::Vector3::Zero(), 0);
  }
}

// The seat or the walk comes first, and a false from UpdateOnFoot skips the rest of the frame.
// UpdateAuthority has to precede the death tests: it can call Death or bind player_info, and the
// map icons and requests below must see the result in the same frame.
void sc_man::Update() {
  const float dt = runtime().time().delta_time();
  UpdateNameTag();
  UpdateBlockedMarker();
  if (script_vehicle) {
    UpdateSeated(dt);
  } else if (!UpdateOnFoot(dt)) {
    return;
  }
  UpdateAuthority(dt);
  if (!death && player_info) UpdateMapIcons();
  if (!death) UpdateRequested();
  UpdateLod();
  UpdateRankBadge();
}

void sc_man::UpdateNameTag() {
  eng::TextMesh* tag = name_mesh.Get();
  if (!tag || !tag->object().active_in_hierarchy()) return;
  const WorldRules* network = Network(script_game.Get());
  const WindowOpener* windows = network ? network->script_windows.Get() : nullptr;
  if (windows && windows->window_index == kMapWindow) {
    tag->transform().set_euler_angles({90, 0, 0});
  } else if (const eng::Camera* camera = MainCamera(script_game.Get())) {
    tag->transform().set_rotation(camera->transform().rotation());
  }
}

void sc_man::UpdateBlockedMarker() {
  eng::Transform* marker = blocked_transform.Get();
  if (!marker || !marker->parent()) return;
  eng::Transform* holder = marker->parent();
  holder->object().SetActive(blocked);
  if (!blocked) return;
  const eng::Camera* camera = MainCamera(script_game.Get());
  if (!camera) return;
  marker->set_rotation(camera->transform().rotation());
  const eng::Vector3 to_camera = camera->transform().position() - transform().position();
  // With x before z the angle is measured from the z axis: a camera straight along +x gives 90,
  // one along -x gives -90, which becomes 270.
  float yaw = std::atan2(to_camera.x, to_camera.z) * eng::Mathf::kRad2Deg;
  if (yaw < 0) yaw += 360;
  holder->set_euler_angles({0, yaw, 0});
}

void sc_man::UpdateAuthority(float dt) {
  if (HasLocalAuthority()) {
    if (!blocked) return;
    // The owner's side times the block. Damage refuses hits while blocked is set, so this also
    // ends that protection after three seconds, and clearing the timer gives the next block its
    // full length.
    blocked_timer += dt;
    if (blocked_timer >= kBlockedSeconds) {
      blocked_timer = 0;
      blocked = false;
    }
    return;
  }
  // On a copy without authority, health at or below zero with no death recorded triggers the death
  // here.
  if (!death && health <= 0) Death();
  // An info_id of 0 means no record is known. Otherwise the search repeats each frame until the
  // record with that id turns up.
  if (!player_info && info_id != 0) FindPlayerInfo();
  if (const sc_player_network* record = player_info.Get(); record && record->team != team) {
    team = record->team;
  }
}

// The plain fields are requests and the current_ fields are what has been applied. Each method
// called here makes the two equal, even when it rejects the request, so a change is handled once
// and not again every frame.
void sc_man::UpdateRequested() {
  if (take_object != current_object) TakeObject();
  if (armor != current_armor) AddArmor(armor, false);
  if (helmet != current_helmet) AddHelmet(helmet, false);
  if (back_pack != current_back_pack) AddBackPack(back_pack);
}

// True means that the character is unseen: both renderers exist and neither is visible. It is
// never set for the local player or in first person.
void sc_man::UpdateLod() {
  const eng::Renderer* near = lod_visible_0.Get();
  const eng::Renderer* far = lod_visible_1.Get();
  lod = !player && !fps && near && far && !near->is_visible() && !far->is_visible();
}

void sc_man::SetPlayerInfo(sc_player_network* _player, int _team) {
  if (_player) {
    eng::TextMesh* tag = name_mesh.Get();
    // The tag is shown for a record marked player or fake, but not over the local player's own
    // character. Without a team colour the tag keeps its present one.
    if (tag && (_player->player || _player->fake) && !player) {
      tag->text = _player->name;
      tag->object().SetActive(true);
      const WorldRules* network = Network(script_game.Get());
      if (const eng::Color* color = network ? network->TeamColor(_player->team) : nullptr) {
        tag->color = *color;
      }
    }
    // The record's team wins; _team counts just when no record is given.
    team = _player->team;
    // The id is kept beside the reference so that FindPlayerInfo can find the record again from
    // the id alone.
    if (const eng::network_view* view = _player->GetComponent<eng::network_view>()) {
      info_id = view->view_id();
    }
    player_info = _player;
    _player->script_man = this;
  } else {
    team = _team;
  }
  WorldAssets* game = script_game.Get();
  // An out-of-range team leaves the lists as they were, though the binding above has already taken
  // effect.
  if (!game || team < 0 || team >= static_cast<int>(game->team_man.size())) return;
  // A character is listed once per team, however often it is bound.
  auto& list = game->team_man[team].man;
  for (auto& other : game->team_man) {
    if (&other.man != &list) std::erase(other.man, eng::Ref<sc_man>(this));
  }
  if (std::find(list.begin(), list.end(), eng::Ref<sc_man>(this)) == list.end()) {
    list.emplace_back(this);
  }
}

// Matches records by view id and skips those with a negative team. The 0 passed on has no effect,
// because SetPlayerInfo reads the team from the record.
void sc_man::FindPlayerInfo() {
  const WorldRules* network = Network(script_game.Get());
  if (!network) return;
  for (const auto& ref : network->player_info) {
    sc_player_network* record = ref.Get();
    if (!record || record->team < 0) continue;
    const eng::network_view* view = record->GetComponent<eng::network_view>();
    if (view && view->view_id() == info_id) {
      SetPlayerInfo(record, 0);
      return;
    }
  }
}

// Below 5 the result is clamped: 3 plus 4 gives 5, and 1 minus 3 gives 0. Once band is 5 this
// method leaves it alone, whatever the sign of the score.
void sc_man::AddWanted(int _score) {
  if (band > 4) return;
  band = std::clamp(band + _score, 0, 5);
}

// Hiding the skin is what marks first person: fps is the inverse of the argument, and UpdateLod,
// TakeObject and DamageRpc read it.
void sc_man::DrawSkin(bool _active) {
  fps = !_active;
  for (const auto& r : scin) {
    if (eng::Renderer* renderer = r.Get()) renderer->set_enabled(_active);
  }
  if (eng::Transform* skin = mesh.Get()) skin->object().SetActive(_active);
}
