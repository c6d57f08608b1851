#pragma once
// The vehicle benches' world: a test runtime with the game's types, physics and a silent audio
// system, and the scene objects of a flat ground under the game manager.
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace bench_vehicles {

// Registers the types and adds the systems the vehicles run on, then makes `rt` current.
inline void SetUpVehicleWorld(eng::test::TestRuntime& rt) {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterAudioTypes();
  RegisterAllGameFolders();
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
  rt->MakeCurrent();
}

// The game manager and a ground box `size` metres square whose top is at height 0.
inline std::string GroundObjects(int size) {
  const std::string side = std::to_string(size);
  return R"({"template": "game/Game"}, {"name": "Ground", "position": [0, -0.5, 0], "components": [
         {"type": "BoxCollider", "fields": {"size": [)" +
         side + ", 1, " + side + "]}}]}";
}

}  // namespace bench_vehicles
