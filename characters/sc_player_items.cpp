// The player controller's carried items (taking, storing, dropping and using them) and the
// body needs: power and satiety every five seconds, and the wanted step.
#include <algorithm>
#include <optional>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game_base/house_storage.h"
#include "game_base/item_records.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr int kInventoryWindow = 11;
constexpr int kForcedDropPanel = 1;
constexpr int kNoEnergyText = 100;
constexpr int kForcedDropCycle = 4;
constexpr int kInventoryScale = 1;
constexpr int kHeavyScale = 3;
constexpr float kForcedDropPower = 5;
constexpr float kPowerRestLimit = 50;

float Clamp100(float value) {
  return std::clamp(value, 0.0f, 100.0f);
}

}  // namespace

const ClassTakeObject* sc_player::CarriedItem(const sc_man& man) const {
  const WorldAssets* game = script_game.Get();
  const int item = man.current_object;
  if (!game || item <= 0 || item >= static_cast<int>(game->take_object.size())) return nullptr;
  return &game->take_object[static_cast<size_t>(item)];
}

// Hands empty: the world object in reach becomes the carried item.
void sc_player::TakeObject() {
  sc_man* man = ControlledMan();
  WorldRules* network = script_network.Get();
  if (!man || !network || !network->near_object) return;
  // Hands holding an item, with a model or without, are full.
  if (man->take_object_script || man->current_object > 0) return;
  eng::Object& near = *network->near_object;
  man->take_object = network->ObjectType(near);
  network->DestroyObject(near);
}

void sc_player::ButBaggage() {
  sc_man* man = ControlledMan();
  WorldRules* network = script_network.Get();
  if (!man || !network) return;
  sc_vehicle* trunk = network->near_baggage_vehicle.Get();
  const ClassTakeObject* item = CarriedItem(*man);
  if (item && item->drop) {
    // Inside a house the item goes into its storage, or stays in the hands when that is full.
    if (HouseStorage* home = man->script_home.Get()) {
      if (home->TakeObject(man->current_object)) man->DropObject(false);
      return;
    }
    if (!trunk || trunk->baggage_scale < item->scale) return;
    trunk->TakeObject(man->current_object);
    man->DropObject(false);
    return;
  }
  if (!trunk) return;
  WindowOpener* windows = script_windows.Get();
  if (!windows) return;
  windows->script_vehicle = trunk;
  if (windows->window_index != kInventoryWindow) windows->OpenWindow(kInventoryWindow);
}

void sc_player::ButDropObject() {
  sc_man* man = ControlledMan();
  if (!man) return;
  const ClassTakeObject* item = CarriedItem(*man);
  if (item && item->drop) man->DropObject(true);
}

void sc_player::ButInventory() {
  sc_man* man = ControlledMan();
  WorldRules* network = script_network.Get();
  if (!man || !network) return;
  const ClassTakeObject* item = CarriedItem(*man);
  if (item && item->drop) {
    if (item->scale > kInventoryScale) return;
    auto free = std::find(network->inventory.begin(), network->inventory.end(), 0);
    if (free == network->inventory.end()) return;
    *free = man->current_object;
    man->DropObject(false);
    return;
  }
  WindowOpener* windows = script_windows.Get();
  if (!windows) return;
  windows->script_house = nullptr;
  windows->script_vehicle = nullptr;
  windows->OpenWindow(kInventoryWindow);
}

// An item of use 1 is eaten, drunk or applied and goes; every usable item plays its sound.
void sc_player::UseObject() {
  sc_man* man = ControlledMan();
  WorldRules* network = script_network.Get();
  if (!man) return;
  const ClassTakeObject* item = CarriedItem(*man);
  if (!item || item->use <= 0) return;
  const AudioClipPath sound = item->sound_use;
  if (item->use == 1) {
    if (item->add_health != 0) man->health = std::min(man->health_max, man->health + item->add_health);
    if (network && item->add_power != 0) network->power = Clamp100(network->power + item->add_power);
    if (network && item->add_satiety != 0) {
      network->satiety = Clamp100(network->satiety + item->add_satiety);
    }
    drink_effect += item->add_drink_effect;
    man->DropObject(false);
  }
  PlayItemSound(sound);
}

// The use button and key act only for an item that can be used.
void sc_player::UseCarried(const sc_man& man) {
  const ClassTakeObject* item = CarriedItem(man);
  if (item && item->use > 0) UseObject();
}

void sc_player::PlayItemSound(const AudioClipPath& clip) {
  eng::AudioSource* source = audio_source.Get();
  if (!source || clip.empty()) return;
  if (eng::AudioClip* loaded = runtime().resources().Load<eng::AudioClip>(clip)) {
    source->PlayOneShot(loaded, 1);
  }
}

// The house storage belongs to the city's house interiors, which this controller cannot reach
// yet: nothing opens until a house can say who owns it.
void sc_player::ButHouse() {}

void sc_player::HealthTimer() {
  health_timer = 0;
  sc_man* man = script_man.Get();
  WorldRules* network = script_network.Get();
  if (!man || !network) return;
  const bool moving = man->speed_now > man->speed_walk;
  const bool running = moving && !man->script_vehicle;
  const ClassTakeObject* item = CarriedItem(*man);
  const bool heavy = item && item->scale >= kHeavyScale;
  network->power = PowerStep(network->power, network->satiety, running, heavy);
  float satiety_change = moving ? -0.5f : -0.2f;
  if (heavy) {
    if (network->power < kForcedDropPower) ForcedDrop(*man);
    satiety_change -= 0.5f;
  }
  network->satiety = Clamp100(network->satiety + satiety_change);
}

float sc_player::PowerStep(float power, float satiety, bool running, bool heavy) {
  float change = (running ? -1.0f : 0.0f) + (heavy ? -2.0f : 0.0f);
  if (satiety <= 0) change = change == 0 ? -2 : change * 2;
  if (change == 0 && power < kPowerRestLimit) change = 1;
  return change == 0 ? power : Clamp100(power + change);
}

// Out of energy, the heavy item falls; the message shows on the first drop and every fourth.
void sc_player::ForcedDrop(sc_man& man) {
  man.DropObject(true);
  if (drop_count == 0) ShowNoEnergy();
  drop_count = (drop_count + 1) % kForcedDropCycle;
}

void sc_player::ShowNoEnergy() {
  WindowOpener* windows = script_windows.Get();
  const WorldRules* network = script_network.Get();
  if (!windows) return;
  std::string text;
  const sc_language* language = network ? network->script_language.Get() : nullptr;
  if (language) language->Read(language->text_0, kNoEnergyText, text);
  windows->OpenWindowHelp(kForcedDropPanel, kNoEnergyText, text, std::nullopt);
}

void sc_player::AddPower(float value) {
  if (WorldRules* network = script_network.Get()) network->power = Clamp100(network->power + value);
}

void sc_player::AddSatiety(float value) {
  if (WorldRules* network = script_network.Get()) {
    network->satiety = Clamp100(network->satiety + value);
  }
}

// Two calls raise the wanted level by one, unless the police already want the character.
void sc_player::Wanted() {
  sc_man* man = script_man.Get();
  if (!man || man->band > 0) return;
  if (wanted) man->AddWanted(1);
  wanted = !wanted;
}
