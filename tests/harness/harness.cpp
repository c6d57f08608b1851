/*
 * Wraps one Runtime with in-memory settings and forwards loading, stepping and object creation to
 * it. A load error goes to the caller's string when one is given, otherwise to stderr.
 */
#include "tests/harness/harness.h"

#include <cstdio>

namespace eng::test {

TestRuntime::TestRuntime(uint64_t seed, std::string data_dir) {
  RuntimeOptions options;
  options.seed = seed;
  options.data_dir = std::move(data_dir);
  options.settings = std::make_unique<MemorySettingsStore>();
  runtime_ = std::make_unique<Runtime>(std::move(options));
}

bool TestRuntime::LoadScene(std::string_view json, std::string* error, std::string_view name) {
  std::string err;
  const bool ok = runtime_->LoadSceneFromString(name, json, &err);
  // The string is overwritten on success too, so text from an earlier load does not linger.
  if (error) {
    *error = err;
  } else if (!ok) {
    std::fprintf(stderr, "scene load failed: %s\n", err.c_str());
  }
  return ok;
}

bool TestRuntime::LoadSceneFile(std::string_view name, std::string* error) {
  std::string err;
  const bool ok = runtime_->LoadSceneNow(name, &err);
  if (error) {
    *error = err;
  } else if (!ok) {
    std::fprintf(stderr, "scene load failed: %s\n", err.c_str());
  }
  return ok;
}

void TestRuntime::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime_->Step(dt);
}

Object* TestRuntime::CreateObject(std::string name) {
  // Another runtime in the process may be current, so this one is selected before its scene
  // creates anything.
  runtime_->MakeCurrent();
  return runtime_->active_scene().CreateObject(std::move(name));
}

}  // namespace eng::test
