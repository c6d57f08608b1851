#pragma once
// Set-up shared by the shot tests and benchmark: a headless runtime with physics and a silent
// audio service, and characters with hit bones and a weapon holder.
#include <memory>
#include <string>

#include "characters/sc_man.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "game/sc_game.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "weapons/sc_weapon.h"

namespace shot_test {

// Makes every type known and adds physics and silent audio to `rt`.
inline void InstallShotServices(eng::test::TestRuntime& rt) {
  RegisterAllGameFolders();
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
  rt->MakeCurrent();
}

// A character `name` of `team` standing at `at`: a capsule, hit bones tagged body (chest high),
// head and hands (at `hands`, local) and a weapon holder, all of `game`.
inline sc_man* HitBoneMan(eng::test::TestRuntime& rt, sc_game* game, const std::string& name,
                          const eng::Vector3& at, const eng::Vector3& hands, int team = 0) {
  eng::Object* ob = rt.CreateObject(name);
  ob->transform().set_position(at);
  auto* capsule = ob->AddComponent<eng::CapsuleCollider>();
  capsule->set_radius(0.3f);
  capsule->set_height(1.8f);
  capsule->set_center({0, 0.9f, 0});
  auto* man = ob->AddComponent<sc_man>();
  man->script_game = game;
  man->team = team;
  struct Bone {
    const char* tag;
    eng::Vector3 local;
  };
  for (const Bone& b :
       {Bone{"body", {0, 1.1f, 0}}, Bone{"head", {0, 1.7f, 0}}, Bone{"hands", hands}}) {
    eng::Object* bone = rt.CreateObject(name + "_" + b.tag);
    bone->set_tag(b.tag);
    bone->transform().SetParent(&ob->transform(), false);
    bone->transform().set_local_position(b.local);
    man->bone.emplace_back(&bone->transform());
  }
  auto* holder = ob->AddComponent<sc_weapon>();
  holder->script_game = game;
  man->script_weapon = holder;
  return man;
}

}  // namespace shot_test
