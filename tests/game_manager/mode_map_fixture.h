#pragma once
// An offline game of one mode on the generated Yard, without bots, with the player in play.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {

class ModeMapTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  ModeMapTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }

  // Starts `mod` on the Yard; false when the player did not get into play.
  bool Start(sc_net_work::EnumMod mod) {
    rt_.settings().SetInt("mod", static_cast<int>(mod));
    rt_.settings().SetInt("bot_count", 0);
    if (!rt_.LoadSceneFile("Yard")) return false;
    net_ = rt_->FindObjectOfType<sc_net_work>();
    if (!net_ || !StepIntoPlay(rt_, 600)) return false;
    // The mode objects settle: the bomb leaves its base a second after the game starts.
    Step(1.5f);
    return Man() != nullptr;
  }

  // Steps frame by frame until `done`, for at most `seconds`; whether it came true.
  template <class Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      if (done()) return true;
      rt_.Step(1, kDt);
    }
    return done();
  }

  sc_man* Man() const { return net_ ? net_->script_man.Get() : nullptr; }
  void Step(float seconds) { rt_.Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  // Puts the player's character at `at`, standing still.
  void Put(const eng::Vector3& at) {
    if (sc_man* man = Man()) man->transform().set_position(at);
  }
  static eng::Vector3 At(const eng::Object* object) {
    return object ? object->transform().position() : eng::Vector3::Zero();
  }

  eng::test::TestRuntime rt_;
  sc_net_work* net_ = nullptr;
};

}  // namespace game_test
