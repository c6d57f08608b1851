#pragma once
// The bomb of mode Bomb. The attacking team (`team`) carries it from its base to a bomb point
// and plants it; the other teams defuse it. The peer that runs the rules decides the condition,
// the fuse and the defusal; every peer shows the model, markers, bars and beeps from the
// replicated values.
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
class AudioSource;
class Object;
class SpriteRenderer;
class network_view;
}  // namespace eng
class sc_explosion;
class sc_radar_icon;
class sc_game;
class sc_man;
class sc_net_work;

class sc_bomb : public eng::Behaviour {
  ENG_TYPE(sc_bomb, eng::Behaviour)

 public:
  enum class EnumCondition {
    Planted = 0,
    Dropped = 1,
    Taken = 2,
    Diffused = 3,
    Explode = 4,
    OnBase = 5
  };

  // The carried-object number of the bomb in hand.
  static constexpr int kCarriedBomb = 11;
  static constexpr float kSearchSeconds = 1;
  // Defusal progress per second, of 100.
  static constexpr float kDiffuseRate = 10;
  // Progress of one bar sprite, in percent.
  static constexpr float kBarStep = 4.16f;
  // The bomb's entries of the registry's area effects and of their visual effects.
  static constexpr int kBlastTemplate = 1;
  static constexpr size_t kEffectTemplate = 2;

  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_net_work;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Object> mesh;
  eng::Ref<eng::Object> icons;
  eng::Ref<eng::Object> radar_icon;
  eng::Ref<eng::Object> bars;
  eng::Ref<eng::SpriteRenderer> bar_timer;
  eng::Ref<eng::SpriteRenderer> bar_diffuse;
  eng::Ref<eng::AudioSource> audio_source;
  // One beep for each fifth of the fuse spent.
  std::vector<AudioClipPath> sound_beep;

  eng::Ref<sc_man> owner;
  eng::Ref<sc_man> diffuser;
  EnumCondition condition = EnumCondition::Planted;
  EnumCondition old_condition = EnumCondition::Planted;
  // The attacking team.
  int team = 0;
  int old_team = -1;
  int timer_max = 20;
  float distance = 3;
  float timer = 0;
  float find_owner_timer = 0;
  float diffuse = 0;

  void Awake() override;
  // Its icon on the radar, made on every peer once the radar exists.
  eng::Ref<sc_radar_icon> script_radar_icon;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  void BombOnBase();
  // The delayed drop a second after BombOnBase, while the bomb still waits at its base.
  void DropFromBase();
  void BombTaken(sc_man* _man);
  void BombDropped();
  void BombPlanted();
  void BombExplode();
  void BombDiffused();
  void CreateExplode();
  void ExplodeRpc(eng::Vector3 _position);
  void SetCondition(EnumCondition _condition);
  void SetTeam(int _team);

  void FindDiffuser();
  void FindPlantPoint();
  void FindOwner();

  // The beep clip and the bar sprite for the time left; -1 when the fuse does not burn.
  int BeepIndex() const;
  int TimerSprite() const;
  int DiffuseSprite() const;

  static void Reflect(eng::TypeBuilder<sc_bomb>& t);

 private:
  bool RunsRules() const;
  void UpdateRules(float dt);
  void Search();
  void FollowOwner();
  void BurnFuse(float dt);
  void Defuse(float dt);
  void MakeRadarIcon();
  void UpdateView(float dt);
  void FaceCamera();
  void SetBlast(sc_explosion& _blast, sc_game& _game);
  void ShowBeep();
  void ShowBar(eng::SpriteRenderer* bar, int sprite);
  void ApplyMarkers(EnumCondition _condition);
  void PlayConditionSound(EnumCondition _condition);
  void ClearPeople();
  void DropOnGround();
  // A living character of the bomb's team (or of another team) within reach; null when none.
  sc_man* NearMan(bool _own_team) const;
  // The team whose base the bomb waits at, as a team-set index; -1 when there is none.
  int BaseSet() const;
  bool MarkersShownWhenTaken() const;
  bool ReadRecord(eng::SerializeStream& stream);

  eng::Vector3 network_pos_;
  bool has_network_pos_ = false;
};

template <>
struct eng::EnumNames<sc_bomb::EnumCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kNames{{
      {"Planted", 0},
      {"Dropped", 1},
      {"Taken", 2},
      {"Diffused", 3},
      {"Explode", 4},
      {"OnBase", 5},
  }};
};
