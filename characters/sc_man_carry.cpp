// Objects a character carries: the request applied, the model on its bone, the drop into the
// world and the networked setters.
#include <algorithm>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_take_object.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "game_base/item_records.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"

namespace {

// Index 0 can name a real entry here, yet the callers use 0 for empty hands and test for it
// themselves. The pointer leads into the catalogue's list and must not be kept across a change of
// that list.
const ClassTakeObject* Entry(const WorldAssets* game, int index) {
  if (!game || index < 0 || index >= static_cast<int>(game->take_object.size())) return nullptr;
  return &game->take_object[static_cast<size_t>(index)];
}

void PlayAt(WorldAssets* game, const AudioClipPath& clip, const eng::Vector3& at) {
  if (game && !clip.empty()) game->PlaySound(clip, at, 1);
}

}  // namespace

// Applies the request in take_object: it is checked against the catalogue, recorded as current,
// and then the old model gives way to the new one.
void sc_man::TakeObject() {
  WorldAssets* game = script_game.Get();
  const ClassTakeObject* entry = Entry(game, take_object);
  if (take_object != 0 && !entry) {
    eng::Log::Warn("sc_man: '", object().name(), "' cannot carry object ", take_object,
                   ": not in the catalogue");
    // Falling back to the current object withdraws the request; otherwise UpdateRequested would
    // call this again and log the warning every frame.
    take_object = current_object;
    return;
  }
  current_object = take_object;
  // A model taking the place of another removes it, so that the hands hold one.
  RemoveCarriedModel();
  // The order of the tests matters: entry can be null here just when the request is 0, so the
  // first test keeps the second from reading through a null pointer.
  if (current_object == 0 || !entry->obj) return;
  ShowCarriedModel(*entry);
  PlayAt(game, entry->sound_take, transform().position());
  // take_object_script is empty when ShowCarriedModel could not produce a usable model, and the
  // camera is then not told.
  if (fps && take_object_script) {
    if (sc_camera_new* camera = game ? game->script_camera.Get() : nullptr) {
      camera->ActivateObject(true);
    }
  }
}

void sc_man::ShowCarriedModel(const ClassTakeObject& entry) {
  // A negative bone number turns into a huge unsigned value, fails the range test and so falls
  // back to the character's root.
  const size_t bone_index = static_cast<size_t>(entry.bone);
  eng::Transform* bone = bone_index < take_bone.size() ? take_bone[bone_index].Get() : nullptr;
  const eng::Transform& at = bone ? *bone : transform();
  // The model becomes a child of the character and not of the bone; the bone is handed to its
  // sc_take_object below.
  eng::Object* model = runtime().Instantiate(*entry.obj.get, at.position(), at.rotation(),
                                             &transform());
  if (!model) return;
  take_object_script = model->GetComponent<sc_take_object>();
  if (sc_take_object* follower = take_object_script.Get()) {
    follower->bone = bone;
  } else {
    eng::Log::Warn("sc_man: the model of carried object ", current_object,
                   " has no sc_take_object");
    // RemoveCarriedModel finds the model through its sc_take_object, so one without it could not
    // be removed later.
    runtime().Destroy(model);
  }
}

void sc_man::RemoveCarriedModel() {
  if (sc_take_object* model = take_object_script.Get()) runtime().Destroy(&model->object());
  take_object_script = nullptr;
}

void sc_man::DropObject(bool _drop) {
  if (current_object <= 0) return;
  RemoveCarriedModel();
  WorldAssets* game = script_game.Get();
  // The entry is looked up while current_object still holds the index, which is cleared further
  // down.
  if (const ClassTakeObject* entry = Entry(game, current_object)) {
    PlayAt(game, entry->sound_drop, transform().position());
  }
  if (_drop) {
    WorldRules* network = game ? game->script_network.Get() : nullptr;
    if (network) {
      // The loose object appears one unit in front of the character's root.
      const eng::Vector3 ahead = transform().position() + transform().forward();
      object_temp = 
          network->CreateWorldObject(current_object, ahead, transform().euler_angles(), false);
    }
  }
  if (eng::Animator* anim = animator.Get()) anim->SetInteger("object", 0);
  // Both fields are cleared together. If the request kept its old number, UpdateRequested would
  // see a difference and put the object back into the hands.
  take_object = 0;
  current_object = 0;
  speed = speed_run;
}

void sc_man::TakeObjectNet(int _object) {
  eng::RPC(*this, "TakeObjectNetRpc", eng::RpcTarget::kOwner, _object);
}

void sc_man::TakeObjectNetRpc(int _object) {
  if (!SenderOwnsOrIsMaster("TakeObjectNetRpc")) return;
  // Object 0 passes without a catalogue entry because it asks for empty hands.
  if (_object != 0 && !Entry(script_game.Get(), _object)) {
    eng::Log::Warn("sc_man: ignored TakeObjectNetRpc of object ", _object, " on '",
                   object().name(), "': not in the catalogue");
    return;
  }
  // Just the request changes here; the model follows when Update next reaches UpdateRequested.
  take_object = _object;
}

void sc_man::DropObjectNet() {
  eng::RPC(*this, "DropObjectNetRpc", eng::RpcTarget::kOwner);
}

void sc_man::DropObjectNetRpc() {
  if (!SenderOwnsOrIsMaster("DropObjectNetRpc")) return;
  // UpdateRequested then lets TakeObject(0 requested) remove the model. DropObject takes no part,
  // so this path makes no loose object and no drop sound.
  take_object = 0;
}
