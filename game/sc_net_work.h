#pragma once
// The game manager of a map scene: start-up from saved settings or room properties, teams and
// rules, the participants, the game steps of every mode with their round clock, the HUD
// counters and the return to the menu.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/scene_ads.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/variant.h"
#include "engine/net/network_view.h"
#include "game/game_setup_records.h"
#include "game_base/asset_paths.h"
#include "game_base/class_player_info.h"
#include "game_base/class_room_properties.h"
#include "game_base/class_weapon.h"
#include "game_base/match_rules.h"
#include "game_base/resource_handles.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_rules.h"
#include "windows/sc_windows.h"
#include "gui/map/sc_radar.h"

namespace eng {
class AudioSource;
class RoomClient;
struct NetPlayer;
}  // namespace eng
class ClassBulletType;
class ClassManTraffic;
class sc_animal;
class sc_flag;
class sc_collider_vehicle_simple;
class sc_controll_point;
class sc_game;
class sc_health;
class sc_object_network;
class sc_vehicle_collider;
class sc_info;
class sc_language;
class sc_man;
class sc_music;
class sc_player;
class sc_prison;
class sc_vehicle;
class sc_weapon;
class ClassInput;
class gui_label;
class gui_log_list;
class gui_rank;
class sc_mp_icon;

class sc_net_work : public WorldRules, public MatchRules {
  ENG_TYPE(sc_net_work, WorldRules)

 public:
  enum class EnumRadio { Damage = 0, ControllPoint = 1, BombPlanted = 2, BombDiffused = 3 };

  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kMenuLogKey = "menu_log";
  static constexpr const char* kLostConnection = "Problems with Internet connection.";
  static constexpr const char* kServerClosed = "The server was closed";
  // Saved key of the tester name; empty disables the tester bonus.
  static constexpr const char* kTesterNameKey = "tester_name";
  static constexpr const char* kDefaultTesterName = "B8M4D7S1L3F9";
  static constexpr float kStepPause = 10;
  static constexpr int kWinningRounds = 10;
  // No round clock runs longer than a day.
  static constexpr float kMaxClock = 24 * 3600;

  // Mode groups.
  static bool IsRoundMode(EnumMod m);
  static bool IsRespawnMode(EnumMod m);
  static bool IsTicketMode(EnumMod m);

  // --- Game state.
  float timer = 0;
  int round_time = 60;
  float re_spawn_timer = 0;

  // --- Set-up, teams and rules.
  ClassGame game;
  std::vector<ClassCountry> country;
  ClassCountry current_country;
  int max_teams = 2;
  int start_team = 0;
  int team_winner = 0;
  int team_count = 0;
  int bot_count = 12;
  int max_bots = 32;
  int fake_player_max = 8;
  float fp_timer = 0;
  int fp_timer_max = 10;
  float fp_timer_max_temp = 0;
  bool add_fake_player = false;
  bool friendly_fire = false;
  bool draw_names = false;
  bool tps = false;
  bool vehicles = false;
  bool vehicles_map = false;
  bool radio = false;
  bool end_round_sound = false;
  bool radio_important = false;
  bool admin = false;
  bool change_map = false;
  int change_map_name = 0;
  int vote_map_count = 0;
  bool start_level = false;
  bool start_money = false;
  int save_index = 0;
  std::string player_name = "Player";
  std::string profile_index;

  // --- Participants.
  std::vector<eng::Ref<sc_player_network>> bot_info;
  std::vector<eng::Ref<sc_player_network>> fake_player_info;
  std::vector<std::string> bot_name;
  std::vector<std::string> bot_name_temp;
  std::vector<std::string> bot_name_fake;
  std::vector<ClassWeapon> player_weapon;
  std::vector<eng::Ref<sc_controll_point>> controll_point;

  // --- Proximity scan results.
  eng::Ref<sc_controll_point> near_controll_point;

  // --- Templates.
  std::vector<eng::TemplateRef> mini_map_icon;
  // Creates or reuses a minimap marker for `_target` (none for `none`).
  eng::Ref<sc_mp_icon> CreateMMIcon(EnumMMIcon _icon, eng::Object* _target, bool _dir_arrow,
                                    bool _auto_dellete, bool _rotate_to_tar,
                                    bool _freez_rotate) override;
  void ReleaseMMIcon(sc_mp_icon& _icon, bool _auto_dellete) override;
  void UpdateMapIcons(sc_man& _man) override;
  // The radar icons of a flag and its base, in its team's colour.
  void TintFlagIcons(sc_flag& _flag);
  // The mode object's radar icon of `kind`, made once in `slot`; null without a radar.
  sc_radar_icon* ModeRadarIcon(eng::Ref<sc_radar_icon>& slot, EnumRadarIcon kind,
                               eng::Object* target);
  void ReleaseMapIcons(sc_man& _man) override;
  eng::TemplateRef vehicle_collider;
  eng::TemplateRef vehicle_collider_simple;
  eng::TemplateRef player_info_ob;
  eng::TemplateRef health_object;
  // Vehicle templates by vehicle number (the character templates are `man_res`).
  std::vector<ClassResourcesObject> vehicle_res;

  // --- References.
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_player> script_player;
  eng::Ref<eng::Object> script_minimap;
  eng::Ref<sc_music> music;
  eng::Ref<SceneAds> scene_ads;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<sc_vehicle> script_helicopter;
  eng::Ref<eng::Object> helecopter;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Object> but_inventory;
  // The participant who last killed the local player.
  eng::Ref<sc_player_network> script_killer;

  // --- Spawn choices; after a house purchase the bought house.
  int current_point = 0;
  std::vector<int> save_man;

  // --- HUD.
  eng::Ref<gui_label> lab_timer;
  eng::Ref<gui_label> lab_round_timer;
  eng::Ref<gui_label> lab_money;
  eng::Ref<gui_label> lab_money_shadow;
  eng::Ref<gui_label> lab_fps;
  eng::Ref<gui_label> lab_network;
  eng::Ref<gui_label> lab_win;
  eng::Ref<gui_label> lab_money_add;
  eng::Ref<gui_label> lab_money_add2;
  eng::Ref<gui_label> lab_cp_flag;
  eng::Ref<gui_label> lab_cp_bar;
  eng::Ref<gui_label> lab_cp_bar_back;
  eng::Ref<eng::Object> gui_controll_point;
  eng::Ref<gui_log_list> log_list;
  eng::Ref<gui_label> lab_reload_bullets;
  AudioClipPath sound_reload_bullets;

  // --- Audio.
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::AudioSource> audio_source_radio;
  eng::Ref<eng::AudioSource> audio_source_effects;
  eng::Ref<eng::AudioSource> audio_source_music;

  // --- Loop timers.
  float timer_5sec = 0;
  float timer_create_bot = 0;
  float connected_timer = 0;
  float spawn_vehicle_timer = 0;
  float respawn_vehicle_timer = 0;
  float log_timer = 0;
  float add_money_timer = 0;
  float training_timer = 0;
  int training_step = 0;
  float fps = 0;
  bool draw_fps = false;
  float spawn_vehicle_timer_max = 3;
  float respawn_vehicle_timer_max = 10;

  // --- Money, rank and progress.
  static constexpr int max_money = 10000;
  bool add_money = false;
  int add_money_count = 0;
  float play_timer = 0;
  int play_timer_money = 0;
  AudioClipPath sound_money;
  eng::Ref<::gui_rank> gui_rank;

  // --- Chat.
  static constexpr size_t kMaxLog = 50;
  static constexpr size_t kMaxAllLog = 1000;
  // Longest chat text in characters; longer lines are cut.
  static constexpr size_t kMaxChatText = 200;
  std::vector<ClassLog> log;
  std::vector<ClassLog> all_log;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // Start-up.
  void StartGame();
  void StartMod();
  // StartMod online, from the room's properties.
  void StartMod(const eng::Properties& room_properties);
  void SetSaveIndex();
  void Load();
  void AddMe();
  void StartLevel();
  // The joiner's StartLevel, once the master client's session record has arrived.
  void EnterWhenSessionKnown();
  void ActivateHelecopter();
  void OnPlayerDisconnected(const eng::NetPlayer& peer);

  // Game loop.
  void UpdateLevel();
  void CheckErrors();
  static std::string DrawTime(float t);
  // What a joiner sees until the next round begins: the text of his language, a blank and the
  // round's time left as DrawTime writes it.
  std::string RoundWaitText() const;
  // The English text, for a scene without a translation table.
  static constexpr std::string_view kRoundWaitText = "Wait for the next round:";
  // The scene's translation table, or null.
  const sc_language* Language() const;
  // A team's score runs from 0 to the rounds that win or the mode's tickets.
  int TeamScoreLimit() const;
  std::string_view SelectColor() const;

  // Rounds and games.
  void TeamWin(int _team) override;
  void TeamWinRpc(int _team);
  void RestartRound();
  void EnterFirstStep();
  void EndGame();
  void AllEndGame();
  void AllEndGameRpc(int _winner);
  void RestartGame();
  void RestartLevel();
  void ResetPlayerParams();
  // As ResetPlayerParams, but kills and deaths stay.
  void ResetPlayerParamsLevel();
  void ResetPlayerInfo() override;
  // Carries the weapons held at the end of a round into the loadout.
  void UpdateWeapon();
  void ClearScene();
  void ClearSceneQuick();
  void SetSpawnArea();
  void ChangeMap(int _map) override;
  void ChangeMapRpc(int _map);
  void InvokeChangeMap();
  void VoteMap() override;
  void VoteMapRpc();
  void OpenWindows(int _window) override;
  void OpenWindowsRpc(int _window);

  // Mode set-up of a new game or round.
  void SetControllPoints();
  void CalculateControllPoints();
  void SetBomb();
  void SetFlags();
  void SetWeaponRain();
  // Crates placed by a weapon rain without the supply aircraft.
  static constexpr int kRainCrates = 10;
  void PlaceCrate();
  // A weapon of the mode's list for a crate, drawn afresh each time; 0 when the list is empty.
  int RandomRainWeapon() const;

  // Participants.
  sc_player_network* AddPlayerNew(const std::string& _name, const std::string& _index, int _team,
                                  bool _player, bool _admin, bool _fake);
  void AddBot(bool _fake) override;
  void CreateBot();
  void SpawnBot(sc_player_network& record);
  void CreateFakePlayer();
  // Remove the oldest pretend player, the oldest bot.
  void RemFakePlayer();
  void RemBot() override;
  void SortList() override;
  void Spectator() override;
  void RestartBotInfo(bool _reset_kils);
  // Moves the local player to a team with at least two participants fewer.
  void StartBalance() override;

  // Spawn service.
  void SpawnMe(bool replace, int replace_man) override;
  eng::Transform* SpawnPlayerNew(int _man, bool _player, int _type, sc_player_network* _info,
                                 const eng::Vector3& _pos, const eng::Vector3& _rot);
  eng::Transform* SpawnPlayer(int _man, bool _player, sc_player_network* _info, int _point);
  void ReSpawnPlayer(sc_man& _man) override;
  void ReSpawnBot(sc_man& _man) override;
  sc_vehicle* SpawnVehicle(int _vehicle, const eng::Template* _template,
                           const eng::Transform& _point, bool _health);
  sc_vehicle* SpawnVehiclePos(int _vehicle, const eng::Vector3& _pos, const eng::Vector3& _rot);
  sc_health* CreateHealthBar(eng::Object& _target);
  sc_vehicle_collider* SpawnVehicleOnEmpty(int _vehicle, eng::Object& _point) override;
  sc_collider_vehicle_simple* SpawnVehicleSimple(const ClassManTraffic& _man);
  sc_animal* CreateAnimal(const eng::TemplateRef& _template, const eng::Transform& _point);
  sc_object_network* CreateObject(int _object, const eng::Vector3& _pos, const eng::Vector3& _rot,
                                  bool _network_false);
  eng::Object* CreateWorldObject(int _object, const eng::Vector3& _pos, const eng::Vector3& _rot,
                                 bool _network_false) override;
  void DestroyObject(sc_object_network& _object);
  void DestroyObject(eng::Object& _object) override;
  int ObjectType(const eng::Object& _object) const override;
  void DestroyAllObject(sc_object_network& _object);
  // Creates a template online over the network by name, offline locally; null on failure.
  eng::Object* CreateFromTemplate(ClassResourcesObject& _res, const eng::Vector3& _pos,
                                  const eng::Quaternion& _rot);
  eng::Object* CreateFromTemplate(const eng::Template& _template, const std::string& _name,
                                  const eng::Vector3& _pos, const eng::Quaternion& _rot) override;
  // The free-spot probe of a spawn area: ten tries, then the eleventh point untested.
  eng::Vector3 FreeSpot(const sc_area& _area) const;
  // Stores the last killer of the local player for the killer window.
  void SetKiller(sc_player_network& _killer) override;

  // Deaths, kills and score.
  void PlayerKill(sc_man* _killer, sc_man* _victim);
  void WTAddScore(sc_man& _man, bool _plus);
  void AddScore(sc_man& _man) override;
  void AddScoreRpc(int _team);
  void PlayerDeath(sc_man& _man) override;
  void OpenKillerWindow();
  void CloseKillerWindow();
  void InvokeAH();
  // Plays general event clip `_sound` of the registry's `sound_other` on `audio_source`.
  void OtherSoundPlay(int _sound);
  // The round-start go call: a voice clip of the current language, then the music resumes.
  void TeamGoRpc();
  void TeamGo();
  // The end music, when the player's options allow it.
  void MusicSound();
  void TeamScoreSound(int _team);
  void TeamWinSound(int _team);
  void TeamOtherSound(int _team, int _sound);
  void TeamOtherSoundNet(int _team, int _sound);
  void TeamOtherSoundNetRpc(int _team, int _sound);

  // Money, progress and chat.
  void AddMoney(int _money, int _type, bool _sound, bool _max, int _max_money) override;
  bool CheckMoney(int _price, bool _window) override;
  void AddRankScore(int _score) override;
  void Save() override;
  void OpenMoneyPlus();
  void AddBotMoney(int _winner);
  // The play-time reward text for a total of played minutes.
  std::string PlayTimeText(int _minutes) const;
  void MessageSend(const std::string& _message, int _type, bool _all) override;
  void MessageSendRpc(std::string _message, int _type, bool _all);
  void AddLog(const ClassLog& _log);
  void AddKillsList(const std::string& _name1, const std::string& _name2, int _team1, int _team2,
                    int _weapon);
  void AddKillsListRpc(std::string _name1, std::string _name2, int _team1, int _team2, int _weapon);
  // A join (1) or leave (2) notice from this peer's own room events; never sent to others.
  void AddNotice(const std::string& _text, int _type);
  // A pretend player's join (1) or leave (2) notice: the master client tells every peer, as the
  // room tells them of a human.
  void FakePlayerNotice(const std::string& _text, int _type);
  void FakePlayerNoticeRpc(std::string _text, int _type);

  // Proximity scan and team vehicles.
  void Timer1();
  // Nearest vehicle with a free seat in reach of the local character (near_vehicle), and the
  // first whose baggage point is at hand (near_baggage_vehicle).
  void FindVehicle();
  sc_vehicle* FindBaggageVehicle(const sc_man& _man, const sc_game& _game) const;
  void FindObject();
  void FindWeapon();
  // In the modes with ammunition points: a refill step at the first point in reach.
  void FindBulletPoints();
  // One refill step: the next weapon of the local character's list buys one clip when it has
  // few and the money covers it.
  void ReloadBullets();
  // Position in the local character's weapon list of the next refill.
  int reload_weapon = 0;

  // Houses and the prison.
  eng::Ref<sc_prison> prison;
  void BuyHouse(int _house, const std::string& _id, const std::string& _name) override;
  void BuyHouseRpc(int _house, std::string _id, std::string _name);
  void SetHouse(int _house, const std::string& _id, const std::string& _name) override;
  void SetHouseRpc(int _house, std::string _id, std::string _name);
  void SetTimeHouse(int _house);
  void SetTimeHouseRpc(int _house);
  void OpenHouse(bool _open, int _house) override;
  void OpenHouseRpc(bool _open, int _house);
  void ActivateHouses() override;
  void CheckHouses();
  void SaveHouse(int _house, const std::string& _id, const std::string& _name);
  const std::string& ProfileIndex() const override { return profile_index; }
  // The prisoner's sentence is over: back outside the prison as the player's own character.
  void ResetPrisoner();
  void FindControllPoints();
  // The team vehicles: each empty place of a team base gets its country's vehicle of the
  // place's type; one standing empty away from its spot goes back after about a minute.
  void SpawnVehicle();
  void ReSpawnVehicle();
  void SpawnTeamVehicle(int _team, ClassCPVehicle& _place);
  void ReturnTeamVehicle(ClassCPVehicle& _place);
  void SeatDriver(sc_vehicle& _vehicle, bool _own_player) override;
  void AutoDrive(sc_vehicle& _vehicle) override;

  // A radio voice line with a chance in percent.
  void Radio(EnumRadio _radio, int _procent, bool _important);

  // Online: this peer is the room's master client. Never offline.
  bool IsMasterClient() const;
  // This peer runs the rules: the master client, or the single player offline.
  bool RunsRules() const override;
  bool online() const { return online_; }
  // The room client while online and the network service exists; null otherwise.
  eng::RoomClient* Room() const;

  // Rules of the current mode, or null when the scene has none for it.
  const ClassGameMod* CurrentMod() const override;
  // The team's country record, or null.
  const ClassCountry* TeamCountry(int team) const override;
  const eng::Color* TeamColor(int team) const override;
  int TeamCount() const override;
  int TeamScore(int team) const override;
  int TeamControllPoints(int team) const override;
  int TeamManCount(int team) const override;
  const std::vector<ClassLog>& ChatLog() const override { return log; }
  const std::vector<eng::Ref<sc_area>>& PatrolAreas() const override;
  const std::vector<eng::Ref<sc_area>>* TeamSpawnAreas(int team) const override;
  std::vector<eng::Vector3> BombSites() const override;
  BombGoal Bomb() const override;
  FlagGoal TeamFlag(int team) const override;
  std::vector<ControllPointGoal> ControllPoints() const override;
  int LocalTeam() const;

  // "mod <mode> step <step> timer <seconds>", for the program's summary line.
  std::string SummaryText() const;

  // The match windows' view of the manager.
  std::vector<SpawnPoint> SpawnPoints() const override;
  int CurrentPoint() const override { return current_point; }
  void SetCurrentPoint(int point) override { current_point = point; }
  std::vector<TeamRows> Teams() const override;
  const Records& Spectators() const override { return game.spector_player; }
  const std::vector<ClassLog>& FullLog() const override { return all_log; }
  const sc_player_network* Killer() const override { return script_killer.Get(); }
  int Winner() const override { return team_winner; }
  int ComingMap() const override { return change_map_name; }
  ShownRules Rules() const override;
  const std::string& PlayerName() const override { return player_name; }
  int FakePlayerMax() const override { return fake_player_max; }
  void SetFakePlayerMax(int limit) override { fake_player_max = limit; }
  void OpenMenu() override;
  void LeaveToMenu() override;

  static void Reflect(eng::TypeBuilder<sc_net_work>& t);

 private:
  // The scene's window manager behind `script_windows`.
  sc_windows* Windows() const;
  const sc_info* Catalogue() const;
  // A map number of the catalogue; logs and refuses any other.
  bool IsCatalogueMap(int _map) const;
  // The bomb back to its team's base.
  void BombOnBase();
  // The set-up of the current mode's objects at a new game.
  void SetUpMode();
  void ReadOptions();
  // A new profile id, saved, when none is saved yet.
  void MakeProfileIndex();
  // Country of team slot `_slot` when no choice is saved.
  int DefaultCountry(int _slot) const;
  // Outside mode Bomb the bomb and its plant points are not in the world.
  void HideBomb();
  // The flags and their bases belong to CaptureFlag only.
  void HideFlags();
  // Dresses and arms the local player's new character from the current loadout.
  void DressAndArm(sc_man& man, sc_player_network& me);
  void StartModOnline(const eng::Properties& properties);
  void StartModOffline();
  void StartModCommon();
  void AddTeam(int slot, int country_index);
  void ShowClocks();
  void RestartHelecopter();
  // The mode's start money plus 2000 a rank, when the mode deals in money.
  void AddStartMoney(int _base);
  // Takes a bot's or pretend player's record out of the game and destroys it.
  void RemoveRecord(sc_player_network& _record);
  void PayBotStartMoney(sc_player_network& _record) const;
  // The team-set-up record of the current mode for `_team`, or null.
  const ClassGameTeam* ModeTeam(int _team) const;
  // A random clip of `_clips` on `_source`; false when nothing was played.
  bool PlayRandom(eng::AudioSource* _source, const std::vector<AudioClipPath>& _clips);
  // Clip number `_sound` of `_clips` on `_source`; nothing for a number outside the list.
  void PlayClip(eng::AudioSource* _source, const std::vector<AudioClipPath>& _clips, int _sound);
  void PauseMusic(bool _pause);
  // The clip list of a voice list in the current language.
  const std::vector<AudioClipPath>* VoiceClips(const std::vector<ClassAudioClip>& _list) const;

  void UpdateHud(float dt);
  void UpdateFps(float dt);
  void UpdateConnectionLabel(float dt);
  void UpdateControllPointPanel();
  void UpdateFiveSeconds(float dt);
  void UpdateRules(float dt);
  void UpdateRespawnWindow(float dt);
  void UpdateMoneyLabel(float dt);
  void UpdateLogList(float dt);
  void UpdateStartAndConnection();
  void UpdateLoadoutMirror();
  void UpdateDeveloperKeys();
  // The waiting joiner's notice on the winner label, with the round's time left.
  void UpdateRoundWait();
  // Online, peers that enter together balanced on what they saw before the others' choices
  // came: while this player waits untouched in the loadout, he moves again when he is the
  // newest waiting player of a team two larger than another.
  void UpdateBalance();
  // The StartBalance step: true when the player moved.
  bool MoveToSmallerTeam();
  // Every record has had its owner's values.
  bool EveryRecordHeard() const;
  // No other human of the local player's team who has no character yet entered after him.
  bool NewestWaitingOfTeam() const;

  void StepMachine(float dt);
  void StepRounds(float dt, bool bomb);
  void StepTickets(float dt);
  void StepCaptureFlag(float dt);
  void StepCapturePoint(float dt);
  // The guided tutorial: one step a frame while "training" is not saved.
  void StepTraining(float dt);
  bool TrainingStepDone(int step, float dt);
  void TrainingAct(int step);
  void TrainingHideControls(ClassInput& in);
  bool TrainingStickPushed() const;
  bool TrainingNearPoint(int index) const;
  const eng::Object* TrainingPoint(int index) const;
  bool WindowOpen(int index) const;
  bool CurrentWeaponKind(int kind) const;
  bool CurrentWeaponThrown() const;
  bool CurrentWeaponFlag(bool sc_weapon::*flag) const;
  bool TargetsHit(int first, int last);
  sc_target* Target(int index) const;
  void ShowTargetArrows(int first, int last);
  void StandTargetAgain(int index);
  bool TrainingTimerDone(float dt);
  bool GrenadeButtonPressed() const;
  void TrainingMoveTo(int index, int aim, const eng::Vector3& shift = {});
  void TrainingFace(int aim, const eng::Vector3& from);
  eng::Object* TrainingMiniMap() const;
  void SwitchBuyToPlay();
  // The countdown rule: false while a vote window is open.
  bool CountDown(float dt);
  void CreateBotEvery(float dt, float interval);
  int LastTeamStanding() const;
  bool VoteWindowOpen() const;
  void OpenWindow(int index);
  void ReturnToMenu(const char* message);

  // Sends a remote call of this manager through its network view; offline, or without a view,
  // the handler runs at once on this peer.
  template <class... Args>
  void SendRpc(std::string_view method, eng::RpcTarget target, Args&&... args) {
    eng::RPC(*this, method, target, std::forward<Args>(args)...);
  }
  // Saved key of this save slot and mode: slot, `_name`, mode number.
  std::string SlotKey(const std::string& _name) const;
  // The buyer may own house `_house`: it exists and nobody else owns it.
  bool MayOwn(int _house, const std::string& _id) const;
  void ShowBoughtClip(const ClassBulletType& _kind);
  // The participant record of the sender of the call being handled (this peer's own for a
  // direct call or offline); null for a sender without one.
  const sc_player_network* SenderRecord() const;
  // For handlers that only the master client may send: false (logged) for another sender.
  bool SenderIsMaster(std::string_view method) const;
  // The sender of the call being handled owns a participant record on the team (always true
  // outside a room).
  bool SenderOwnsRecordOnTeam(int _team) const;
  // The display name of the sender of the call being handled, from its own participant record.
  std::optional<std::string> SenderName() const;

  bool online_ = false;
  bool returning_to_menu_ = false;
  // A joiner enters the running game once it knows the master client's game step.
  bool entry_pending_ = false;
  bool session_known_ = false;
  // A joiner who came in the middle of a round waits, on the HUD, for the next one.
  bool awaits_round_ = false;
  // The balance may still move the local player: he has neither bought, picked a team nor
  // spawned since it placed him on `balance_team_` with `balance_money_` in hand.
  bool balance_open_ = false;
  int balance_team_ = -1;
  int balance_money_ = 0;
  // The whole second and the language the waiting notice was last written for.
  int round_wait_second_ = -1;
  int round_wait_language_ = -1;
  // A game has been started on this peer's rules.
  bool game_played_ = false;
  int room_callbacks_ = 0;
};
