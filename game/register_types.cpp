#include "game/register_types.h"

#include "game/catalogue_records.h"
#include "game/class_player_info.h"
#include "game/class_room_properties.h"
#include "game/game_setup_records.h"
#include "game/item_records.h"
#include "game/modes/sc_air.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/resource_handles.h"
#include "game/sc_area.h"
#include "game/sc_class.h"
#include "game/sc_controll_point.h"
#include "game/sc_door.h"
#include "game/sc_game.h"
#include "game/sc_info.h"
#include "game/sc_net_work.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_object_network.h"
#include "game/sc_player_network.h"
#include "game/sc_target.h"
#include "game/wrapper_records.h"

void RegisterGameTypes() {
  eng::Register<ClassAudioClip>();
  eng::Register<ClassInt>();
  eng::Register<ClassScMan>();
  eng::Register<ClassTransform>();
  eng::Register<ClassTransforms>();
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
  eng::Register<ClassPlayerInfoWeapon>();
  eng::Register<ClassPlayerInfo>();
  eng::Register<ClassGameTeam>();
  eng::Register<ClassGameMod>();
  eng::Register<ClassTeamInfo>();
  eng::Register<ClassCPVehicle>();
  eng::Register<ClassTeamSet>();
  eng::Register<ClassTeam>();
  eng::Register<ClassTrainingSet>();
  eng::Register<ClassGame>();
  eng::Register<ClassCountry>();
  eng::Register<ClassLog>();
  eng::Register<MatchOptions>();
  eng::Register<ClassRoomProperties>();
  eng::Register<sc_area>();
  eng::Register<sc_class>();
  eng::Register<sc_info>();
  eng::Register<sc_game>();
  eng::Register<sc_net_work>();
  eng::Register<sc_player_network>();
  eng::Register<sc_object_network>();
  eng::Register<sc_controll_point>();
  eng::Register<sc_door>();
  eng::Register<sc_bomb>();
  eng::Register<sc_flag>();
  eng::Register<sc_air>();
  eng::Register<sc_obj_destroy_network>();
  eng::Register<sc_target>();
}
