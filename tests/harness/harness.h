#pragma once
// A headless runtime for tests: seeded, with saved settings in memory, stepping frames at a
// fixed dt, loading scenes from files or strings.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"

namespace eng::test {

class TestRuntime {
 public:
  explicit TestRuntime(uint64_t seed = 1, std::string data_dir = {});

  Runtime& runtime() { return *runtime_; }
  Runtime* operator->() { return runtime_.get(); }
  Scene& scene() { return runtime_->active_scene(); }
  SettingsStore& settings() { return runtime_->settings(); }

  // Loads a scene from JSON text at once; fails the test on error unless `error` is given.
  bool LoadScene(std::string_view json, std::string* error = nullptr,
                 std::string_view name = "Test");
  // Loads data/scenes/<name>.json (of this runtime's data folder).
  bool LoadSceneFile(std::string_view name, std::string* error = nullptr);
  void Step(int frames = 1, float dt = 0.02f);
  void Seed(uint64_t seed) { runtime_->random().Seed(seed); }

  // A fresh object in the active scene.
  Object* CreateObject(std::string name = "Object");
  template <class T>
  T* CreateWith(std::string name = "Object") {
    return CreateObject(std::move(name))->AddComponent<T>();
  }

 private:
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace eng::test
