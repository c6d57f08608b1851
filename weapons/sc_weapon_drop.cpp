// Dropping the current weapon into the world as a pickup, and taking a pickup.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "game_base/world_assets.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

// Makes the pickup but leaves the inventory as it is. Without a holder object, a current weapon or
// the registry it returns silently, before anything is created.
void sc_weapon::DropWeapon() {
  const ClassWeapon* live = Current();
  WorldAssets* game = script_game.Get();
  if (!weapon_ob || !live || !game) return;
  if (!game->weapon_network) {
    eng::Log::Warn("sc_weapon: the registry has no dropped-weapon template");
    return;
  }
  const eng::Transform* point = weapon_ob->transform().Find("create_point");
  if (!point) point = &weapon_ob->transform();
  eng::Object* made = nullptr;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // In a room the template goes by path through the network manager, so the other peers get a copy
  // too; otherwise the loaded template is instantiated locally.
  if (Online() && manager && manager->in_room()) {
    made = manager->Instantiate(game->weapon_network.path, point->position(), point->rotation(), 0);
  } else {
    made = runtime().Instantiate(*game->weapon_network.get, point->position(), point->rotation());
  }
  sc_weapon_network* pickup = made ? made->GetComponent<sc_weapon_network>() : nullptr;
  if (!pickup) return;
  pickup->script_game = game;
  pickup->weapon = live->index;
  pickup->SetWeaponSkin(live->weapon_skin);
}

// A full magazine and the catalogue's clips; the new weapon is selected even during a reload.
void sc_weapon::TakeDropWeapon(sc_weapon_network* pickup) {
  // The destroying() test keeps a pickup whose removal has begun from being taken again; an id of
  // 0 or less carries no weapon.
  if (!pickup || pickup->object().destroying() || pickup->weapon <= 0) return;
  const int id = pickup->weapon;
  AddWeapon(id, false, -1, -1, true, false, pickup->weapon_skin);
  SelectWeaponIndex(id, true);
  // Comes last because the id and the decals are read from the pickup before it goes.
  pickup->Dellete();
}
