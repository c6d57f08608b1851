// The text form of an input script: one step per line, "FRAME ACTION ARGUMENTS".
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/key_code.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"

namespace eng {
namespace {

// Keeps a hold's end frame, at most 200000000, within even a 32-bit long.
constexpr long kMaxFrame = 100000000;
constexpr size_t kMaxFileBytes = 4 << 20;
constexpr int kMaxFinger = 9;
constexpr float kMaxCoordinate = 100000;

// One script line being read: args holds the whole line, and reading the frame and the action from
// it leaves the stream at the arguments.
struct Line {
  long frame = 0;
  std::string action;
  std::istringstream args;
};

// Reads one word and takes it only if all of it is a number in range. Text such as "12x" leaves
// end short of the terminator, and a value too big for long is clamped by strtol and then fails
// the range test. On false, out is untouched.
bool ReadLong(std::istringstream& in, long lo, long hi, long* out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ReadFloat(std::istringstream& in, float limit, float* out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  // strtof accepts "nan" and "inf", so finiteness needs its own test: a NaN would pass the limit
  // comparison.
  if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return false;
  *out = v;
  return true;
}

// Positions in the file are screen pixels from the top left; the script's are y up.
bool ReadPoint(std::istringstream& in, Vector2* out) {
  // The flip uses the screen height at parse time: at height 720, a file y of 100 becomes 620, and
  // a later resize does not change it.
  float x = 0, y = 0;
  if (!ReadFloat(in, kMaxCoordinate, &x) || !ReadFloat(in, kMaxCoordinate, &y)) return false;
  *out = {x, static_cast<float>(Screen::height()) - y};
  return true;
}

// Takes the remainder of the line with inner spaces kept, so names such as "left shift" work. The
// trailing '\r' of a file with Windows line ends is dropped.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

bool ReadKey(std::istringstream& in, KeyCode* key) {
  *key = KeyFromName(Rest(in));
  return *key != KeyCode::None;
}

bool TouchStep(InputScript& s, Line& l) {
  long finger = 0;
  Vector2 p;
  if (!ReadLong(l.args, 0, kMaxFinger, &finger) || !ReadPoint(l.args, &p)) return false;
  const int f = static_cast<int>(finger);
  InputScript::Frame& at = s.At(l.frame);
  if (l.action == "touch_down") at.TouchDown(f, p);
  if (l.action == "touch_move") at.TouchMove(f, p);
  if (l.action == "touch_up") at.TouchUp(f, p);
  if (l.action == "touch_cancel") at.TouchCancel(f, p);
  return true;
}

bool KeyStep(InputScript& s, Line& l) {
  KeyCode key = KeyCode::None;
  long frames = 0;
  // The frame count comes before the key because ReadKey consumes the rest of the line: "10 hold 5
  // left shift" presses at frame 10 and releases at frame 15.
  if (l.action == "hold" && !ReadLong(l.args, 1, kMaxFrame, &frames)) return false;
  if (!ReadKey(l.args, &key)) return false;
  if (l.action == "key_up") {
    s.At(l.frame).KeyUp(key);
    return true;
  }
  s.At(l.frame).KeyDown(key);
  if (l.action == "hold") s.At(l.frame + frames).KeyUp(key);
  return true;
}

bool MouseStep(InputScript& s, Line& l) {
  long value = 0;
  Vector2 p;
  float amount = 0;
  if (l.action == "mouse_move") {
    if (!ReadPoint(l.args, &p)) return false;
    s.At(l.frame).MouseMove(p);
  } else if (l.action == "wheel") {
    if (!ReadFloat(l.args, 100, &amount)) return false;
    s.At(l.frame).Wheel(amount);
  } else {
    if (!ReadLong(l.args, 0, 2, &value)) return false;
    if (l.action == "mouse_down") s.At(l.frame).MouseDown(static_cast<int>(value));
    if (l.action == "mouse_up") s.At(l.frame).MouseUp(static_cast<int>(value));
  }
  return true;
}

bool TapStep(InputScript& s, Line& l) {
  Vector2 p;
  if (!ReadPoint(l.args, &p)) return false;
  s.At(l.frame).TouchDown(0, p);
  // A tap at frame 30 lands in 30 and lifts in 31, always as finger 0.
  s.At(l.frame + 1).TouchUp(0, p);
  return true;
}

bool TextStep(InputScript& s, Line& l) {
  const std::string text = Rest(l.args);
  if (text.empty() || text.size() > 256) return false;
  s.At(l.frame).Text(text);
  return true;
}

bool WaitStep(InputScript& s, Line& l) {
  const std::string name = Rest(l.args);
  if (name.empty() || name.size() > 256) return false;
  s.At(l.frame).WaitScene(name);
  return true;
}

// False for an unknown action or bad arguments.
bool AddStep(InputScript& s, Line& l) {
  const std::string& a = l.action;
  if (a == "touch_down" || a == "touch_move" || a == "touch_up" || a == "touch_cancel") {
    return TouchStep(s, l);
  }
  if (a == "key_down" || a == "key_up" || a == "hold") return KeyStep(s, l);
  if (a == "mouse_move" || a == "mouse_down" || a == "mouse_up" || a == "wheel") {
    return MouseStep(s, l);
  }
  if (a == "tap") return TapStep(s, l);
  if (a == "text") return TextStep(s, l);
  if (a == "wait_scene") return WaitStep(s, l);
  return false;
}

// Blank lines and lines starting with '#' are skipped.
bool IsComment(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

}  // namespace

// Reads into a separate script first, so a bad line anywhere in the text leaves this one
// unchanged.
bool InputScript::Parse(std::string_view text, std::string* error) {
  InputScript parsed;
  std::istringstream in{std::string(text)};
  std::string raw;
  // Skipped lines count too, so the number in the error matches the file.
  for (int number = 1; std::getline(in, raw); ++number) {
    if (IsComment(raw)) continue;
    Line line;
    line.args.str(raw);
    if (!ReadLong(line.args, 0, kMaxFrame, &line.frame) || !(line.args >> line.action) ||
        !AddStep(parsed, line)) {
      *error = "line " + std::to_string(number) + ": cannot read \"" + raw + "\"";
      return false;
    }
  }
  for (auto& [frame, steps] : parsed.frames_) {
    // Steps for a frame that already has some go after them, so several scripts can be combined; a
    // scene wait given by the new text replaces the old one.
    Frame& mine = frames_[frame];
    mine.steps_.insert(mine.steps_.end(), steps.steps_.begin(), steps.steps_.end());
    if (!steps.wait_scene_.empty()) mine.wait_scene_ = steps.wait_scene_;
  }
  return true;
}

bool InputScript::LoadFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read " + path;
    return false;
  }
  // One byte more than allowed is requested: receiving 4194305 bytes proves the file too large
  // without reading the rest.
  std::string text(kMaxFileBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxFileBytes) {
    *error = path + ": larger than 4 MiB";
    return false;
  }
  if (!Parse(text, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace eng
