/*
 * Publishes the world registry as a runtime service and gives callers weapon copies and positioned
 * sounds. OnAttach does the registering, so Find and Of can return the registry only after it has
 * run. AddWeapon works on a clone of the catalogue entry, while PlaySound takes a source from
 * free_sound, or makes one, and lists it in all_sound.
 */
#include "game_base/world_assets.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game_base/game_sound.h"
#include "game_base/services.h"

namespace {

// Finds a descendant by name, depth first.
eng::Transform* FindDeep(eng::Transform& root, std::string_view name) {
  // A child's whole subtree is searched before its next sibling, so the first match in that order
  // wins when names repeat; root itself is not tested.
  for (eng::Transform* child : root.children()) {
    if (child->object().name() == name) return child;
    if (eng::Transform* found = FindDeep(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<ClassWeapon> WorldAssets::AddWeapon(int id, eng::Object* holder_model) {
  // With 12 catalogue entries, ids 0 to 11 pass, while -1 and 12 give nullopt.
  if (id < 0 || id >= static_cast<int>(weapon.size())) return std::nullopt;
  ClassWeapon copy = weapon[id].Clone();
  // Both pointers stay null unless a model is mounted below; a weapon without a prefab or mount
  // point is still returned, just without a model.
  copy.transform = nullptr;
  copy.shoot_point = nullptr;
  eng::Transform* mount = nullptr;
  if (holder_model) mount = FindDeep(holder_model->transform(), "create_point");
  if (copy.prefab.get && mount) {
    eng::Object* model =
        runtime().Instantiate(*copy.prefab.get, mount->position(), mount->rotation(), mount);
    if (model) {
      model->transform().set_local_position(eng::Vector3::Zero());
      model->transform().set_local_rotation(eng::Quaternion::Identity());
      copy.transform = &model->transform();
      copy.shoot_point = FindDeep(model->transform(), "shoot_point");
    }
  }
  // A new list per copy keeps one holder's skins from reaching another through a shared pointer.
  copy.weapon_skin = std::make_shared<std::vector<ClassWeaponSkin>>();
  return copy;
}

WorldAssets* WorldAssets::Find() {
  const eng::Runtime* runtime = eng::Runtime::Current();
  return runtime ? Service<WorldAssets>::In(*runtime) : nullptr;
}

WorldAssets* WorldAssets::Of(const eng::Component& component) {
  return Service<WorldAssets>::Of(component);
}

void WorldAssets::OnAttach() {
  Service<WorldAssets>::Provide(runtime(), this);
}

void WorldAssets::PlaySound(const AudioClipPath& clip, const eng::Vector3& position, float volume) {
  // Sources destroyed while idle are dropped rather than left to block the pool.
  while (!free_sound.empty() && !free_sound.front()) free_sound.erase(free_sound.begin());
  eng::Object* source = nullptr;
  if (!free_sound.empty()) {
    source = free_sound.front().Get();
    free_sound.erase(free_sound.begin());
  } else if (audio_source_sound) {
    source = runtime().Instantiate(*audio_source_sound.get, position, eng::Quaternion::Identity());
  }
  if (!source) {
    if (!sound_template_warned_) {
      eng::Log::Warn("sc_game: no sound source template to play " + clip);
      sound_template_warned_ = true;
    }
    return;
  }
  // A reused source still stands where it last played.
  source->transform().set_position(position);
  source->SetActive(true);
  if (GameSound* sound = GameSound::Get()) sound->Play(*source, clip, volume);
  all_sound.emplace_back(source);
}
