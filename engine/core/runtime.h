#pragma once
// The engine's runtime: scenes, the frame order, time, random, delayed calls, resources, saved
// settings and the services. One runtime is current at a time; Step makes itself current.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/build_list.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/settings_store.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace eng {

struct RuntimeOptions {
  std::string data_dir;                     // empty: $VANTRELL_DATA, else the build's data folder
  std::unique_ptr<SettingsStore> settings;  // null: an in-memory store
  uint64_t seed = 0;                        // 0: seeded from the clock
  int max_fixed_steps_per_frame = 8;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();
  void MakeCurrent();
  static std::string DefaultDataDir();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Resources& resources() { return resources_; }
  SettingsStore& settings() { return *settings_; }
  BuildList& build_list() { return build_list_; }

  // The scene being played, and the scene of objects kept across loads.
  Scene& active_scene() { return *active_scene_; }
  Scene& persistent_scene() { return *persistent_scene_; }

  // Services, owned by the runtime and driven in the order added.
  template <class T>
  T* AddSubsystem(std::unique_ptr<T> subsystem) {
    T* raw = subsystem.get();
    subsystems_.push_back(std::move(subsystem));
    raw->Attach(*this);
    return raw;
  }
  template <class T>
  T* GetSubsystem() const {
    for (const auto& s : subsystems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // One frame of `dt` real seconds.
  void Step(float dt);

  // Scene loads happen at the end of the frame that asks for them.
  void LoadScene(std::string_view name);
  void LoadScene(int build_index);
  // Loads at once (start-up, tests). On failure the current scene stays and *error is set.
  bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
  bool LoadSceneFromString(std::string_view name, std::string_view json,
                           std::string* error = nullptr);
  bool scene_load_pending() const { return !pending_scene_.empty(); }
  Event<Scene&> scene_loaded;

  void DontDestroyOnLoad(Object* object);

  // Deferred to the end of the frame (or after `delay` seconds of scaled time).
  void Destroy(Object* object, float delay = 0);
  void Destroy(Component* component);
  void DestroyImmediate(Object* object);

  // A new object in the active scene from a template or as a copy of an object; null on error.
  Object* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
  Object* Instantiate(std::string_view template_path, const Vector3& position,
                      const Quaternion& rotation, Transform* parent = nullptr);
  Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
  // As Instantiate, but the copy stays inactive and none of its behaviours has woken: the caller
  // may take components off before SetActive(true) wakes the rest.
  Object* InstantiateInactive(const Template& tmpl, const Vector3& position,
                              const Quaternion& rotation, Transform* parent = nullptr);

  // Finds over the active and the persistent scene.
  Object* Find(std::string_view name_or_path) const;
  Object* FindWithTag(std::string_view tag) const;
  void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    if (T* t = active_scene_->FindObjectOfType<T>(include_inactive)) return t;
    return persistent_scene_->FindObjectOfType<T>(include_inactive);
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool include_inactive = false) const {
    active_scene_->FindObjectsOfType<T>(out, include_inactive);
    persistent_scene_->FindObjectsOfType<T>(out, include_inactive);
  }

  void SetApplicationPaused(bool paused);
  // Asks the program to end after this frame.
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // Calls OnApplicationQuit and destroys every object; the runtime can then be deleted.
  void Shutdown();

  // While suspended, new components get no Awake or OnEnable (batch loads).
  bool activation_suspended() const { return activation_suspended_ > 0; }
  void SuspendActivation() { ++activation_suspended_; }
  void ResumeActivation() { --activation_suspended_; }

 private:
  friend class Object;
  friend class Behaviour;
  friend class SceneLoader;
  void ActivateObjects(const std::vector<Object*>& objects);
  // A template's copy placed in the active scene, not yet woken; null on error.
  Object* PlaceTemplate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent, std::vector<Object*>& created, bool active = true);
  void AwakeAndEnable(Behaviour& b);
  void RunStarts();
  void RunFixedSteps();
  // Calls f on each started, enabled, active behaviour of the list (-1: every behaviour).
  template <class F>
  void ForEachBehaviour(int list, F&& f);
  void ProcessDestroys();
  void DestroyNow(Object* object);
  void DestroyComponentNow(Component* component);
  void UnloadScene(Scene& scene);
  void InstallScene(std::unique_ptr<Scene> scene, const std::vector<Object*>& created);
  void ProcessSceneLoad();

  Time time_;
  Random random_;
  Scheduler scheduler_;
  Resources resources_;
  BuildList build_list_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Scene> persistent_scene_;
  std::unique_ptr<Scene> active_scene_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Ref<Object>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;
  struct DelayedDestroy {
    double due;
    Ref<Object> object;
  };
  std::vector<DelayedDestroy> delayed_destroys_;
  std::string pending_scene_;
  int max_fixed_steps_;
  int activation_suspended_ = 0;
  bool shut_down_ = false;
  bool quit_requested_ = false;
};

// Shorthands over the current runtime for game code.
inline Runtime& CurrentRuntime() {
  return *Runtime::Current();
}
inline void Destroy(Object* object, float delay = 0) {
  Runtime::Current()->Destroy(object, delay);
}
inline void Destroy(Component* component) {
  Runtime::Current()->Destroy(component);
}

}  // namespace eng
