/*
 * Runs the part of a city job that is common to the building types: offering it, starting it,
 * paying for it and cleaning up. FindPlayer sets `activate` near the icon, and Update then polls
 * the buttons. Work copies the chosen variant into current_worker, which dressing, the vehicle
 * order and the pay all read. The vehicle arrives later: OrderVehicle keeps a placer, and
 * DeliverVehicle checks it each frame until it holds a vehicle. EndWork undoes all this and clears
 * `work` last; it also runs when the player dies or the job vehicle is lost.
 */
#include "city/sc_factory.h"

#include <cmath>

#include "characters/sc_man.h"
#include "city/sc_fire.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/sc_area.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"

namespace {

// Guards an index that comes from a field or a setting: negative values and those past the end are
// refused, so an empty list refuses every index.
template <class T>
bool InList(int i, const std::vector<T>& list) {
  return i >= 0 && i < static_cast<int>(list.size());
}

// Picks a random element. The list must not be empty, which the callers check first; the upper
// bound given to Range is the size, so it has to be exclusive.
template <class T>
const T& Draw(eng::Runtime& rt, const std::vector<T>& list) {
  return list[rt.random().Range(0, static_cast<int>(list.size()))];
}

}  // namespace

void sc_factory::Start() {
  Invoke("FindPlayer", kIdleCheck);
  // CreateFire draws from this table, so it is rebuilt here from the fire sets, replacing whatever
  // the `random` field held.
  AddRandom();
  WorldRules* network = script_network.Get();
  // The fire station pays for the fires that water puts out.
  if (network && type == EnumFactory::FireDepartment && !network->fire_department) {
    network->fire_department = this;
  }
}

// Looked up anew on each call instead of being stored, because the player's character can change,
// for example when a uniform is put on.
sc_man* sc_factory::LocalMan() const {
  const WorldRules* network = script_network.Get();
  return network ? network->script_man.Get() : nullptr;
}

// A missing character counts as not alive, so a running job also ends when there is no local
// player.
bool sc_factory::LocalManAlive() const {
  const sc_man* local = LocalMan();
  return local && !local->death;
}

// The last test lets the player through whatever his work code while this building's own job runs;
// otherwise he could not reach the end-job button.
bool sc_factory::MayApproach(const sc_man& local) const {
  if (local.death || local.script_vehicle || !enabled()) return false;
  return local.work == 0 || local.work == 8 || work;
}

// The next check is due after the square root of half the distance: 2 s at 8 m, 1 s at the 2 m
// limit. While the check does not apply, it idles at a fixed interval.
void sc_factory::FindPlayer() {
  const sc_man* local = LocalMan();
  if (!local || !MayApproach(*local) || !icon) {
    Invoke("FindPlayer", kIdleCheck);
    return;
  }
  const float d = (local->transform().position() - icon->position()).Magnitude();
  if (d < kApproachDistance) {
    activate = true;
    // Called on every check within range, so the buttons swap if the job starts or ends while the
    // player stands here.
    ShowButtons(work);
  } else if (activate) {
    activate = false;
    HideButtons();
  }
  Invoke("FindPlayer", std::sqrt(d * 0.5f));
}

void sc_factory::ShowButtons(bool end_work) {
  gui_button2* take = but_continue.Get();
  gui_button2* end = but_end_work.Get();
  // The take-job button should be the opposite of end_work, so equality means it is in the wrong
  // state. Both lines switch a button only when its state has to change.
  if (take && take->enabled() == end_work) take->set_enabled(!end_work);
  if (end && end->enabled() != end_work) end->set_enabled(end_work);
}

void sc_factory::HideButtons() {
  if (gui_button2* take = but_continue.Get(); take && take->enabled()) take->set_enabled(false);
  if (gui_button2* end = but_end_work.Get(); end && end->enabled()) end->set_enabled(false);
}

void sc_factory::Update() {
  const float dt = runtime().time().delta_time();
  TurnIcon(dt);
  if (activate) PollButtons();
  // Done before the job test and the loop, so a vehicle that has just arrived is already
  // current_vehicle when the loop looks at it in the same frame.
  DeliverVehicle();
  if (!work) return;
  if (!LocalManAlive()) return EndWork();
  RunLoop(dt);
  // `work` is tested again so that a job ended during the loop step is not ended twice.
  if (work && current_vehicle && current_vehicle->death) EndWork();
}

void sc_factory::TurnIcon(float dt) {
  if (eng::Transform* turning = icon.Get()) {
    turning->Rotate(eng::Vector3::Up(), kIconTurn * dt, eng::Space::kWorld);
  }
}

void sc_factory::PollButtons() {
  gui_button2* take = but_continue.Get();
  if (take && take->down_pressed && LocalManAlive()) {
    // The press is used up even if no window manager is set; otherwise it would be handled again
    // next frame.
    take->down_pressed = false;
    if (WindowOpener* windows = script_windows.Get()) {
      // The window learns which building it serves from this field, so it is set before the window
      // opens.
      windows->script_factory = &object();
      windows->OpenWindow(kWorkWindow);
    }
    return;
  }
  gui_button2* end = but_end_work.Get();
  if (end && end->down_pressed) {
    end->down_pressed = false;
    EndWork();
  }
}

void sc_factory::DeliverVehicle() {
  sc_vehicle_collider* placer = script_vehicle_collider.Get();
  // The placer holds no vehicle until it has made one; until then this returns and tries again
  // next frame.
  if (!placer || !placer->vehicle) return;
  current_vehicle = placer->vehicle;
  if (WorldRules* network = script_network.Get()) {
    vehicle_icon = network->CreateMMIcon(WorldRules::EnumMMIcon::arrow_big_green,
                                         &current_vehicle->object(), true, true, false, false);
  }
  if (type == EnumFactory::Taxi) current_vehicle->locked = false;
  // Forgotten before it is destroyed, so the same placer cannot deliver a second time.
  script_vehicle_collider = nullptr;
  runtime().Destroy(&placer->object());
}

void sc_factory::RunLoop(float dt) {
  // The other job types' loops come with their jobs; their variants already dress, order the
  // vehicle and pay.
  if (type == EnumFactory::FireDepartment) FireLoop(dt);
}

// Leaves everything unchanged if the variant index is out of range. The order matters:
// current_worker must be filled before Dress and OrderVehicle draw from it.
void sc_factory::Work() {
  sc_man* local = LocalMan();
  if ((local && local->band > 0) || work) return;
  if (!InList(worker, worker_type)) {
    eng::Log::Warn("sc_factory: ", object().name(), " has no job variant ", worker);
    return;
  }
  // A copy, so the distance reward that CreateFire later writes into money2 leaves the variant
  // itself untouched.
  current_worker = worker_type[worker];
  has_worker = true;
  Dress();
  OrderVehicle();
  // Dress may have respawned the player, so the pointer fetched at the top could be stale and is
  // read again.
  if (work_type > 0 && (local = LocalMan())) local->work = work_type;
  if (WindowOpener* windows = script_windows.Get()) windows->OpenHelper(kJobPanel);
  work = true;
  eng::Log::Info("sc_factory: ", object().name(), ": job ", worker, " taken");
}

void sc_factory::Dress() {
  WorldRules* network = script_network.Get();
  // A variant without characters has no uniform, and the player keeps his looks.
  if (!network || current_worker.man.empty()) return;
  network->SpawnMe(true, Draw(runtime(), current_worker.man));
}

void sc_factory::OrderVehicle() {
  WorldRules* network = script_network.Get();
  // An empty vehicle list means a job without a vehicle and is no error, unlike a missing point,
  // which is logged. Of the points, the first one is used.
  if (!network || current_worker.vehicle.empty()) return;
  eng::Transform* point =
      current_worker.vehicle_point.empty() ? nullptr : current_worker.vehicle_point[0].Get();
  if (!point) {
    eng::Log::Warn("sc_factory: ", object().name(), " has no job vehicle point");
    return;
  }
  sc_vehicle_collider* placer =
      network->SpawnVehicleOnEmpty(Draw(runtime(), current_worker.vehicle), point->object());
  script_vehicle_collider = placer;
  if (!placer) return;
  placer->dont_destroy = true;
  placer->open_for_player = true;
}

// May be called with no job running: each step tolerates missing objects, and just the log line
// depends on `work`.
void sc_factory::EndWork() {
  if (work) eng::Log::Info("sc_factory: ", object().name(), ": job ended");
  if (type == EnumFactory::FireDepartment) PutOutFire();
  ReleaseIcon(target_icon, false);
  ReleaseIcon(target_icon2, true);
  ReleaseIcon(vehicle_icon, false);
  sc_man* local = LocalMan();
  if (local && work_type != 0) local->work = 0;
  RemoveVehicle();
  if (eng::AudioSource* source = audio_source.Get()) source->Stop();
  // A target without player_info is removed after a delay; one that has it is merely forgotten.
  if (sc_man* target = man.Get(); target && !target->player_info) {
    target->challenge = 0;
    target->Invoke("DestroyMan", kVehicleRemoveDelay);
  }
  man = nullptr;
  Undress();
  if (WindowOpener* windows = script_windows.Get()) windows->OpenHelper(0);
  work = false;
}

void sc_factory::PutOutFire() {
  // Twice the present strength is more than the fire has left: a fire of 30 takes 60.
  if (sc_fire* fire = ob_fire.Get()) fire->Damage(fire->fire_power * 2);
}

void sc_factory::ReleaseIcon(eng::Ref<sc_mp_icon>& marker, bool auto_dellete) {
  WorldRules* network = script_network.Get();
  if (sc_mp_icon* shown = marker.Get(); shown && network) {
    network->ReleaseMMIcon(*shown, auto_dellete);
  }
  // Cleared even when there was nothing to release, so no later call can release the same marker
  // again.
  marker = nullptr;
}

void sc_factory::RemoveVehicle() {
  // A placer that has not delivered yet would deliver to a job that no longer runs.
  if (sc_vehicle_collider* placer = script_vehicle_collider.Get()) {
    runtime().Destroy(&placer->object());
    script_vehicle_collider = nullptr;
  }
  sc_vehicle* vehicle = current_vehicle.Get();
  if (!vehicle) return;
  // current_vehicle keeps its value, because the delayed second try needs it.
  vehicle->DestroyVehicle();
  // A vehicle the player still sat in stays; it goes once it is empty by the second try.
  Invoke("DestroyVehicle", kVehicleRemoveDelay);
}

void sc_factory::DestroyVehicle() {
  // A job taken within the delay may already have its own vehicle in current_vehicle. If a job
  // ends and the next starts 4 s later, the try at 10 s finds `work` set and leaves that vehicle
  // alone.
  if (work) return;
  if (sc_vehicle* vehicle = current_vehicle.Get()) vehicle->DestroyVehicle();
}

// Respawns the player with -1 in place of a template index. It is skipped if the variant had no
// uniform, or if he is dead or sitting in a vehicle.
void sc_factory::Undress() {
  WorldRules* network = script_network.Get();
  const sc_man* local = LocalMan();
  if (!network || current_worker.man.empty() || !local || local->death || local->script_vehicle)
    return;
  network->SpawnMe(true, -1);
}

// Works after the job has ended too, since has_worker and current_worker outlast it. With money
// 100 and a distance reward of 30 it pays 130.
void sc_factory::AdMoney() {
  WorldRules* network = script_network.Get();
  if (!has_worker || !network) return;
  const int pay = current_worker.money + current_worker.money2;
  eng::Log::Info("sc_factory: ", object().name(), ": paid ", pay);
  network->AddMoney(pay, 0, true, true, 10000);
}

// The building's own table wins over the game manager's. The result may be null, and callers then
// leave the word out or the line as it was.
const sc_language* sc_factory::Language() const {
  if (const sc_language* table = script_language.Get()) return table;
  const WorldRules* network = script_network.Get();
  return network ? network->script_language.Get() : nullptr;
}

void sc_factory::SetHelp(int text_id) {
  gui_label* line = text_help.Get();
  const sc_language* table = Language();
  if (line && table) table->Read(table->text_0, text_id, line->text);
}

void sc_factory::ClearLine(gui_label* line) {
  if (line) line->text.clear();
}

// Shows the same sum that AdMoney pays. Without a text table the word is empty and the line reads
// " - 130$".
void sc_factory::SetProfit() {
  gui_label* line = text_profit.Get();
  const sc_language* table = Language();
  if (!line) return;
  const std::string_view word = table ? table->Text(table->text_0, kTextProfit).value_or("") : "";
  line->text = std::string(word) + " - " +
               std::to_string(current_worker.money + current_worker.money2) + "$";
}

void sc_factory::SetTimeLine() {
  gui_label* line = text_time.Get();
  const sc_language* table = Language();
  if (!line) return;
  const std::string_view word = table ? table->Text(table->text_0, kTextTime).value_or("") : "";
  line->text = std::string(word) + " - " + std::to_string(WholeSeconds(time)) + " s";
}

// Drops the fraction and never goes below zero: 20.9 shows as 20, -0.5 as 0.
int sc_factory::WholeSeconds(float seconds) {
  return seconds > 0 ? static_cast<int>(seconds) : 0;
}

// The list is indexed by language, with 0 used if there is no text table. A language without a
// recording stays silent, and the first clip is the one played.
void sc_factory::PlayVoice(const std::vector<ClassAudioClip>& voice) {
  const sc_language* table = Language();
  const int language = table ? table->language : 0;
  if (!InList(language, voice) || voice[language].clip.empty()) return;
  PlaySound(voice[language].clip[0]);
}

void sc_factory::PlaySound(const AudioClipPath& clip) {
  eng::AudioSource* source = audio_source.Get();
  if (!source || clip.empty()) return;
  if (eng::AudioClip* loaded = runtime().resources().Load<eng::AudioClip>(clip)) {
    source->PlayOneShot(loaded);
  }
}

// Counts as single player when no registry is found.
bool sc_factory::Multiplayer() const {
  const WorldAssets* registry = WorldAssets::Of(*this);
  return registry && registry->multiplayer;
}

void sc_factory::Reflect(eng::TypeBuilder<sc_factory>& t) {
  t.Field("script_network", &sc_factory::script_network);
  t.Field("script_windows", &sc_factory::script_windows);
  t.Field("script_language", &sc_factory::script_language);
  t.Field("but_continue", &sc_factory::but_continue);
  t.Field("but_end_work", &sc_factory::but_end_work);
  t.Field("script_vehicle_collider", &sc_factory::script_vehicle_collider);
  t.Field("audio_source", &sc_factory::audio_source);
  t.Field("sound_challenge", &sc_factory::sound_challenge);
  t.Field("sound_challenge1", &sc_factory::sound_challenge1);
  t.Field("sound_patrol", &sc_factory::sound_patrol);
  t.Field("sound_loose", &sc_factory::sound_loose);
  t.Field("sound_effect", &sc_factory::sound_effect);
  t.Field("current_vehicle", &sc_factory::current_vehicle);
  t.Field("type", &sc_factory::type);
  t.Field("copy_type", &sc_factory::copy_type);
  t.Field("worker_type", &sc_factory::worker_type);
  t.Field("icon", &sc_factory::icon);
  t.Field("icon_point", &sc_factory::icon_point);
  t.Field("area", &sc_factory::area);
  t.Field("man_type", &sc_factory::man_type);
  t.Field("points", &sc_factory::points);
  t.Field("objects", &sc_factory::objects);
  t.Field("fire_object", &sc_factory::fire_object);
  t.Field("random", &sc_factory::random);
  t.Field("text_profit", &sc_factory::text_profit);
  t.Field("text_time", &sc_factory::text_time);
  t.Field("text_help", &sc_factory::text_help);
  t.Field("activate", &sc_factory::activate);
  t.Field("work", &sc_factory::work);
  t.Field("work_type", &sc_factory::work_type);
  t.Field("worker", &sc_factory::worker);
  t.Field("time", &sc_factory::time);
  t.Field("timer_max", &sc_factory::timer_max);
  t.Field("ob_fire", &sc_factory::ob_fire);
  t.Field("timer", &sc_factory::timer);
  // Invoke refers to FindPlayer and DestroyVehicle by these strings, so a renamed method needs
  // both places changed.
  t.Method("Work", &sc_factory::Work);
  t.Method("EndWork", &sc_factory::EndWork);
  t.Method("AdMoney", &sc_factory::AdMoney);
  t.Method("FindPlayer", &sc_factory::FindPlayer);
  t.Method("DestroyVehicle", &sc_factory::DestroyVehicle);
  t.Method("CreateFire", &sc_factory::CreateFire);
}
