/*
 * Keeps a character's carried weapons and decides which one is in hand and when it may fire.
 * AddWeapon fills the list; SelectWeapon picks a slot and copies it into current_weapon, so a
 * later change to that slot needs SyncCurrent to reach the copy. Fire and Shot only leave a
 * request, which FireTimer serves from Update on the peer with authority. Other peers watch
 * weapon_select, a catalogue index and not a slot, and build the matching model through
 * SelectWeaponNet.
 */
#include "weapons/sc_weapon.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "game_base/character.h"
#include "game_base/world_assets.h"
#include "engine/net/remote_calls.h"

namespace {

// The hand bone of the character rig, used when the template names no weapon bone.
constexpr int kHandBone = 2;
// Offset of the mount point in the hand: the model's forward axis runs along the fingers.
const eng::Vector3 kMountOffset{0, -0.08f, 0.02f};
const eng::Vector3 kMountEuler{90, 0, 0};

}  // namespace

const ClassWeapon* sc_weapon::Current() const {
  return CurrentOf(*this);
}

ClassWeapon* sc_weapon::Current() {
  return CurrentOf(*this);
}

// Call after changing the selected slot in the list. With no valid selection current_weapon keeps
// what it had.
void sc_weapon::SyncCurrent() {
  if (weapon_index >= 0 && weapon_index < static_cast<int>(weapon.size())) {
    current_weapon = weapon[weapon_index];
  }
}

bool sc_weapon::Online() const {
  const WorldAssets* game = script_game.Get();
  return game && game->multiplayer && network_view;
}

// The character's answer comes first. Without a character, an offline game or a missing view
// counts as local, and otherwise ownership of the view decides.
bool sc_weapon::HasLocalAuthority() const {
  if (const Character* man = script_man.Get()) return man->HasLocalAuthority();
  const WorldAssets* game = script_game.Get();
  if (!game || !game->multiplayer) return true;
  const eng::network_view* view = network_view.Get();
  return !view || view->is_mine();
}

bool sc_weapon::IsFirstPersonTarget() const {
  const Character* man = script_man.Get();
  return man && man->fps;
}

// Fills only what is still empty, so it can run before Start and again on each add or selection.
// The character is taken first because the registry and the hand bone may come from it.
void sc_weapon::TakeComponents() {
  if (!script_man) script_man = GetComponent<Character>();
  if (!animator) animator = GetComponent<eng::Animator>();
  Character* man = script_man.Get();
  if (!script_game)
    script_game = man && man->script_game ? man->script_game.Get() : WorldAssets::Find();
  // Weapons may be added before the first frame (spawn): the mount must exist by then.
  if (!weapon_bone && man) weapon_bone = man->take_bone[kHandBone];
  if (!weapon_ob) MakeHolderObject();
}

void sc_weapon::Start() {
  // Matches no catalogue index, so the first Update on a copy sees a difference and loads the
  // weapon named by weapon_select.
  weapon_select_old = -1;
  script_man = GetComponent<Character>();
  animator = GetComponent<eng::Animator>();
  network_view = GetComponent<eng::network_view>();
  if (!audio_source) audio_source = GetComponent<eng::AudioSource>();
  Character* man = script_man.Get();
  script_game = man && man->script_game ? man->script_game.Get() : WorldAssets::Find();
  if (!weapon_bone && man) weapon_bone = man->take_bone[kHandBone];
  if (!weapon_ob) MakeHolderObject();
  if (eng::Object* holder = weapon_ob.Get()) holder->transform().SetParent(&transform(), true);
}

// A template without a holder object gets one, so that every character can carry weapons.
void sc_weapon::MakeHolderObject() {
  eng::Object* holder = runtime().active_scene().CreateObject("weapon_ob");
  // The holder hangs from the character, not from the hand; LateUpdate moves it. The mount point
  // is its child, so the offset in the hand is kept.
  holder->transform().SetParent(&transform(), false);
  eng::Object* mount = runtime().active_scene().CreateObject("create_point");
  mount->transform().SetParent(&holder->transform(), false);
  mount->transform().set_local_position(kMountOffset);
  mount->transform().set_local_euler_angles(kMountEuler);
  weapon_ob = holder;
}

// Copies the bone's pose to the holder every frame. Without this the weapon would ride with the
// character's root and ignore the hand's motion.
void sc_weapon::LateUpdate() {
  eng::Object* holder = weapon_ob.Get();
  const eng::Transform* bone = weapon_bone.Get();
  if (!holder || !bone) return;
  holder->transform().SetPositionAndRotation(bone->position(), bone->rotation());
}

void sc_weapon::Update() {
  const float dt = runtime().time().delta_time();
  if (HasLocalAuthority()) {
    // Time spent in the fighting pose without a break; leaving the pose sets it back to zero.
    // Advanced before FireTimer, which reads it.
    aim_pose_timer_ = fight_pos ? aim_pose_timer_ + dt : 0;
    FireTimer(dt);
    SpreadStep(dt);
    const ClassWeapon* live = Current();
    if (!live) live = &current_weapon;
    // An empty magazine starts a reload by itself, and the `reload` test keeps it from being
    // started again while one runs.
    if (live->bullets <= 0 && !reload) Reload();
    SetAnimBool("fight_pos", fight_pos);
  } else if (weapon_select != weapon_select_old) {
    SelectWeaponNet(weapon_select);
  }
  DeveloperKey();
}

// Two states: waiting out the interval after a shot, or ready to serve a request. With a fire_rate
// of 0.25 and frames of 0.1 s the timer reaches 0.1, 0.2, then 0.3, which makes the weapon ready;
// the shot itself can come in the next frame at the earliest.
void sc_weapon::FireTimer(float dt) {
  ClassWeapon* live = Current();
  if (!live) live = &current_weapon;
  if (!can_fire) {
    fire_timer += dt;
    if (fire_timer > live->fire_rate) {
      can_fire = true;
      // Stays at zero while the weapon is ready, which SpreadStep relies on to let the spread
      // settle between shots.
      fire_timer = 0;
    }
    return;
  }
  if (!fire || live->bullets < 1 || reload) return;
  // The request stays set until the weapon is up, so the shot leaves from the aimed muzzle.
  if (fight_pos && aim_pose_timer_ < kAimPoseSeconds) return;
  if (live->post_shot) {
    PostShot();
  } else {
    ShotNew();
  }
  // Starts the interval and uses up the request, so each accepted Fire or Shot gives one shot.
  can_fire = false;
  fire = false;
}

void sc_weapon::SpreadStep(float dt) {
  const Character* man = script_man.Get();
  const float speed = man ? man->speed_now : 0;
  // Walking pace adds nothing; a speed of 6 adds up to 2. At 5 per second accuracy_run needs 0.4 s
  // to get there from zero, so starting and stopping change the spread gradually.
  const float run_target = speed > 1 ? speed / 3 : 0;
  accuracy_run = eng::Mathf::MoveTowards(accuracy_run, run_target, 5 * dt);
  const ClassWeapon* live = Current();
  if (!live) live = &current_weapon;
  // True while the weapon is ready and during the first tenth of the interval after a shot. For
  // the rest of the interval the spread is left as it is. With a fire_rate of 1 it settles until
  // the timer reaches 0.1.
  if (fire_timer < live->fire_rate / 10) {
    accuracy = eng::Mathf::MoveTowards(accuracy, live->accuracy + accuracy_run,
                                       live->accuracy_index * 10 * dt);
  }
}

void sc_weapon::DeveloperKey() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::O)) return;
  AddWeapon(kDeveloperWeapon, false, -1, -1, false, false);
  if (!weapon.empty()) SelectWeapon(static_cast<int>(weapon.size()) - 1, false);
}

// Stores the aim on every call, even without a shot, so a request waiting for the pose leaves
// along the newest aim. A shot asked for during the interval or with an empty magazine is dropped,
// not queued.
void sc_weapon::Fire(const eng::Vector3& pos, const eng::Vector3& dir, bool shot) {
  shot_position = pos;
  shot_direction = dir;
  if (!shot) return;
  const ClassWeapon* live = Current();
  if (can_fire && live && live->bullets > 0) fire = true;
  shot_power = 0;
}

// Leaves the position and direction alone, so the shot uses those of the last Fire call; call Fire
// with `shot` false first to aim it.
void sc_weapon::Shot(float power) {
  const ClassWeapon* live = Current();
  if (can_fire && live && live->bullets > 0) fire = true;
  shot_power = power;
}

// `important` lets a selection break into a reload, which it then cancels. An invalid slot changes
// nothing.
void sc_weapon::SelectWeapon(int slot, bool important) {
  if (reload && !important) return;
  if (slot < 0 || slot >= static_cast<int>(weapon.size())) {
    eng::Log::Warn("sc_weapon: no weapon slot ", slot, " (", weapon.size(), " carried)");
    return;
  }
  TakeComponents();
  weapon_index = slot;
  current_weapon = weapon[slot];
  // Other peers need the catalogue index, since slot numbers mean something only in this list.
  // Setting the old value as well marks the change as already handled here.
  weapon_select = current_weapon.index;
  weapon_select_old = current_weapon.index;
  // The new weapon starts ready, with its own base spread and no wait left over from the previous
  // one.
  fire_timer = 0;
  can_fire = true;
  reload = false;
  accuracy = current_weapon.accuracy;
  for (size_t i = 0; i < weapon.size(); ++i) {
    if (eng::Transform* model = weapon[i].transform.Get()) {
      model->object().SetActive(static_cast<int>(i) == slot);
    }
  }
  SetAnimInt("weapon", current_weapon.type);
  const WorldAssets* game = script_game.Get();
  if (game && !game->sound_select_weapon.empty() && !IsFirstPersonTarget()) {
    const auto& clips = game->sound_select_weapon;
    PlayClip(clips[runtime().random().Range(0, static_cast<int>(clips.size()))], kEffectVolume);
  }
  if (network_view) {
    SelectWeaponSkin();
  } else {
    Invoke("SelectWeaponSkin", kSkinDelay);
  }
}

// Takes the first slot holding this catalogue index; if it is not carried, nothing happens.
void sc_weapon::SelectWeaponIndex(int id, bool important) {
  for (size_t i = 0; i < weapon.size(); ++i) {
    if (weapon[i].index == id) {
      SelectWeapon(static_cast<int>(i), important);
      return;
    }
  }
}

void sc_weapon::NextWeapon() {
  if (weapon.empty()) return;
  // Wraps to the first slot after the last. With nothing selected yet, -1 + 1 also gives slot 0.
  const int next = weapon_index + 1 >= static_cast<int>(weapon.size()) ? 0 : weapon_index + 1;
  SelectWeapon(next, false);
}

void sc_weapon::PreviousWeapon() {
  if (weapon.empty()) return;
  const int last = static_cast<int>(weapon.size()) - 1;
  // Of three weapons, slot 0 goes back to 2. The min brings an index beyond the list back into it:
  // 5 gives 2, not 4.
  SelectWeapon(weapon_index - 1 < 0 ? last : std::min(weapon_index - 1, last), false);
}

// Stands in for SelectWeapon on copies: it builds a fresh model from the catalogue and puts it
// straight into current_weapon, without touching the weapon list.
void sc_weapon::SelectWeaponNet(int id) {
  if (reload) return;
  TakeComponents();
  WorldAssets* game = script_game.Get();
  if (!game) return;
  if (id < 0 || id >= static_cast<int>(game->weapon.size())) {
    // A bad index never becomes weapon_select_old, so Update asks again every frame; remembering
    // it keeps the log to one line per run of the same index.
    if (bad_select_logged_ != id) {
      eng::Log::Warn("sc_weapon: replicated weapon ", id, " is not in the catalogue; ignored");
      bad_select_logged_ = id;
    }
    return;
  }
  std::optional<ClassWeapon> copy = game->AddWeapon(id, weapon_ob.Get());
  if (!copy) return;
  // The old model goes only once the new copy exists, so a failed copy leaves the previous weapon
  // in hand.
  if (eng::Transform* model = current_weapon.transform.Get()) {
    runtime().Destroy(&model->object());
  }
  current_weapon = std::move(*copy);
  weapon_select = current_weapon.index;
  weapon_select_old = current_weapon.index;
  SetAnimInt("weapon", current_weapon.type);
  Invoke("DrawSkin", kDrawSkinDelay);
}

// Ends in one of three ways: a carried weapon gains a clip, a slot is replaced, or a new slot is
// appended. It does not select what it adds; the caller does that with SelectWeapon.
void sc_weapon::AddWeapon(int id, bool skin, int bullets, int clips, bool replace,
                          bool replace_current, const WeaponSkinList& decals) {
  TakeComponents();
  WorldAssets* game = script_game.Get();
  if (!game) {
    eng::Log::Warn("sc_weapon: no world registry; weapon ", id, " not added");
    return;
  }
  if (id < 0 || id >= static_cast<int>(game->weapon.size())) {
    eng::Log::Warn("sc_weapon: weapon ", id, " is not in the catalogue (", game->weapon.size(),
                   " entries)");
    return;
  }
  int owned = -1;
  for (size_t i = 0; i < weapon.size(); ++i) {
    if (weapon[i].index == id) {
      owned = static_cast<int>(i);
      break;
    }
  }
  // replace_current wins over `replace`, which takes the first slot of the same type_inventory. If
  // neither finds a slot the weapon is added normally.
  int replace_slot = -1;
  if (replace_current) {
    if (weapon_index >= 0 && weapon_index < static_cast<int>(weapon.size())) {
      replace_slot = weapon_index;
    }
  } else if (replace) {
    const int kind = game->weapon[id].type_inventory;
    for (size_t i = 0; i < weapon.size(); ++i) {
      if (weapon[i].type_inventory == kind) {
        replace_slot = static_cast<int>(i);
        break;
      }
    }
  }
  // A duplicate is worth one clip, and the given bullets and clips are ignored. When a slot is to
  // be replaced this is skipped, even if the weapon is already carried.
  if (owned >= 0 && replace_slot < 0) {
    weapon[owned].clips += 1;
    if (owned == weapon_index) SyncCurrent();
    return;
  }
  std::optional<ClassWeapon> copy = game->AddWeapon(id, weapon_ob.Get());
  if (!copy) return;
  // Decals handed in come before the saved ones, which are read only for the player's own
  // character.
  if (decals) {
    copy->weapon_skin = decals;
  } else if (skin && script_man && script_man->player) {
    ReadSavedSkin(id, *copy->weapon_skin);
  }
  // Negative means the default: bullets -1 gives a full magazine and clips -1 keeps the
  // catalogue's number, while 0 really means none.
  copy->bullets = bullets < 0 ? copy->max_bullets : bullets;
  if (clips >= 0) copy->clips = clips;
  if (replace_slot >= 0) {
    // The old model is destroyed while the slot still refers to it; after the assignment below
    // that reference is gone.
    if (eng::Transform* model = weapon[replace_slot].transform.Get()) {
      runtime().Destroy(&model->object());
    }
    weapon[replace_slot] = std::move(*copy);
    if (replace_slot == weapon_index) SyncCurrent();
  } else {
    // Only the selected slot's model is shown.
    if (eng::Transform* model = copy->transform.Get()) model->object().SetActive(false);
    weapon.push_back(std::move(*copy));
  }
}

// The six-argument form that Reflect registers as "AddWeapon". It passes no decals, so `skin`
// decides whether the saved ones are used.
void sc_weapon::AddWeaponByName(int id, bool skin, int bullets, int clips, bool replace,
                                bool replace_current) {
  AddWeapon(id, skin, bullets, clips, replace, replace_current);
}

// A missing source, an empty path or a clip that fails to load is silent, so callers need no tests
// of their own.
void sc_weapon::PlayClip(const AudioClipPath& clip, float volume) {
  eng::AudioSource* source = audio_source.Get();
  if (!source || clip.empty()) return;
  if (eng::AudioClip* loaded = runtime().resources().Load<eng::AudioClip>(clip)) {
    source->PlayOneShot(loaded, volume);
  }
}

void sc_weapon::SetAnimBool(const char* name, bool value) {
  if (eng::Animator* a = animator.Get()) a->SetBool(name, value);
}

void sc_weapon::SetAnimInt(const char* name, int value) {
  if (eng::Animator* a = animator.Get()) a->SetInteger(name, value);
}

void sc_weapon::Reflect(eng::TypeBuilder<sc_weapon>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  // Only the owner of the view may call these. Each name must match a method registered below, so
  // a rename has to be made in both places.
  eng::net::AllowRemoteCalls<sc_weapon>({
      {"CreateLine", S::kOwner},
      {"ShootEffect", S::kOwner},
      {"PostShotEffectRpc", S::kOwner},
      {"ProjectileShootEffect", S::kOwner},
      {"ReloadRpc", S::kOwner},
      {"ShowWeaponRpc", S::kOwner},
      {"ClearWeaponSkinRpc", S::kOwner},
      {"SetWeaponSkinRpc", S::kOwner},
  });
  t.Field("animator", &sc_weapon::animator);
  t.Field("reload", &sc_weapon::reload);
  t.Field("zoom", &sc_weapon::zoom);
  t.Field("fight_pos", &sc_weapon::fight_pos);
  t.Field("weapon_bone", &sc_weapon::weapon_bone);
  t.Field("weapon_ob", &sc_weapon::weapon_ob);
  t.Field("target", &sc_weapon::target);
  t.Field("weapon", &sc_weapon::weapon);
  t.Field("current_weapon", &sc_weapon::current_weapon);
  t.Field("weapon_index", &sc_weapon::weapon_index);
  t.Field("weapon_select", &sc_weapon::weapon_select);
  t.Field("accuracy", &sc_weapon::accuracy);
  t.Field("audio_source", &sc_weapon::audio_source);
  t.Method("Fire", &sc_weapon::Fire);
  t.Method("Shot", &sc_weapon::Shot);
  t.Method("Reload", &sc_weapon::Reload);
  t.Method("ShowWeapon", &sc_weapon::ShowWeapon);
  t.Method("SelectWeapon", &sc_weapon::SelectWeapon);
  t.Method("SelectWeaponIndex", &sc_weapon::SelectWeaponIndex);
  t.Method("NextWeapon", &sc_weapon::NextWeapon);
  t.Method("PreviousWeapon", &sc_weapon::PreviousWeapon);
  t.Method("AddWeapon", &sc_weapon::AddWeaponByName);
  t.Method("ShotNew", &sc_weapon::ShotNew);
  t.Method("ReloadRpc", &sc_weapon::ReloadRpc);
  t.Method("ShowWeaponRpc", &sc_weapon::ShowWeaponRpc);
  t.Method("PostShotEffectRpc", &sc_weapon::PostShotEffectRpc);
  t.Method("CreateLine", &sc_weapon::CreateLine);
  t.Method("ShootEffect", &sc_weapon::ShootEffect);
  t.Method("ProjectileShootEffect", &sc_weapon::ProjectileShootEffect);
  t.Method("ClearWeaponSkinRpc", &sc_weapon::ClearWeaponSkinRpc);
  t.Method("SetWeaponSkinRpc", &sc_weapon::SetWeaponSkinRpc);
  t.Method("ReloadFalse", &sc_weapon::ReloadFalse);
  t.Method("ReloadFalseAnim", &sc_weapon::ReloadFalseAnim);
  t.Method("ShootFalse", &sc_weapon::ShootFalse);
  t.Method("DeactivateMF", &sc_weapon::DeactivateMF);
  // This and DrawSkin are started through Invoke by name, so the strings must stay the same as
  // those in SelectWeapon and SelectWeaponNet.
  t.Method("SelectWeaponSkin", &sc_weapon::SelectWeaponSkin);
  t.Method("DrawSkin", &sc_weapon::DrawSkin);
}
