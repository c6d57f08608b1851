/*
 * Registers the shared game types with the engine in one pass, one eng::Register call per type.
 * The calls name concrete classes, which is why the headers of all those records, catalogues and
 * components are included here. A new type that scene files must find by name needs its own line
 * in this list.
 */
#include "game_base/register_types.h"

#include "game_base/catalogue_records.h"
#include "game_base/class_decal.h"
#include "game_base/class_player_info.h"
#include "game_base/class_room_properties.h"
#include "game_base/class_update_scroll.h"
#include "game_base/class_weapon.h"
#include "game_base/class_weapon_skin_info.h"
#include "game_base/game_rules_records.h"
#include "game_base/item_records.h"
#include "game_base/resource_handles.h"
#include "game_base/sc_area.h"
#include "game_base/sc_class.h"
#include "game_base/sc_info.h"
#include "game_base/sc_set_mat.h"
#include "game_base/sc_set_shader.h"
#include "game_base/wrapper_records.h"

void RegisterGameBaseTypes() {
  eng::Register<ClassAudioClip>();
  eng::Register<ClassInt>();
  eng::Register<ClassScMan>();
  eng::Register<ClassTransform>();
  eng::Register<ClassTransforms>();
  // These two handles are members of ClassArmor, which is registered further down.
  eng::Register<ResourcesTexture>();
  eng::Register<ResourcesTransform>();
  eng::Register<ClassResourcesObject>();
  eng::Register<ClassTakeObject>();
  eng::Register<ClassArmor>();
  eng::Register<ClassBulletType>();
  eng::Register<ClassLicense>();
  eng::Register<ClassSaveCar>();
  eng::Register<ClassMap>();
  eng::Register<ClassMod>();
  eng::Register<ClassRank>();
  // The per-slot record comes ahead of ClassPlayerInfo, whose `weapon` slots the loadout code
  // fills with a weapon and its clips.
  eng::Register<ClassPlayerInfoWeapon>();
  eng::Register<ClassPlayerInfo>();
  // ClassGameMod holds a vector of this type, so the team record is listed just before it.
  eng::Register<ClassGameTeam>();
  eng::Register<ClassGameMod>();
  eng::Register<ClassTeamInfo>();
  eng::Register<ClassCountry>();
  eng::Register<ClassLog>();
  eng::Register<MatchOptions>();
  eng::Register<ClassRoomProperties>();
  eng::Register<ClassWeapon>();
  eng::Register<ClassWeaponSkin>();
  eng::Register<ClassWeaponSkinInfo>();
  eng::Register<ClassWeaponSkinResources>();
  eng::Register<ClassDecal>();
  eng::Register<ClassUpdateScroll>();
  // Team set-ups refer to these areas through the references in their `spawn_area` list.
  eng::Register<sc_area>();
  eng::Register<sc_class>();
  eng::Register<sc_info>();
  eng::Register<ClassSetShader>();
  eng::Register<sc_set_shader>();
  eng::Register<sc_set_mat>();
  eng::Register<sc_set_mat_child>();
}
