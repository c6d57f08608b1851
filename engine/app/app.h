#pragma once
// Start-up and the frame loop of the programs: options, services, the loop, the summary line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Runtime;

struct AppOptions {
  bool headless = false;
  std::string scene;       // empty: the program's first scene
  int frames = -1;         // -1: until quit
  float fixed_dt = 0;      // 0: real time
  std::string screenshot;  // PNG written after the last frame
  std::string server;      // room server host:port
  std::string host_room;   // --host NAME: host the room server here and create this room
  std::string join_room;   // --join NAME: join this room of the room server
  std::string map;         // --map SCENE: the map --host plays
  std::string data_dir;    // empty: the default data folder
  std::string settings;    // saved-settings file; empty: the user's data folder
  uint64_t seed = 0;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int target_fps = 60;
  std::string log_level = "info";
  std::string input_script;  // input played from a file (docs/input-script.md)
  bool list_settings = false;
  bool reset_settings = false;
  // Saved settings written before the first scene loads (--set key=value).
  std::vector<std::pair<std::string, std::string>> settings_overrides;
};

class SettingsSchema;

// False with *error on a bad command line; *help set for --help.
bool ParseAppOptions(int argc, char** argv, AppOptions* options, std::string* error, bool* help);
std::string AppUsage();
// Every scene the program can start: the build list's, then the other scene files of the data
// folders, by name.
std::vector<std::string> AppSceneNames(Runtime& runtime);

// The window, or nothing headless. The renderer provides the real one.
class Platform {
 public:
  virtual ~Platform() = default;
  // Handles window and input events; false when the user closed the window.
  virtual bool PumpEvents() = 0;
  // Shows the frame the runtime has just rendered.
  virtual void Present() = 0;
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
};

// What the program links in: type registration and services, installed at start.
struct AppHooks {
  std::function<void()> register_types;
  // The scene started when --scene names none; empty: build index 0.
  std::string first_scene;
  // Adds services to the runtime; returns the window when it opens one.
  // A service that cannot start as asked logs why and calls Runtime::Quit: the program stops.
  std::vector<std::function<std::unique_ptr<Platform>(Runtime&, const AppOptions&)>> services;
  // Declares the saved settings that --set may write and --list-settings shows.
  std::function<void(SettingsSchema&)> declare_settings;
  // Extra text for the summary line, asked after the last frame; printed after the standard
  // fields.
  std::function<std::string(Runtime&)> summary_extra;
  // Changes the options after parsing, before anything starts (the program's own rules).
  std::function<void(AppOptions&)> prepare_options;
  // True while the program plays with others over the network. A fixed step then keeps to the
  // wall clock: the room server and the other players run in real time, and a program running
  // ahead of it would flood the room with its streams.
  std::function<bool(Runtime&)> online;
};

struct FrameStats {
  int frames = 0;
  double total_ms = 0;
  double max_ms = 0;
  double mean_ms() const { return frames ? total_ms / frames : 0; }
};

// Runs the game until the frame count, a quit or the window closes. Returns the exit code.
int RunApp(const AppOptions& options, const AppHooks& hooks, FrameStats* stats = nullptr);
// The usage, the scene names, the settings keys and the environment variables read.
std::string AppHelp(const AppOptions& options, const AppHooks& hooks);
int AppMain(int argc, char** argv, const AppHooks& hooks);

}  // namespace eng
