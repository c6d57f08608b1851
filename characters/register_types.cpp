/*
 * Passes the character components, and record types they hold such as ClassCameraTypeNew and
 * ClassRagDollBone, to the engine's type registration in a single call.
 */
#include "characters/register_types.h"

#include "characters/camera/sc_camera.h"
#include "characters/drive_test_driver.h"
#include "characters/rig/rag_doll.h"
#include "characters/rig/sc_man_comp.h"
#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_man_network.h"
#include "characters/sc_player.h"
#include "characters/sc_take_object.h"

void RegisterCharactersTypes() {
  eng::Register<sc_man>();
  eng::Register<sc_man_network>();
  eng::Register<sc_player>();
  eng::Register<sc_take_object>();
  eng::Register<sc_camera_new>();
  eng::Register<sc_camera>();
  eng::Register<sc_fps_camera>();
  eng::Register<ClassCameraTypeNew>();
  eng::Register<drive_test_driver>();
  // The rag doll's records are registered separately from RagDoll itself, which holds them as
  // fields and list entries.
  eng::Register<ClassRagDollCollider>();
  eng::Register<ClassRagDollBone>();
  eng::Register<ClassRagDollJoin>();
  eng::Register<ClassBoneComp>();
  eng::Register<RagDoll>();
  eng::Register<sc_man_comp>();
}
