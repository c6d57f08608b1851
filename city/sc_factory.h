#pragma once
// A job building: where the local player takes a city job. Within 2 m of its turning entrance
// icon the take-job button shows (the end-job button while working here); the take-job button
// opens the work window, which picks a variant and calls Work: the player is dressed in the
// variant's uniform, the job vehicle is ordered and the work code set. While the job runs the
// building steps the loop of its type each frame, writes the HUD's three job lines and pays
// through AdMoney; EndWork ends it. It runs on every peer for that peer's own player and keeps
// no replicated state: what it creates goes through the game manager.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "city/factory_records.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "game_base/resource_handles.h"
#include "game_base/wrapper_records.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng
class WindowOpener;
class gui_button2;
class gui_label;
class sc_area;
class sc_fire;
class sc_language;
class sc_man;
class sc_mp_icon;
class sc_object_network;
class sc_vehicle;
class sc_vehicle_collider;

class sc_factory : public eng::Behaviour {
  ENG_TYPE(sc_factory, eng::Behaviour)

 public:
  enum class EnumFactory {
    FireDepartment = 0,
    PoliceDepartment = 1,
    Port = 2,
    Taxi = 3,
    Hospital = 4,
    Administration = 5,
    Farmer = 6,
    Prison = 7,
    Building = 8,
    TransportCompany = 9
  };
  static constexpr int kWorkWindow = 12;
  static constexpr int kJobPanel = 1;
  static constexpr float kApproachDistance = 2;
  static constexpr float kIdleCheck = 2;
  static constexpr float kIconTurn = 100;
  static constexpr float kVehicleRemoveDelay = 10;
  // Text ids of the job lines in the general text list.
  static constexpr int kTextProfit = 3;
  static constexpr int kTextTime = 7;

  eng::Ref<WorldRules> script_network;
  eng::Ref<WindowOpener> script_windows;
  eng::Ref<sc_language> script_language;
  eng::Ref<gui_button2> but_continue;
  eng::Ref<gui_button2> but_end_work;
  eng::Ref<sc_vehicle_collider> script_vehicle_collider;
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<ClassAudioClip> sound_challenge;
  std::vector<ClassAudioClip> sound_challenge1;
  std::vector<ClassAudioClip> sound_patrol;
  AudioClipPath sound_loose;
  AudioClipPath sound_effect;
  eng::Ref<sc_vehicle> current_vehicle;
  eng::Ref<sc_mp_icon> vehicle_icon;
  eng::Ref<sc_mp_icon> target_icon;
  eng::Ref<sc_mp_icon> target_icon2;
  EnumFactory type = EnumFactory::FireDepartment;
  EnumFactory copy_type = EnumFactory::FireDepartment;
  std::vector<ClassWorker> worker_type;
  eng::Ref<eng::Transform> icon;
  eng::Ref<eng::Transform> icon_point;
  eng::Ref<sc_area> area;
  std::vector<int> man_type;
  std::vector<eng::Ref<eng::Transform>> points;
  std::vector<eng::Ref<eng::Transform>> objects;
  std::vector<ClassFactoryFire> fire_object;
  std::vector<int> random;
  eng::Ref<gui_label> text_profit;
  eng::Ref<gui_label> text_time;
  eng::Ref<gui_label> text_help;
  bool activate = false;
  bool work = false;
  int work_type = 0;
  int worker = 0;
  float time = 0;
  float timer_max = 10;
  eng::Ref<sc_fire> ob_fire;
  eng::Ref<sc_man> man;
  eng::Ref<sc_vehicle> man_vehicle;
  // The chosen variant, kept after the job ends; none before the first job.
  bool has_worker = false;
  ClassWorker current_worker;
  float timer = 0;

  void Start() override;
  void Update() override;

  // Starts the variant at index `worker`; refused while the player is wanted or the job runs.
  void Work();
  void EndWork();
  // Pays the chosen variant's reward into the money total.
  void AdMoney();
  // The fire point table: one entry per fire point, holding its set's index.
  void AddRandom();
  // A fire call: a fire at a random fire point, its marker, reward and time limit.
  void CreateFire();
  // The approach check, a delayed call that repeats itself.
  void FindPlayer();
  // Removes the ended job's vehicle if it stands empty by now.
  void DestroyVehicle();

  // The whole seconds left and the profit as the job lines show them.
  static int WholeSeconds(float seconds);
  // The reward and time limit of a fire `distance` metres from the player.
  static int FireMoney(float distance);
  static float FireTime(float distance);

  static void Reflect(eng::TypeBuilder<sc_factory>& t);

 private:
  sc_man* LocalMan() const;
  bool LocalManAlive() const;
  // Whether the approach check applies to `man` (on foot, free or working here).
  bool MayApproach(const sc_man& man) const;
  void ShowButtons(bool end_work);
  void HideButtons();
  void TurnIcon(float dt);
  void PollButtons();
  void DeliverVehicle();
  void RunLoop(float dt);
  void FireLoop(float dt);
  bool InJobVehicle() const;
  void Dress();
  void OrderVehicle();
  void PutOutFire();
  void ReleaseIcon(eng::Ref<sc_mp_icon>& marker, bool auto_dellete);
  void RemoveVehicle();
  void Undress();
  void SetHelp(int text_id);
  void SetProfit();
  void ClearLine(gui_label* line);
  void SetTimeLine();
  void PlayVoice(const std::vector<ClassAudioClip>& voice);
  void PlaySound(const AudioClipPath& clip);
  const sc_language* Language() const;
  bool Multiplayer() const;
};

template <>
struct eng::EnumNames<sc_factory::EnumFactory> {
  static constexpr std::array<std::pair<std::string_view, int>, 10> kNames{{
      {"FireDepartment", 0},
      {"PoliceDepartment", 1},
      {"Port", 2},
      {"Taxi", 3},
      {"Hospital", 4},
      {"Administration", 5},
      {"Farmer", 6},
      {"Prison", 7},
      {"Building", 8},
      {"TransportCompany", 9},
  }};
};
