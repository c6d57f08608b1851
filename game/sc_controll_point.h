#pragma once
// A control point of mode CapturePoint. The characters of the teams within reach move its
// capture bar: a team that outnumbers the owner's people drains it and takes the point at 0,
// after which the owner's people fill it again. A held point fills its vehicle places with the
// owner's vehicles and brings abandoned ones back; its spawn areas serve the owner's team. The
// peer that runs the rules decides; every peer shows the bar, the colours and the flag.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game/game_setup_records.h"
#include "game_base/asset_paths.h"
#include "game_base/controll_point_state.h"
#include "game_base/wrapper_records.h"

namespace eng {
class Object;
class Renderer;
class network_view;
}  // namespace eng
class sc_area;
class sc_game;
class sc_net_work;
class sc_radar_base;

class sc_controll_point : public ControllPointState {
  ENG_TYPE(sc_controll_point, ControllPointState)

 public:
  static constexpr float kSearchSeconds = 5;
  // Bar change per present character and second: a fiftieth a frame at the game's 30 frames a
  // second, scaled by the frame time so that a point takes as long at any frame rate.
  static constexpr float kRatePerMan = 30.0f / 50;
  static constexpr float kFlagRise = 12.5f;
  static constexpr float kBarStep = 4.16f;

  // What a frame of `dt` seconds does to the bar, given the people of each team present
  // (index = team).
  struct Capture {
    float procent = 0;
    int current_team = -1;
    int attack_team = -1;
  };
  static Capture MoveBar(Capture point, const std::vector<int>& counts, float dt);

  // Never applied yet: the first frame shows the owner the round set-up gave the point.
  int old_team = -2;
  // Reach of the point, metres.
  int distance = 10;
  // The last presence search found something for the bar to do.
  bool attack = false;
  eng::Ref<eng::Renderer> icon_bar;
  eng::Ref<eng::Renderer> icon_bar_back;
  eng::Ref<eng::Renderer> icon_flag;
  eng::Ref<eng::Renderer> flag_renderer;
  eng::Ref<eng::Object> flag;
  TexturePath white_flag;
  // The characters of each team within reach at the last search.
  std::vector<ClassScMan> near_mans;
  std::vector<ClassCPVehicle> vehicle_place;
  // Where characters of the owning team spawn.
  std::vector<eng::Ref<sc_area>> spawn_area;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_net_work;
  eng::Ref<sc_radar_base> script_icon;
  eng::Ref<eng::network_view> network_view;
  float timer_find_mans = 0;
  float timer_spawn_vehicle = 0;
  float timer_spawn_vehicle_max = 0;
  float timer_respawn_vehicle = 0;
  float timer_respawn_vehicle_max = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // No owner, nobody attacking, a full bar; the vehicles of the last round go a little later.
  void Reset();
  void DestroyVehicles();
  void FindMans();
  void SpawnVehicle();
  void ReSpawnVehicle();
  void SetTeam();

  static void Reflect(eng::TypeBuilder<sc_controll_point>& t);

 private:
  bool RunsRules() const;
  void UpdateRules(float dt);
  void UpdateVehicleTimers(float dt);
  std::vector<int> Counts() const;
  void AddPresent(sc_man& man);
  void CreateIcon();
  void ShowBar();
  void RaiseFlag();
  bool ReadRecord(eng::SerializeStream& stream);
};
