#pragma once
// Input played from a script, frame by frame, for tests and for --input-script: touches,
// keys, mouse moves and buttons, wheel and text. Positions are screen pixels with y up, like Touch::position and
// Input::mouse_position.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"

namespace eng {

class InputScript : public InputSource {
 public:
  // The steps of frame `frame` (0 is the first frame after the script is set).
  class Frame {
   public:
    Frame& TouchDown(int finger, const Vector2& position);
    Frame& TouchMove(int finger, const Vector2& position);
    Frame& TouchUp(int finger, const Vector2& position);
    Frame& TouchCancel(int finger, const Vector2& position);
    Frame& KeyDown(KeyCode key);
    Frame& KeyUp(KeyCode key);
    // Unknown names are logged and skipped.
    Frame& KeyDown(std::string_view name);
    Frame& KeyUp(std::string_view name);
    Frame& MouseMove(const Vector2& position);
    Frame& MouseDown(int button);
    Frame& MouseUp(int button);
    Frame& Wheel(float amount);
    Frame& Text(std::string_view utf8);
    // The script's frames stop counting here until scene `name` runs; this frame's steps
    // then play, and the later frames count on from it.
    Frame& WaitScene(std::string_view name);

   private:
    friend class InputScript;
    std::vector<std::function<void(InputSystem&)>> steps_;
    std::string wait_scene_;
  };

  Frame& At(long frame);
  // Adds the steps of a script in the text format of docs/input-script.md; false with *error
  // ("line N: why") and nothing added when a line is bad.
  bool Parse(std::string_view text, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);
  void Emit(long frame, InputSystem& input) override;
  long last_frame() const { return frames_.empty() ? -1 : frames_.rbegin()->first; }
  // The running scene's name, which waits compare against; without it no wait holds.
  void set_scene_name(std::function<std::string()> scene_name) {
    scene_name_ = std::move(scene_name);
  }
  // Frames spent waiting for a scene so far.
  long held_frames() const { return held_; }

 private:
  bool Holds(const Frame& frame) const;

  std::map<long, Frame> frames_;
  std::function<std::string()> scene_name_;
  long held_ = 0;
};

}  // namespace eng
