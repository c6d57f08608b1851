/*
 * Runs a capture point in two halves that meet in three values: the bar, the owner and the
 * attacker. On the peer that runs the rules, Update searches for people nearby, lets MoveBar work
 * out the new values and times the vehicles; the other peers get the values through ReadRecord.
 * The display half then runs everywhere and reads only those values, so it needs no knowledge of
 * who decided them. A change of owner is noticed by comparing current_team with old_team,
 * whichever way it came.
 */
#include "game/sc_controll_point.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "engine/render/renderer.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_radar.h"
#include "vehicles/sc_vehicle.h"

namespace {

// The periods of the vehicle timers are drawn afresh after each run, in seconds.
constexpr float kSpawnMin = 3, kSpawnMax = 5;
constexpr float kReturnMin = 10, kReturnMax = 12;
// The vehicles of the last round leave between these many seconds after a reset.
constexpr float kDestroyMin = 2, kDestroyMax = 5;

// Accepts null, so callers can pass a renderer reference that is not set.
void Paint(eng::Renderer* renderer, const eng::Color& color) {
  if (renderer) renderer->material().color = color;
}

// An empty path leaves the present texture in place instead of clearing it.
void Texture(eng::Renderer* renderer, const std::string& texture) {
  if (renderer && !texture.empty()) renderer->material().main_texture = texture;
}

}  // namespace

// --- The capture bar.

sc_controll_point::Capture sc_controll_point::MoveBar(Capture point, const std::vector<int>& counts,
                                                      float dt) {
  // One person moves the bar 0.6 a second, so a full bar takes a lone attacker about 167 seconds
  // and three of them about 56.
  const float rate = kRatePerMan * dt;
  const int teams = static_cast<int>(counts.size());
  const bool owned = point.current_team >= 0 && point.current_team < teams;
  point.attack_team = -1;
  int lead = 0, lead_count = 0, sum = 0;
  for (int i = 0; i < teams; ++i) {
    // Finds the strongest team other than the owner. The strict comparison gives a tie to the
    // lower team index, and attack_team stays -1 when no such team has anyone present.
    if (counts[i] > lead_count && i != point.current_team) {
      lead = i;
      lead_count = counts[i];
      point.attack_team = i;
    }
    if (!owned) sum += counts[i];
  }
  // Without an owner everybody present drains the bar together, but the largest team gets the
  // point. With two people of team 0 and one of team 1 it falls 1.8 a second and goes to team 0 at
  // zero.
  if (!owned) {
    point.procent -= sum * rate;
    if (point.procent <= 0) point.current_team = lead;
  } else {
    const int owner_count = counts[point.current_team];
    // Only the strongest rival is weighed against the owner, and it drains at its full count, not
    // at the difference: three against two take 1.8 a second. At two against two the owner's side
    // wins the comparison and the bar rises by 1.2 a second. An owner with nobody present and no
    // rivals adds zero, so the bar stands still.
    if (owner_count < (teams > 0 ? counts[lead] : 0)) {
      if (point.procent > 0) point.procent -= counts[lead] * rate;
      if (point.procent <= 0) point.current_team = lead;
    } else if (point.procent < 100) {
      point.procent += owner_count * rate;
    }
  }
  point.procent = std::clamp(point.procent, 0.0f, 100.0f);
  return point;
}

// --- Life.

void sc_controll_point::Awake() {
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = sc_game::Find();
  if (!script_net_work) script_net_work = runtime().FindObjectOfType<sc_net_work>();
  auto& random = runtime().random();
  // The first periods are drawn here because a maximum left at 0 would fire both vehicle timers on
  // the first owned frame.
  timer_spawn_vehicle_max = random.Range(kSpawnMin, kSpawnMax);
  timer_respawn_vehicle_max = random.Range(kReturnMin, kReturnMax);
}

void sc_controll_point::Start() {
  const sc_net_work* net = script_net_work.Get();
  const ClassGameMod* mod = net ? net->CurrentMod() : nullptr;
  const size_t teams = mod ? mod->team.size() : 0;
  // The size of near_mans is the team count for the rules: AddPresent drops teams beyond it and
  // MoveBar takes its number of teams from it. The larger of the two lists is used so that neither
  // cuts off a team.
  near_mans.assign(std::max<size_t>(teams, net ? net->game.team.size() : 0), ClassScMan{});
  CreateIcon();
}

void sc_controll_point::CreateIcon() {
  if (script_icon) return;
  // The HUD's radar may start hidden under a window.
  if (sc_radar* radar = runtime().FindObjectOfType<sc_radar>(true)) {
    script_icon = radar->CreateIconBase(this);
  }
}

void sc_controll_point::OnDisable() {
  if (sc_radar_base* icon = script_icon.Get()) icon->object().SetActive(false);
}

bool sc_controll_point::RunsRules() const {
  const sc_net_work* net = script_net_work.Get();
  return net && net->RunsRules();
}

void sc_controll_point::Update() {
  if (RunsRules()) UpdateRules(runtime().time().delta_time());
  const sc_net_work* net = script_net_work.Get();
  // SetTeam marks the owner as shown before it looks up the country, so it must wait until the
  // teams are known. A lookup that failed earlier would leave the white flag up with no second
  // try.
  if (net && net->TeamCount() > 0 && current_team != old_team) SetTeam();
  ShowBar();
  RaiseFlag();
}

void sc_controll_point::UpdateRules(float dt) {
  timer_find_mans += dt;
  if (timer_find_mans > kSearchSeconds) {
    FindMans();
    timer_find_mans = 0;
  }
  UpdateVehicleTimers(dt);
  // Presence and attack hold between searches, so someone who leaves or dies still counts until
  // the next one, while the bar itself moves every frame.
  if (!attack) return;
  const Capture moved = MoveBar({procent, current_team, attack_team}, Counts(), dt);
  procent = moved.procent;
  current_team = moved.current_team;
  attack_team = moved.attack_team;
}

void sc_controll_point::UpdateVehicleTimers(float dt) {
  const sc_net_work* net = script_net_work.Get();
  // Timers of an unowned point pause and keep their value; they are not reset.
  if (current_team < 0 || !net || !net->vehicles) return;
  auto& random = runtime().random();
  timer_spawn_vehicle += dt;
  if (timer_spawn_vehicle > timer_spawn_vehicle_max) {
    SpawnVehicle();
    timer_spawn_vehicle = 0;
    timer_spawn_vehicle_max = random.Range(kSpawnMin, kSpawnMax);
  }
  timer_respawn_vehicle += dt;
  if (timer_respawn_vehicle > timer_respawn_vehicle_max) {
    ReSpawnVehicle();
    timer_respawn_vehicle = 0;
    timer_respawn_vehicle_max = random.Range(kReturnMin, kReturnMax);
  }
}

// The index in the result is the team number, as MoveBar expects.
std::vector<int> sc_controll_point::Counts() const {
  std::vector<int> counts;
  counts.reserve(near_mans.size());
  for (const ClassScMan& team : near_mans) counts.push_back(static_cast<int>(team.man.size()));
  return counts;
}

// --- The rules, on the peer that runs them.

void sc_controll_point::Reset() {
  current_team = -1;
  attack_team = -1;
  // A neutral point starts full, so it has to be drained to 0 before any team owns it. old_team is
  // left alone, which lets the next Update see the change and put up the white flag.
  procent = 100;
  attack = false;
  // A second reset within the delay replaces the pending call instead of adding another.
  CancelInvoke("DestroyVehicles");
  Invoke("DestroyVehicles", runtime().random().Range(kDestroyMin, kDestroyMax));
}

void sc_controll_point::DestroyVehicles() {
  for (ClassCPVehicle& place : vehicle_place) {
    if (sc_vehicle* vehicle = place.vehicle.Get()) vehicle->DestroyVehicle();
  }
}

void sc_controll_point::FindMans() {
  // Cleared before the early return, so that without a game the point counts as empty and the bar
  // rests.
  attack = false;
  for (ClassScMan& team : near_mans) team.man.clear();
  const sc_game* game = script_game.Get();
  if (!game) return;
  const eng::Vector3 here = transform().position();
  for (const eng::Ref<sc_man>& ref : game->man) {
    sc_man* man = ref.Get();
    // AddPresent reads player_info without a check, so characters that lack it must be dropped
    // here.
    if (!man || man->death || !man->player_info) continue;
    // The distance is measured in three dimensions, so height counts too; someone exactly at the
    // limit is outside.
    if ((man->transform().position() - here).Magnitude() < static_cast<float>(distance)) {
      AddPresent(*man);
    }
  }
}

void sc_controll_point::AddPresent(sc_man& man) {
  const int team = man.player_info->team;
  if (team < 0 || team >= static_cast<int>(near_mans.size())) return;
  near_mans[static_cast<size_t>(team)].man.emplace_back(&man);
  // The owner's people at a full bar leave attack false. At 99 they set it, because the bar has to
  // be refilled; at an unowned point anyone sets it, as no team equals -1.
  if (team != current_team || procent < 100) attack = true;
}

void sc_controll_point::SpawnVehicle() {
  sc_net_work* net = script_net_work.Get();
  if (!net || current_team < 0) return;
  for (ClassCPVehicle& place : vehicle_place) net->SpawnTeamVehicle(current_team, place);
}

void sc_controll_point::ReSpawnVehicle() {
  sc_net_work* net = script_net_work.Get();
  if (!net) return;
  for (ClassCPVehicle& place : vehicle_place) net->ReturnTeamVehicle(place);
}

// --- What every peer shows.

void sc_controll_point::SetTeam() {
  // Recorded first, so the work below runs once per change and not every frame.
  old_team = current_team;
  sc_net_work* net = script_net_work.Get();
  const ClassCountry* country = net ? net->TeamCountry(current_team) : nullptr;
  const std::string& cloth = current_team < 0 || !country ? white_flag : country->flag;
  Texture(flag_renderer.Get(), cloth);
  Texture(icon_flag.Get(), cloth);
  if (!net) return;
  net->CalculateControllPoints();
  if (sc_game* game = script_game.Get()) game->SetControllPoint(*this);
}

void sc_controll_point::ShowBar() {
  const sc_net_work* net = script_net_work.Get();
  const sc_game* game = script_game.Get();
  if (game && !game->tex_controll_point_bar.empty()) {
    const int last = static_cast<int>(game->tex_controll_point_bar.size()) - 1;
    // The step of 4.16 makes a full bar land on picture 24 (100 / 4.16 = 24.04) and half a bar on
    // 12. The clamp keeps a shorter picture list in range.
    const int picture = std::clamp(static_cast<int>(procent / kBarStep), 0, last);
    Texture(icon_bar.Get(), game->tex_controll_point_bar[static_cast<size_t>(picture)]);
  }
  const eng::Color* owner = net ? net->TeamColor(current_team) : nullptr;
  const eng::Color* attacker = net ? net->TeamColor(attack_team) : nullptr;
  Paint(icon_bar.Get(), current_team >= 0 && owner ? *owner : eng::Color::White());
  Paint(icon_bar_back.Get(), attack_team >= 0 && attacker ? *attacker : eng::Color::White());
}

void sc_controll_point::RaiseFlag() {
  if (eng::Object* cloth = flag.Get()) {
    // The cloth hangs 8 units up at a full bar, 4 at half and 0 when drained, relative to its
    // parent.
    cloth->transform().set_local_position({0, procent / kFlagRise, 0});
  }
}

// --- Replication.

void sc_controll_point::OnSerializeView(eng::SerializeStream& stream,
                                        const eng::MessageInfo& info) {
  // Order and types must match ReadRecord: one float, then two int32 values. Timers and presence
  // stay local, since only the peer that runs the rules uses them.
  if (stream.is_writing()) {
    stream.SendNext(procent);
    stream.SendNext(static_cast<int32_t>(current_team));
    stream.SendNext(static_cast<int32_t>(attack_team));
    return;
  }
  if (!ReadRecord(stream)) {
    eng::Log::Warn("sc_controll_point: point record is malformed: ", stream.error());
  }
}

// Returns false only when the stream could not be read. A readable record with bad values is
// logged here and returns true, so the caller does not log it again as malformed.
bool sc_controll_point::ReadRecord(eng::SerializeStream& stream) {
  float bar = 0;
  int32_t owner = 0;
  int32_t attacker = 0;
  if (!stream.ReceiveNext(&bar) || !stream.ReceiveNext(&owner) || !stream.ReceiveNext(&attacker)) {
    return false;
  }
  const sc_net_work* net = script_net_work.Get();
  const int teams = net ? net->TeamCount() : 0;
  // With two teams, -1, 0 and 1 pass. While the team count is still unknown only the lower bound
  // is checked.
  auto team_ok = [teams](int32_t team) { return team >= -1 && (teams <= 0 || team < teams); };
  // The finite test is needed because NaN fails both range comparisons and would slip through.
  // Members are assigned only after all checks, so a rejected record leaves the last state whole.
  if (!std::isfinite(bar) || bar < 0 || bar > 100 || !team_ok(owner) || !team_ok(attacker)) {
    eng::Log::Warn("sc_controll_point: ignored a point record with bar ", bar, ", owner ", owner,
                   " and attacker ", attacker);
    return true;
  }
  procent = bar;
  current_team = owner;
  attack_team = attacker;
  return true;
}

void sc_controll_point::Reflect(eng::TypeBuilder<sc_controll_point>& t) {
  t.Field("distance", &sc_controll_point::distance);
  t.Field("icon_bar", &sc_controll_point::icon_bar);
  t.Field("icon_bar_back", &sc_controll_point::icon_bar_back);
  t.Field("icon_flag", &sc_controll_point::icon_flag);
  t.Field("flag_renderer", &sc_controll_point::flag_renderer);
  t.Field("flag", &sc_controll_point::flag);
  t.Field("white_flag", &sc_controll_point::white_flag);
  t.Field("vehicle_place", &sc_controll_point::vehicle_place);
  t.Field("spawn_area", &sc_controll_point::spawn_area);
  t.Field("script_game", &sc_controll_point::script_game);
  t.Field("script_net_work", &sc_controll_point::script_net_work);
  // Reset schedules the call by this name, so the two strings must stay the same.
  t.Method("DestroyVehicles", &sc_controll_point::DestroyVehicles);
}
