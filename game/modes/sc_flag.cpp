/*
 * Runs a flag between its base, a carrier and the ground, and awards a win when a carrier brings
 * it to his own team's base. The rules peer searches about once a second and follows the carrier
 * every frame, while other peers move towards the received position. Both then compare team and
 * condition with their old values, and SetTeam and SetCondition update colours, model, markers and
 * sounds on a difference. SetTeam also sends the flag to its base, so it has to run before the
 * condition is compared.
 */
#include "game/modes/sc_flag.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "engine/render/renderer.h"
#include "game/modes/mode_rules.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_radar.h"

using Condition = sc_flag::EnumCondition;

namespace {

// Model angles about x: upright at its base, lying where it fell or was carried.
constexpr float kUpright = -90;
constexpr float kLying = -135;

// Team sounds of the flag: taken, dropped, returned.
constexpr int kSoundTaken = 0;
constexpr int kSoundDropped = 1;
constexpr int kSoundReturned = 2;

void Tint(eng::Renderer* renderer, const eng::Color& color) {
  if (renderer) renderer->material().color = color;
}

}  // namespace

void sc_flag::Awake() {
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = sc_game::Find();
  if (!script_net_work) script_net_work = runtime().FindObjectOfType<sc_net_work>();
}

bool sc_flag::RunsRules() const {
  const sc_net_work* net = script_net_work.Get();
  return net && net->RunsRules();
}

void sc_flag::Update() {
  const float dt = runtime().time().delta_time();
  if (RunsRules()) {
    UpdateRules(dt);
  } else {
    FollowNetwork(dt);
  }
  if (team != old_team) SetTeam(team);
  if (condition != old_condition) SetCondition(condition);
  MakeRadarIcons();
}

// Every peer's radar shows the flags in play and their bases, once the radar is there.
void sc_flag::MakeRadarIcons() {
  sc_net_work* net = script_net_work.Get();
  // Asks again each frame until both the flag and its base have an icon.
  if (!net || condition == Condition::None || (radar_icon && radar_icon_base)) return;
  net->TintFlagIcons(*this);
}

void sc_flag::FollowNetwork(float dt) {
  // A position never received is (0, 0, 0): the flag stays where the scene put it.
  if (network_pos == eng::Vector3::Zero()) return;
  const eng::Vector3 here = transform().position();
  const eng::Vector3 gap = network_pos - here;
  const float length = gap.Magnitude();
  const float step = kFollowSpeed * dt;
  // A large gap is jumped rather than crossed slowly. A gap no longer than the step lands exactly
  // on the target, which prevents overshooting and also keeps a gap of 0 out of the division
  // below.
  if (length > kJumpDistance || length <= step) {
    transform().set_position(network_pos);
  } else {
    transform().set_position(here + gap * (step / length));
  }
}

// --- The rules, on the peer that runs them.

void sc_flag::UpdateRules(float dt) {
  find_owner_timer += dt;
  if (find_owner_timer > kSearchSeconds) {
    Search();
    find_owner_timer = 0;
  }
  FollowOwner();
}

void sc_flag::Search() {
  // A teammate goes first, so he returns a dropped flag even when an enemy stands just as near.
  // The switch then reads the condition anew: a flag returned here is already at its base, and an
  // enemy in reach of that base can take it in the same pass.
  if (condition == Condition::Dropped) FindFriend();
  switch (condition) {
    case Condition::Taken:
      FindBase();
      break;
    case Condition::Base:
    case Condition::Dropped:
      FindOwner();
      break;
    default:
      break;
  }
}

sc_man* sc_flag::NearMan(bool _own_team) const {
  const sc_game* game = script_game.Get();
  if (!game) return nullptr;
  // For a flag of team 1, a man of team 1 matches when _own_team is true, a man of team 0 when it
  // is false.
  return modes::FirstLivingNear(game->man, transform(), distance, [&](const sc_man& man) {
    return (man.team == team) == _own_team;
  });
}

void sc_flag::FindFriend() {
  if (NearMan(true)) FlagBase();
}

void sc_flag::FindOwner() {
  if (sc_man* man = NearMan(false)) FlagTaken(man);
}

// Goes from the team to its team set and from there to the flag: team 0 with team_set 2 gets the
// flag of set 2. An index out of range at either step gives null.
sc_flag* sc_flag::TeamFlag(int _team) const {
  const sc_net_work* net = script_net_work.Get();
  if (!net || _team < 0 || _team >= static_cast<int>(net->game.team.size())) return nullptr;
  const int set = net->game.team[static_cast<size_t>(_team)].team_set;
  if (set < 0 || set >= static_cast<int>(net->game.team_set.size())) return nullptr;
  return net->game.team_set[static_cast<size_t>(set)].flag.Get();
}

void sc_flag::FindBase() {
  sc_man* man = owner.Get();
  if (!man || man->death) return;
  const sc_flag* home = TeamFlag(man->team);
  // A carrier cannot score while his own team's flag is away from its base.
  if (!home || home->condition != Condition::Base) return;
  const eng::Object* home_base = home->base_point.Get();
  // Measured from this flag, which FollowOwner placed on the carrier in the previous frame, to the
  // base point of the carrier's team.
  if (!home_base || !modes::Within(home_base->transform(), transform(), distance)) return;
  if (sc_net_work* net = script_net_work.Get()) net->TeamWin(man->team);
  // The captured flag goes back to its own base, which also takes it out of the carrier's hands.
  FlagBase();
}

void sc_flag::FollowOwner() {
  const sc_man* man = owner.Get();
  if (man && !man->death) {
    transform().set_position(man->transform().position());
  } else if (condition == Condition::Taken) {
    FlagDropped();
  }
}

// --- The state changes.

void sc_flag::FlagTaken(sc_man* _man) {
  owner = _man;
  condition = Condition::Taken;
  // Each team's flag has its own carried-object number, counted up from kCarriedFlag. With a null
  // man the flag is Taken without an owner, and the next FollowOwner drops it.
  if (_man) _man->TakeObjectNet(kCarriedFlag + team);
}

void sc_flag::FlagDropped() {
  condition = Condition::Dropped;
  // Has to come before the owner is cleared, or the man would keep the flag in hand.
  if (sc_man* man = owner.Get()) man->DropObjectNet();
  owner = nullptr;
  const sc_game* game = script_game.Get();
  const uint32_t mask = game ? static_cast<uint32_t>(game->layer_static) : 0;
  // When no ground is found, the flag stays at the carrier's last position.
  if (const auto ground = modes::GroundBelow(transform().position(), mask)) {
    transform().set_position(*ground);
  }
}

void sc_flag::FlagBase() {
  condition = Condition::Base;
  if (sc_man* man = owner.Get()) man->DropObjectNet();
  owner = nullptr;
  if (const eng::Object* base = base_point.Get()) {
    transform().set_position(base->transform().position());
  }
}

void sc_flag::SetTeam(int _team) {
  team = _team;
  // Stored at once so that Update does not take this for another team change.
  old_team = _team;
  if (eng::Object* model = mesh.Get()) {
    eng::Renderer* cloth = model->GetComponentInChildren<eng::Renderer>(true);
    // A team without a texture of its own keeps the cloth it had.
    if (cloth && _team >= 0 && _team < static_cast<int>(texture.size())) {
      cloth->material().main_texture = texture[static_cast<size_t>(_team)];
    }
  }
  ColorMarkers();
  FlagBase();
}

void sc_flag::ColorMarkers() {
  const sc_net_work* net = script_net_work.Get();
  const eng::Color* color = net ? net->TeamColor(team) : nullptr;
  // Without a network object or a colour for the team, the markers keep their present colours.
  if (!color) return;
  Tint(icon.Get(), *color);
  Tint(icon2.Get(), *color);
  if (sc_radar_icon* radar = radar_icon.Get()) radar->SetColor(*color);
  if (sc_radar_icon* radar = radar_icon_base.Get()) radar->SetColor(*color);
  const eng::Transform* marker = base_point ? base_point->transform().Find("icon") : nullptr;
  if (marker) {
    Tint(marker->object().GetComponentInChildren<eng::Renderer>(true), *color);
  }
}

void sc_flag::SetCondition(EnumCondition _condition) {
  if (_condition != old_condition) {
    eng::Log::Info("flag of team ", team, ": ", modes::ConditionName(_condition));
  }
  // Saved before old_condition is overwritten, because the sound depends on where the flag came
  // from.
  const EnumCondition previous = old_condition;
  if (eng::Object* model = mesh.Get()) {
    model->SetActive(_condition == Condition::Base || _condition == Condition::Dropped);
    if (_condition != Condition::None) {
      // A carried flag's hidden model is laid down too, so it already lies when the flag is
      // dropped.
      const float x = _condition == Condition::Base ? kUpright : kLying;
      model->transform().set_local_euler_angles({x, 0, 0});
    }
  }
  ShowParts(_condition != Condition::None);
  PlayConditionSound(previous, _condition);
  condition = _condition;
  old_condition = _condition;
}

void sc_flag::ShowParts(bool _shown) {
  for (eng::Transform* child : transform().children()) {
    // SetCondition has already shown or hidden the model; switching it here would make it reappear
    // while the flag is carried.
    if (mesh && &child->object() == mesh.Get()) continue;
    child->object().SetActive(_shown);
  }
  eng::Transform* marker = base_point ? base_point->transform().Find("icon") : nullptr;
  if (marker) marker->object().SetActive(_shown);
}

void sc_flag::PlayConditionSound(EnumCondition _previous, EnumCondition _condition) {
  sc_net_work* net = script_net_work.Get();
  if (!net) return;
  if (_condition == Condition::Taken) net->TeamOtherSound(team, kSoundTaken);
  if (_condition == Condition::Dropped) net->TeamOtherSound(team, kSoundDropped);
  // Only a flag that lay on the ground is announced as returned. One that reaches its base from a
  // carrier's hands, after a win, makes no sound here.
  if (_condition == Condition::Base && _previous == Condition::Dropped) {
    net->TeamOtherSound(team, kSoundReturned);
  }
}

// --- Replication.

void sc_flag::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    // ReadRecord expects the same three values in this order.
    stream.SendNext(transform().position());
    stream.SendNext(static_cast<int32_t>(condition));
    stream.SendNext(static_cast<int32_t>(team));
    return;
  }
  if (!ReadRecord(stream)) eng::Log::Warn("sc_flag: flag record is malformed: ", stream.error());
}

bool sc_flag::ReadRecord(eng::SerializeStream& stream) {
  eng::Vector3 position;
  int32_t cond = 0;
  int32_t new_team = 0;
  if (!stream.ReceiveNext(&position) || !stream.ReceiveNext(&cond) ||
      !stream.ReceiveNext(&new_team)) {
    return false;
  }
  // A base no team plays from keeps the team its scene data gives its flag.
  const sc_net_work* net = script_net_work.Get();
  // The larger count is the limit: with 2 teams and 4 team sets, a flag of team 3 is still
  // accepted. A count of 0 means that neither is known, and the upper limit is skipped.
  const int teams = net ? std::max(net->TeamCount(), static_cast<int>(net->game.team_set.size())) : 0;
  const bool valid = modes::IsFinite(position) && cond >= 0 &&
                     cond <= static_cast<int32_t>(Condition::Taken) && new_team >= 0 &&
                     (teams <= 0 || new_team < teams);
  if (!valid) {
    eng::Log::Warn("sc_flag: ignored a flag record with condition ", cond, " and team ", new_team,
                   " of ", teams);
    // The record was complete, so the caller must not call it malformed; team, condition and
    // position keep their last accepted values.
    return true;
  }
  // The transform is left alone here; FollowNetwork moves the flag there over the next frames.
  network_pos = position;
  condition = static_cast<Condition>(cond);
  team = new_team;
  return true;
}

void sc_flag::Reflect(eng::TypeBuilder<sc_flag>& t) {
  t.Field("script_game", &sc_flag::script_game);
  t.Field("script_net_work", &sc_flag::script_net_work);
  t.Field("base_point", &sc_flag::base_point);
  t.Field("mesh", &sc_flag::mesh);
  t.Field("icon", &sc_flag::icon);
  t.Field("icon2", &sc_flag::icon2);
  t.Field("condition", &sc_flag::condition);
  t.Field("texture", &sc_flag::texture);
  t.Field("team", &sc_flag::team);
  t.Field("distance", &sc_flag::distance);
}
