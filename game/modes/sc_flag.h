#pragma once
// A team base's flag of mode CaptureFlag. A character of another team takes it and carries it
// to his own base, which scores while his own flag stands there; a carrier who dies drops it,
// and a member of the flag's team who reaches the dropped flag returns it. The peer that runs
// the rules decides; every peer shows the flag from the replicated values.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "game_base/asset_paths.h"

namespace eng {
class Object;
class Renderer;
class network_view;
}  // namespace eng
class sc_radar_icon;
class sc_game;
class sc_man;
class sc_net_work;

class sc_flag : public eng::Behaviour {
  ENG_TYPE(sc_flag, eng::Behaviour)

 public:
  enum class EnumCondition { None = 0, Base = 1, Dropped = 2, Taken = 3 };

  // The carried-object number of team 0's flag in hand; the next teams' follow.
  static constexpr int kCarriedFlag = 6;
  static constexpr float kSearchSeconds = 1;
  // A copy farther than this from the received position jumps there.
  static constexpr float kJumpDistance = 10;
  static constexpr float kFollowSpeed = 100;

  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_net_work;
  eng::Ref<eng::Object> base_point;
  // Its icon and its base's on the radar, made on every peer while the flag is in play.
  eng::Ref<sc_radar_icon> radar_icon;
  eng::Ref<sc_radar_icon> radar_icon_base;
  eng::Ref<eng::Object> mesh;
  eng::Ref<eng::Renderer> icon;
  eng::Ref<eng::Renderer> icon2;
  eng::Ref<sc_man> owner;
  EnumCondition condition = EnumCondition::None;
  EnumCondition old_condition = EnumCondition::None;
  // The flag cloth of each team.
  std::vector<TexturePath> texture;
  int team = 0;
  int old_team = -1;
  float distance = 3;
  float find_owner_timer = 0;
  eng::Ref<eng::network_view> network_view;
  eng::Vector3 network_pos;

  void Awake() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  void SetTeam(int _team);
  void SetCondition(EnumCondition _condition);
  void FlagTaken(sc_man* _man);
  void FlagDropped();
  void FlagBase();
  void FindFriend();
  void FindOwner();
  void FindBase();

  static void Reflect(eng::TypeBuilder<sc_flag>& t);

 private:
  bool RunsRules() const;
  void FollowNetwork(float dt);
  void UpdateRules(float dt);
  void Search();
  void FollowOwner();
  // A living character of the flag's team (or of another team) within reach; null when none.
  sc_man* NearMan(bool _own_team) const;
  // The flag the team defends, or null.
  sc_flag* TeamFlag(int _team) const;
  void ColorMarkers();
  void MakeRadarIcons();
  void ShowParts(bool _shown);
  void PlayConditionSound(EnumCondition _previous, EnumCondition _condition);
  bool ReadRecord(eng::SerializeStream& stream);
};

template <>
struct eng::EnumNames<sc_flag::EnumCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{{
      {"None", 0},
      {"Base", 1},
      {"Dropped", 2},
      {"Taken", 3},
  }};
};
