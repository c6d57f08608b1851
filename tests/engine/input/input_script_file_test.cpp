// The text form of input scripts (docs/input-script.md).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

class InputScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(800, 600); }

  // Loads `text` as the input of a fresh input service.
  bool Play(const std::string& text, std::string* error) {
    // Parsed before any service is added, so text that fails leaves the runtime without an input
    // system and input_ null.
    auto script = std::make_unique<InputScript>();
    if (!script->Parse(text, error)) return false;
    // The script asks for the scene through this callback, so a test changes scene just by
    // assigning scene_.
    script->set_scene_name([this] { return scene_; });
    input_ = rt_->AddSubsystem(std::make_unique<InputSystem>());
    input_->SetSource(std::move(script));
    return true;
  }

  test::TestRuntime rt_;
  InputSystem* input_ = nullptr;
  std::string scene_ = "Menu";
};

TEST_F(InputScriptFileTest, StepsPlayOnTheirFrames) {
  std::string error;
  ASSERT_TRUE(
      Play("# a comment, then a blank line\n"
           "\n"
           "0 hold 2 left shift\n"
           "1 key_down w\n"
           "1 tap 100 50\n"
           "3 key_up w\n"
           "3 mouse_move 400 200\n"
           "3 mouse_down 1\n"
           "4 text hi there\n",
           &error))
      << error;
  rt_.Step(1, 0.02f);  // frame 0
  EXPECT_TRUE(Input::GetKey("left shift"));
  rt_.Step(1, 0.02f);  // frame 1
  EXPECT_TRUE(Input::GetKeyDown("w"));
  ASSERT_EQ(Input::touch_count(), 1);
  // The file counts from the top left; touches are y up.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 550));
  // The hold of 2 covers frames 0 and 1, so the key is already up here.
  rt_.Step(1, 0.02f);  // frame 2
  EXPECT_FALSE(Input::GetKey("left shift"));
  rt_.Step(1, 0.02f);  // frame 3
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // With a screen 600 high, 200 from the top becomes 600 - 200 = 400, just as the tap's 50 became
  // 550.
  EXPECT_EQ(Input::mouse_position(), Vector3(400, 400, 0));  // y up
  rt_.Step(1, 0.02f);  // frame 4
  EXPECT_EQ(Input::input_string(), "hi there");
}

TEST_F(InputScriptFileTest, ABadLineIsReportedAndNothingIsKept) {
  const char* bad[] = {
      "x key_down w",        "-1 key_down w",    "0 key_down nosuchkey", "0 jump",
      "0 touch_down 12 1 1", "0 touch_down 0 1", "0 mouse_down 3",       "0 hold 0 w",
      "0 tap nan 4",         "0 tap 1e9 4",      "999999999 key_down w", "0 text",
      "0 wheel 1000",        "0 wait_scene",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("0 key_down a\n") + line + "\n", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(script.last_frame(), -1) << "nothing is added from a bad file";
  }
}

TEST_F(InputScriptFileTest, AWaitForASceneHoldsTheLaterFrames) {
  std::string error;
  ASSERT_TRUE(Play("0 key_down a\n"
                   "2 wait_scene Yard\n"
                   "2 key_down w\n"
                   "3 key_down s\n",
                   &error))
      << error;
  // Ten steps run well past frames 2 and 3 of the file, so w would have gone down by now if the
  // wait did not hold it back.
  for (int frame = 0; frame < 10; ++frame) {
    rt_.Step(1, 0.02f);
    EXPECT_FALSE(Input::GetKey("w")) << "frame " << frame << ": the menu still runs";
  }
  scene_ = "Yard";
  // The wait and the w press share frame 2, so w plays in the very step that finds the scene, and
  // s, one frame later in the file, plays in the next step.
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetKeyDown("w")) << "the waiting frame plays once the scene runs";
  EXPECT_FALSE(Input::GetKey("s"));
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetKeyDown("s")) << "the next frame counts on from the wait";
}

TEST_F(InputScriptFileTest, AMissingFileIsAnError) {
  InputScript script;
  std::string error;
  // Failure comes back as false with a message in error, the same way as for Parse.
  EXPECT_FALSE(script.LoadFile("no/such/script.txt", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace eng
