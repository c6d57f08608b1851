/*
 * Moves the bomb from its base through being carried, dropped and planted to an explosion or a
 * defusal. On the peer that runs the rules, Update searches for people and bomb points about once
 * a second, follows the carrier and advances fuse and defusal. The state changes leave markers and
 * condition sounds to the view update, which compares condition with old_condition and acts when
 * they differ. Other peers receive position, condition, team, fuse and defusal through
 * OnSerializeView and reach the same comparison. Owner and diffuser are not part of that record.
 */
#include "game/modes/sc_bomb.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/net/serialize_stream.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/modes/mode_rules.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_radar.h"
#include "weapons/sc_explosion.h"

using Condition = sc_bomb::EnumCondition;

void sc_bomb::Awake() {
  network_view = GetComponent<eng::network_view>();
  // References already set in the scene data are kept; the lookups only fill empty ones.
  if (!script_game) script_game = sc_game::Find();
  if (!script_net_work) script_net_work = runtime().FindObjectOfType<sc_net_work>();
}

bool sc_bomb::RunsRules() const {
  const sc_net_work* net = script_net_work.Get();
  return net && net->RunsRules();
}

void sc_bomb::Update() {
  const float dt = runtime().time().delta_time();
  if (RunsRules()) UpdateRules(dt);
  MakeRadarIcon();
  UpdateView(dt);
}

// Every peer's radar shows the bomb, once the radar is there.
void sc_bomb::MakeRadarIcon() {
  sc_net_work* net = script_net_work.Get();
  if (!script_radar_icon && net) {
    net->ModeRadarIcon(script_radar_icon, EnumRadarIcon::bomb, &object());
  }
  if (script_radar_icon && !radar_icon) radar_icon = &script_radar_icon->object();
}

// --- The rules, on the peer that runs them.

void sc_bomb::UpdateRules(float dt) {
  find_owner_timer += dt;
  if (find_owner_timer > kSearchSeconds) {
    // Runs before FollowOwner, so distances are measured from where the bomb stood after the
    // previous frame, and a man found here already carries the bomb in this frame.
    Search();
    find_owner_timer = 0;
  }
  FollowOwner();
  if (condition != Condition::Planted) return;
  BurnFuse(dt);
  // BurnFuse may just have set off the bomb, so the condition is read again. When fuse and defusal
  // would end in the same frame, the explosion wins.
  if (condition == Condition::Planted) Defuse(dt);
}

void sc_bomb::Search() {
  switch (condition) {
    case Condition::Planted:
      FindDiffuser();
      break;
    case Condition::Taken:
      FindPlantPoint();
      break;
    case Condition::Dropped:
      FindOwner();
      break;
    default:
      break;
  }
}

void sc_bomb::FindDiffuser() {
  // The first man found keeps the place; a second enemy in reach neither replaces him nor speeds
  // up the defusal.
  if (!diffuser) diffuser = NearMan(false);
}

void sc_bomb::FindPlantPoint() {
  const sc_man* man = owner.Get();
  const sc_net_work* net = script_net_work.Get();
  if (!man || man->death || !net) return;
  // A living carrier plants simply by bringing the bomb within distance of a point. The first
  // match ends the loop, since BombPlanted has by then released the owner.
  for (const auto& point : net->game.bomb_point) {
    if (point && modes::Within(point->transform(), transform(), distance)) {
      BombPlanted();
      return;
    }
  }
}

void sc_bomb::FindOwner() {
  if (sc_man* man = NearMan(true)) BombTaken(man);
}

sc_man* sc_bomb::NearMan(bool _own_team) const {
  const sc_game* game = script_game.Get();
  if (!game) return nullptr;
  // One comparison serves both searches: with team 0 and a man of team 1, the inner test is false,
  // so he matches when _own_team is false and is passed over when it is true.
  return modes::FirstLivingNear(game->man, transform(), distance, [&](const sc_man& man) {
    return (man.team == team) == _own_team;
  });
}

void sc_bomb::FollowOwner() {
  const sc_man* man = owner.Get();
  if (man && !man->death) {
    transform().set_position(man->transform().position());
  } else if (condition == Condition::Taken) {
    BombDropped();
  }
}

void sc_bomb::BurnFuse(float dt) {
  // A bomb nobody planted (the scene's default) has no fuse burning.
  if (timer <= 0) return;
  timer -= dt;
  if (timer <= 0) BombExplode();
}

// Progress grows by 10 a second, so a defusal from 0 takes 10 seconds against the default fuse of
// 20. Completion is tested before distance, so a man who steps away in the finishing frame still
// succeeds. Leaving the reach clears the diffuser but keeps the progress for that frame; the next
// call without a living diffuser sets it back to 0.
void sc_bomb::Defuse(float dt) {
  const sc_man* man = diffuser.Get();
  if (man && !man->death) {
    diffuse = std::min(100.0f, diffuse + kDiffuseRate * dt);
    if (diffuse >= 100) {
      BombDiffused();
    } else if (!modes::Within(man->transform(), transform(), distance)) {
      diffuser = nullptr;
    }
    return;
  }
  diffuser = nullptr;
  diffuse = 0;
}

// --- The state changes.

void sc_bomb::ClearPeople() {
  owner = nullptr;
  diffuser = nullptr;
}

// The team number indexes game.team, whose team_set in turn indexes game.team_set. Team 1 with
// team_set 3 yields 3 if there are at least four sets, otherwise -1.
int sc_bomb::BaseSet() const {
  const sc_net_work* net = script_net_work.Get();
  if (!net || team < 0 || team >= static_cast<int>(net->game.team.size())) return -1;
  const int set = net->game.team[static_cast<size_t>(team)].team_set;
  return set >= 0 && set < static_cast<int>(net->game.team_set.size()) ? set : -1;
}

void sc_bomb::BombOnBase() {
  condition = Condition::OnBase;
  ClearPeople();
  timer = 0;
  diffuse = 0;
  const int set = BaseSet();
  if (set >= 0) {
    if (const eng::Object* base = script_net_work->game.team_set[set].bomb_point.Get()) {
      transform().set_position(base->transform().position());
    }
  }
  Invoke("DropFromBase", 1);
}

void sc_bomb::DropFromBase() {
  // Taken or dropped already in the meantime (a team change drops it at once): nothing to do.
  if (condition == Condition::OnBase) BombDropped();
}

// With a null man the bomb is Taken without an owner, and the next FollowOwner drops it.
void sc_bomb::BombTaken(sc_man* _man) {
  owner = _man;
  condition = Condition::Taken;
  if (_man) _man->TakeObjectNet(kCarriedBomb);
}

void sc_bomb::BombDropped() {
  condition = Condition::Dropped;
  // The carrier has to let go before ClearPeople forgets who he is; BombPlanted keeps the same
  // order.
  if (sc_man* man = owner.Get()) man->DropObjectNet();
  ClearPeople();
  DropOnGround();
}

void sc_bomb::DropOnGround() {
  const sc_game* game = script_game.Get();
  const uint32_t mask = game ? static_cast<uint32_t>(game->layer_static) : 0;
  // When no ground is found, the bomb stays where it was let go.
  if (const auto ground = modes::GroundBelow(transform().position(), mask)) {
    transform().set_position(*ground);
  }
}

void sc_bomb::BombPlanted() {
  condition = Condition::Planted;
  if (sc_man* man = owner.Get()) man->DropObjectNet();
  ClearPeople();
  timer = static_cast<float>(timer_max);
}

void sc_bomb::BombExplode() {
  condition = Condition::Explode;
  if (sc_net_work* net = script_net_work.Get()) net->TeamWin(team);
  ClearPeople();
  CreateExplode();
  // The last step of the fuse can leave the timer below zero, and ReadRecord on the other peers
  // refuses a negative fuse.
  timer = 0;
}

void sc_bomb::BombDiffused() {
  condition = Condition::Diffused;
  // Read before ClearPeople, because the win goes to this man's team.
  const sc_man* man = diffuser.Get();
  if (sc_net_work* net = script_net_work.Get(); net && man) net->TeamWin(man->team);
  ClearPeople();
  timer = 0;
}

void sc_bomb::SetTeam(int _team) {
  team = _team;
  // Setting both values keeps UpdateView from seeing a team change and dropping the bomb a second
  // time.
  old_team = _team;
  BombDropped();
}

void sc_bomb::CreateExplode() {
  const eng::Vector3 at = transform().position();
  if (sc_game* game = script_game.Get()) {
    const eng::Quaternion upright = eng::Quaternion::Identity();
    if (sc_explosion* blast = sc_explosion::Create(*game, kBlastTemplate, at, upright)) {
      SetBlast(*blast, *game);
    }
  }
  // The blast with its damage is created just once, by the caller; the call to the peers carries
  // only the visual effect and the place, which their own bomb may not have reached yet.
  eng::RPC(*this, "ExplodeRpc", eng::RpcTarget::kAll, at);
}

// The bomb's blast reaches the whole site and through walls; nobody is credited with it.
void sc_bomb::SetBlast(sc_explosion& _blast, sc_game& _game) {
  _blast.script_game = &_game;
  _blast.damage = 300;
  _blast.force = 150000;
  _blast.radius = 50;
  _blast.destroy_timer = 5;
  _blast.check_walls = false;
}

void sc_bomb::ExplodeRpc(eng::Vector3 _position) {
  if (!modes::IsFinite(_position)) {
    eng::Log::Warn("sc_bomb: ignored ExplodeRpc at a position that is not a number");
    return;
  }
  const sc_game* game = script_game.Get();
  if (!game || game->explosion_effect.size() <= kEffectTemplate ||
      !game->explosion_effect[kEffectTemplate]) {
    return;
  }
  const eng::Template& effect_template = *game->explosion_effect[kEffectTemplate].get;
  eng::Object* effect =
      runtime().Instantiate(effect_template, _position, eng::Quaternion::Identity());
  if (effect) runtime().Destroy(effect, 5);
}

// --- What every peer shows.

int sc_bomb::BeepIndex() const {
  if (timer <= 0 || timer_max <= 0) return -1;
  const float elapsed = 100 - 100 * timer / static_cast<float>(timer_max);
  // With 13 of 20 seconds left, elapsed is 35 and 35 / 20 truncates to 1, the second beep. The
  // lower clamp covers a timer above timer_max, whose elapsed share is negative.
  return std::clamp(static_cast<int>(std::floor(elapsed) / 20), 0, 4);
}

int sc_bomb::TimerSprite() const {
  if (timer <= 0 || timer_max <= 0) return -1;
  const float elapsed = 100 - 100 * timer / static_cast<float>(timer_max);
  // The same 35 percent gives 35 / 4.16, sprite 8. A nearly spent fuse gives 24, so a complete bar
  // has 25 sprites.
  return std::max(0, static_cast<int>(elapsed / kBarStep));
}

int sc_bomb::DiffuseSprite() const {
  return diffuse > 0 ? static_cast<int>(diffuse / kBarStep) : -1;
}

void sc_bomb::UpdateView(float dt) {
  // Until the first valid record arrives, a follower leaves the bomb where the scene put it. After
  // that a frame of 0.004 seconds covers 0.4 of the way, and one of 0.01 seconds or longer goes
  // straight to the received position.
  if (!RunsRules() && has_network_pos_) {
    const float t = std::min(1.0f, 100 * dt);
    transform().set_position(eng::Vector3::Slerp(transform().position(), network_pos_, t));
  }
  FaceCamera();
  ShowBeep();
  ShowBar(bar_timer.Get(), TimerSprite());
  ShowBar(bar_diffuse.Get(), DiffuseSprite());
  if (eng::Object* radar = radar_icon.Get()) {
    const eng::Object* markers = icons.Get();
    radar->SetActive(markers && markers->active_self());
  }
  // old_team starts at -1, so unless SetTeam ran first, a bomb with a valid team is dropped on its
  // first view update. This test comes before the condition test so that the drop shows in the
  // same frame. On a follower the next valid record sets the condition again.
  if (team != old_team) {
    old_team = team;
    BombDropped();
  }
  if (condition != old_condition) SetCondition(condition);
}

void sc_bomb::FaceCamera() {
  eng::Object* holder = bars.Get();
  const sc_game* game = script_game.Get();
  const sc_camera_new* view = game ? game->script_camera.Get() : nullptr;
  // The game's own camera script takes precedence; the engine's main camera is the fallback.
  // Copying its angles keeps the bars parallel to the screen.
  const eng::Camera* camera = view && view->main_camera ? view->main_camera : eng::Camera::main();
  if (holder && camera) holder->transform().set_euler_angles(camera->transform().euler_angles());
}

void sc_bomb::ShowBeep() {
  eng::AudioSource* source = audio_source.Get();
  const int beep = BeepIndex();
  if (!source || beep < 0 || beep >= static_cast<int>(sound_beep.size())) return;
  eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(sound_beep[beep]);
  if (!clip) return;
  source->clip = clip;
  // A beep that is still playing is left to finish, since this runs every frame.
  if (!source->is_playing()) source->Play();
}

void sc_bomb::ShowBar(eng::SpriteRenderer* bar, int sprite) {
  if (!bar) return;
  const sc_game* game = script_game.Get();
  const bool shown = sprite >= 0;
  bar->object().SetActive(shown);
  if (!shown || !game || game->sprite_controll_point_bar.empty()) return;
  const auto& sprites = game->sprite_controll_point_bar;
  // A sprite list shorter than the bar expects shows its last sprite instead of reading past the
  // end.
  bar->sprite = sprites[std::min(sprite, static_cast<int>(sprites.size()) - 1)];
}

bool sc_bomb::MarkersShownWhenTaken() const {
  const sc_net_work* net = script_net_work.Get();
  const int local = net ? net->LocalTeam() : -1;
  // The carrier's enemies do not see the markers; a peer without a team does.
  return local < 0 || local == team;
}

void sc_bomb::SetCondition(EnumCondition _condition) {
  eng::Log::Info("bomb: ", modes::ConditionName(_condition), ", team ", team);
  // Going to the base leaves markers and sounds as they were, as the drop that follows updates
  // them.
  if (_condition != Condition::OnBase) {
    ApplyMarkers(_condition);
    PlayConditionSound(_condition);
  }
  old_condition = _condition;
}

void sc_bomb::ApplyMarkers(EnumCondition _condition) {
  const bool model = _condition == Condition::Planted || _condition == Condition::Dropped ||
                     _condition == Condition::Diffused;
  bool markers = _condition == Condition::Planted || _condition == Condition::Dropped;
  if (_condition == Condition::Taken) markers = MarkersShownWhenTaken();
  if (eng::Object* m = mesh.Get()) m->SetActive(model);
  if (eng::Object* i = icons.Get()) i->SetActive(markers);
  eng::AudioSource* source = audio_source.Get();
  // Stops a beep left over from the burning fuse.
  if (source && _condition != Condition::Planted) source->Stop();
}

void sc_bomb::PlayConditionSound(EnumCondition _condition) {
  sc_net_work* net = script_net_work.Get();
  if (!net) return;
  using Radio = sc_net_work::EnumRadio;
  switch (_condition) {
    case Condition::Planted:
      net->Radio(Radio::BombPlanted, 100, true);
      break;
    case Condition::Dropped:
      net->TeamOtherSound(team, 1);
      break;
    case Condition::Taken:
      net->TeamOtherSound(team, 0);
      break;
    case Condition::Diffused:
      net->Radio(Radio::BombDiffused, 100, true);
      break;
    default:
      break;
  }
}

// --- Replication.

void sc_bomb::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    // ReadRecord reads these five values in the same order and with the same types, so both have
    // to change together.
    stream.SendNext(transform().position());
    stream.SendNext(static_cast<int32_t>(condition));
    stream.SendNext(static_cast<int32_t>(team));
    stream.SendNext(timer);
    stream.SendNext(diffuse);
    return;
  }
  if (!ReadRecord(stream)) eng::Log::Warn("sc_bomb: bomb record is malformed: ", stream.error());
}

bool sc_bomb::ReadRecord(eng::SerializeStream& stream) {
  // Everything is read into locals first, so a short or refused record leaves the bomb unchanged.
  eng::Vector3 position;
  int32_t cond = 0;
  int32_t new_team = 0;
  float new_timer = 0;
  float new_diffuse = 0;
  if (!stream.ReceiveNext(&position) || !stream.ReceiveNext(&cond) ||
      !stream.ReceiveNext(&new_team) || !stream.ReceiveNext(&new_timer) ||
      !stream.ReceiveNext(&new_diffuse)) {
    return false;
  }
  const int teams = script_net_work ? script_net_work->TeamCount() : 0;
  // OnBase is the highest condition, so a new one after it has to move this limit. With no known
  // teams the upper team limit is skipped. An infinite fuse would pass the sign test and needs
  // isfinite; a defusal that is not a number already fails its range test.
  const bool valid = modes::IsFinite(position) && cond >= 0 &&
                     cond <= static_cast<int32_t>(Condition::OnBase) && new_team >= 0 &&
                     (teams <= 0 || new_team < teams) && std::isfinite(new_timer) &&
                     new_timer >= 0 && new_diffuse >= 0 && new_diffuse <= 100;
  if (!valid) {
    eng::Log::Warn("sc_bomb: ignored a bomb record with condition ", cond, ", team ", new_team,
                   " of ", teams, ", fuse ", new_timer, " and defusal ", new_diffuse);
    // True although nothing was applied: the record was complete and has its own warning, so the
    // caller must not report it as malformed.
    return true;
  }
  network_pos_ = position;
  has_network_pos_ = true;
  condition = static_cast<Condition>(cond);
  team = new_team;
  timer = new_timer;
  diffuse = new_diffuse;
  return true;
}

void sc_bomb::Reflect(eng::TypeBuilder<sc_bomb>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  eng::net::AllowRemoteCalls<sc_bomb>({
      {"ExplodeRpc", S::kMasterClient},
  });
  t.Field("script_game", &sc_bomb::script_game);
  t.Field("script_net_work", &sc_bomb::script_net_work);
  t.Field("mesh", &sc_bomb::mesh);
  t.Field("icons", &sc_bomb::icons);
  t.Field("radar_icon", &sc_bomb::radar_icon);
  t.Field("bars", &sc_bomb::bars);
  t.Field("bar_timer", &sc_bomb::bar_timer);
  t.Field("bar_diffuse", &sc_bomb::bar_diffuse);
  t.Field("audio_source", &sc_bomb::audio_source);
  t.Field("sound_beep", &sc_bomb::sound_beep);
  t.Field("condition", &sc_bomb::condition);
  t.Field("team", &sc_bomb::team);
  t.Field("timer_max", &sc_bomb::timer_max);
  t.Field("distance", &sc_bomb::distance);
  // The names have to match the strings that Invoke and RPC are given.
  t.Method("BombDropped", &sc_bomb::BombDropped);
  t.Method("DropFromBase", &sc_bomb::DropFromBase);
  t.Method("ExplodeRpc", &sc_bomb::ExplodeRpc);
}
