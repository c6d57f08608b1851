/*
 * Swaps the local character between the city and a room made on demand. Each frame the active flag
 * chooses which door is watched; a remembered touch, or too great a distance while inside, flips
 * the state through ActivateInterior. That method drops the old room and the references into it
 * first, then builds a new one or saves, so flag, room and view distance change together. Stored
 * items go into the house's record, reached through the holder.
 */
#include "city/sc_interior.h"

#include <algorithm>
#include <optional>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "city/sc_houses.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/sc_area.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "text/sc_language.h"
#include "vehicles/physics/sc_trigger.h"

namespace {

// Whether the door remembers the character (or one of his parts) touching it.
bool Remembers(const sc_trigger* door, const sc_man& man) {
  // Roots are compared because the touching object may be a child of the character.
  const eng::Transform* hit = door ? door->hit_object.Get() : nullptr;
  return hit && hit->root() == man.transform().root();
}

void TakePose(sc_man& man, const eng::Transform* point) {
  if (!point) return;
  man.transform().set_position(point->position());
  man.transform().set_rotation(point->rotation());
}

}  // namespace

ClassHouse* sc_interior::class_house() const {
  sc_houses* houses = houses_.Get();
  return houses ? houses->House(house_index_) : nullptr;
}

void sc_interior::SetHouse(sc_houses& _houses, int _index) {
  houses_ = &_houses;
  house_index_ = _index;
}

sc_man* sc_interior::LocalMan() const {
  const WorldRules* network = script_network.Get();
  return network ? network->script_man.Get() : nullptr;
}

void sc_interior::Update() {
  sc_man* man = LocalMan();
  if (!man) return;
  if (activate_interior) {
    LeaveWhenOut(*man);
  } else {
    EnterWhenIn(*man);
  }
}

void sc_interior::LeaveWhenOut(sc_man& _man) {
  sc_trigger* exit = door_0.Get();
  if (Remembers(exit, _man)) {
    // The exit belongs to the room, so it is used before ActivateInterior destroys that room. The
    // character is moved first too, so he already stands at the entrance when the game saves.
    exit->hit_object = nullptr;
    TakePose(_man, point_0.Get());
    ActivateInterior(false);
    return;
  }
  // Without a room (a missing template) the place it would stand at counts.
  const eng::Object* room = current_interior.Get();
  const eng::Transform& place = room ? room->transform() : RoomPoint();
  // Also the way out when no room could be made: he was not moved then, so he leaves as soon as he
  // is more than 50 m from the place.
  if (eng::Vector3::Distance(_man.transform().position(), place.position()) > kLeaveDistance) {
    ActivateInterior(false);
  }
}

void sc_interior::EnterWhenIn(sc_man& _man) {
  sc_trigger* entrance = door_1.Get();
  if (!Remembers(entrance, _man)) return;
  // Comes first, since point_1 is known only once the new room has been searched.
  ActivateInterior(true);
  // A touch still remembered here would draw him in again on the first frame after he leaves.
  entrance->hit_object = nullptr;
  TakePose(_man, point_1.Get());
}

void sc_interior::ActivateInterior(bool activate) {
  activate_interior = activate;
  if (eng::Transform* shown = interior_ob.Get()) shown->object().SetActive(activate);
  // Switching on twice is covered as well: the earlier room goes before another is made.
  if (eng::Object* room = current_interior.Get()) runtime().Destroy(room);
  current_interior = nullptr;
  // These three point into the room just destroyed. door_1 and point_0 belong to the entrance and
  // stay.
  door_0 = nullptr;
  point_1 = nullptr;
  spawn_area = nullptr;
  sc_man* man = LocalMan();
  if (activate) {
    CreateRoom();
    if (man) man->script_home = this;
  } else {
    if (WorldRules* network = script_network.Get()) network->Save();
    // Only this interior's own claim is taken back; another one may have become his home
    // meanwhile.
    if (man && man->script_home.Get() == this) man->script_home = nullptr;
  }
  SetViewDistance(activate);
}

const eng::Transform& sc_interior::RoomPoint() const {
  const eng::Transform* point = interior_point.Get();
  return point ? *point : transform();
}

void sc_interior::CreateRoom() {
  // A failed load leaves the template null, so the next entry tries again.
  if (!interior && !interior_name.empty()) {
    std::string error;
    interior = runtime().resources().LoadTemplate(interior_name, &error);
    if (!interior) eng::Log::Warn("sc_interior: no room template ", interior_name, ": ", error);
  }
  if (!interior) return;
  const eng::Transform& at = RoomPoint();
  eng::Object* room = runtime().Instantiate(*interior, at.position(), at.rotation());
  if (!room) return;
  current_interior = room;
  FindRoomParts(room->transform());
}

void sc_interior::FindRoomParts(eng::Transform& _room) {
  if (eng::Transform* area = _room.Find("spawn_area")) {
    spawn_area = area->object().GetComponent<sc_area>();
  }
  // The names cross here: the room's child door_1 becomes door_0, the exit, and point_1 is looked
  // up beneath it. Without that child both stay null and only the distance leads out.
  eng::Transform* exit = _room.Find("door_1");
  if (!exit) return;
  door_0 = exit->object().GetComponent<sc_trigger>();
  point_1 = exit->Find("point_1");
}

// Inside, the fog goes and the view ends at the walls; outside, the saved distance returns.
void sc_interior::SetViewDistance(bool _inside) {
  if (auto* camera = runtime().FindObjectOfType<sc_camera_new>()) {
    camera->SetCameraDistance(!_inside, _inside ? kInsideViewDistance : 0);
  }
}

bool sc_interior::TakeObject(int _object) {
  ClassHouse* house = class_house();
  // Having no house and having no free slot both return false, but only the full storage is shown
  // to the player.
  if (!house) return false;
  // The first empty slot takes the item: storing 9 in 5, 0, 7 gives 5, 9, 7.
  auto free = std::find(house->inventory.begin(), house->inventory.end(), 0);
  if (free == house->inventory.end()) {
    ShowFull();
    return false;
  }
  *free = _object;
  if (WorldRules* network = script_network.Get()) network->Save();
  return true;
}

void sc_interior::ShowFull() {
  const WorldRules* network = script_network.Get();
  WindowOpener* windows = network ? network->script_windows.Get() : nullptr;
  if (!windows) return;
  std::string text;
  const sc_language* language = network->script_language.Get();
  // Without a language the text stays empty and the window still opens.
  if (language) language->Read(language->text_0, kFullText, text);
  windows->OpenWindowHelp(kFullPanel, kFullText, text, std::nullopt);
}

void sc_interior::Reflect(eng::TypeBuilder<sc_interior>& t) {
  t.Field("script_network", &sc_interior::script_network);
  t.Field("script_game", &sc_interior::script_game);
  t.Field("door_0", &sc_interior::door_0);
  t.Field("door_1", &sc_interior::door_1);
  t.Field("point_0", &sc_interior::point_0);
  t.Field("point_1", &sc_interior::point_1);
  t.Field("interior_ob", &sc_interior::interior_ob);
  t.Field("interior_name", &sc_interior::interior_name);
  t.Field("interior_point", &sc_interior::interior_point);
  t.Field("spawn_area", &sc_interior::spawn_area);
  t.Field("current_interior", &sc_interior::current_interior);
  t.Field("activate_interior", &sc_interior::activate_interior);
  t.Method("ActivateInterior", &sc_interior::ActivateInterior);
}
