/*
 * Turns the command line into options and drives the runtime from start-up to the closing summary
 * line. AppMain parses, then either prints the help or hands over to RunApp, which checks the
 * settings given, opens the store, installs the services, loads a scene and steps frames until a
 * limit or a quit. The settings commands leave before any service or scene is started. The exit
 * code is 2 when the program could not start, 1 when the screenshot failed and 0 otherwise.
 */
#include "engine/app/app.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>
#include <thread>

#include "engine/core/join.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_schema.h"
#include "engine/core/settings_store.h"

namespace eng {
namespace {

bool ParseNumber(std::string_view text, double* out) {
  char* end = nullptr;
  // strtod needs a terminated string, which a string_view does not promise, so the text is copied.
  const std::string s(text);
  *out = std::strtod(s.c_str(), &end);
  // The whole text must be used up: "30x" stops at the x and is refused.
  return !s.empty() && end && *end == '\0';
}

// A store that cannot be opened does not stop the program; settings then last only for this run.
std::unique_ptr<SettingsStore> OpenSettings(const AppOptions& options) {
  const std::string path = options.settings.empty() ? DefaultSettingsPath() : options.settings;
  std::string error;
  if (auto store = SqliteSettingsStore::Open(path, &error)) return store;
  Log::Warn("saved settings unavailable (", error, "); keeping them in memory");
  return std::make_unique<MemorySettingsStore>();
}

// Every --set checked before anything is saved: one bad value saves none.
bool CheckSettingsOverrides(const AppOptions& options, const SettingsSchema& schema,
                            std::string* error) {
  // Writing to a throwaway store applies the schema's checks without touching the saved settings.
  MemorySettingsStore scratch;
  for (const auto& [key, text] : options.settings_overrides) {
    if (!schema.Write(scratch, key, text, error)) return false;
  }
  return true;
}

// Write errors are not looked at here, because RunApp has already put the same overrides through
// CheckSettingsOverrides. Keep that call first.
void ApplySettingsOverrides(const AppOptions& options, const SettingsSchema& schema,
                            SettingsStore& store) {
  std::string error;
  store.Batch([&] {
    for (const auto& [key, text] : options.settings_overrides) schema.Write(store, key, text, &error);
  });
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, and char may be signed, hence the
  // cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Picks the most useful message for a scene that did not load. If the exact name is known, the
// scene exists and its own load error is the reason. Otherwise a name differing only in case is
// suggested, such as "Arena" for "arena", and failing that all names are listed.
std::string UnknownSceneError(Runtime& runtime, const std::string& scene,
                              const std::string& load_error) {
  const std::vector<std::string> names = AppSceneNames(runtime);
  if (std::find(names.begin(), names.end(), scene) != names.end()) return load_error;
  for (const std::string& n : names) {
    if (Lower(n) == Lower(scene)) return "no scene \"" + scene + "\"; did you mean \"" + n + "\"?";
  }
  return "no scene \"" + scene + "\"; the scenes are: " + JoinNames(names);
}

bool StartScene(Runtime& runtime, const AppOptions& options, const std::string& first_scene) {
  // The --scene option wins over the program's first scene, and the build list's first entry is
  // used when both are empty.
  std::string scene = options.scene.empty() ? first_scene : options.scene;
  if (scene.empty()) scene = runtime.build_list().NameOf(0);
  if (scene.empty()) {
    std::fprintf(stderr, "vantrell: no scene named and the build list is empty\n");
    return false;
  }
  std::string error;
  if (runtime.LoadSceneNow(scene, &error)) return true;
  std::fprintf(stderr, "vantrell: %s\n", UnknownSceneError(runtime, scene, error).c_str());
  return false;
}

// --reset-settings and --list-settings act on the saved settings (with --set applied after a
// reset and before the list) and end the program.
int RunSettingsCommands(const AppOptions& options, const SettingsSchema& schema,
                        SettingsStore& store) {
  if (options.reset_settings) {
    store.DeleteAll();
    std::printf("saved settings reset\n");
  }
  ApplySettingsOverrides(options, schema, store);
  if (options.list_settings) std::printf("%s", schema.Listing(store).c_str());
  return 0;
}

constexpr const char* kEnvironmentHelp =
    "environment:\n"
    "  VANTRELL_DATA      data folders, ':'-separated, searched in order\n"
    "  VANTRELL_SETTINGS  the saved-settings file (else XDG_DATA_HOME or HOME decide)\n"
    "  XDG_DATA_HOME      saved settings in $XDG_DATA_HOME/vantrell/settings.db\n"
    "  HOME               saved settings in $HOME/.local/share/vantrell/settings.db\n"
    "  DISPLAY, WAYLAND_DISPLAY  without either the window is drawn offscreen\n"
    "  SDL_VIDEODRIVER    SDL's video driver (offscreen when headless or without a display)\n";

}  // namespace

std::string AppUsage() {
  return "usage: vantrell [--headless] [--scene NAME] [--frames N] [--fixed-dt S]\n"
         "                [--screenshot FILE.png] [--input-script FILE] [--seed N]\n"
         "                [--data DIR] [--settings FILE] [--width W] [--height H]\n"
         "                [--fullscreen] [--no-vsync] [--fps 30|60] [--log-level LEVEL]\n"
         "                [--set KEY=VALUE ...] [--list-settings] [--reset-settings]\n"
         "                [--server HOST:PORT] [--host NAME [--map SCENE]] [--join NAME]\n"
         "  --input-script FILE  plays scripted input from FILE (docs/input-script.md)\n"
         "  --set KEY=VALUE      saves a setting (checked; see the keys below), then starts\n"
         "  --list-settings      shows every setting: key, saved value, default; then exits\n"
         "  --reset-settings     deletes every saved setting but the --set ones; then exits\n"
         "  --server HOST:PORT   the room server's address for this run (the saved\n"
         "                       room_server otherwise)\n"
         "  --host NAME          runs the room server in this program, open to the local\n"
         "                       network, and creates room NAME on the map of --map in the\n"
         "                       saved mode\n"
         "  --join NAME          joins room NAME once the room server lists it\n";
}

// Lists the build list's scenes in their own order, then the other .json files of the data
// folders' "scenes" directories, sorted by name. A build list of menu, arena, menu with files
// arena.json and test.json gives menu, arena, test.
std::vector<std::string> AppSceneNames(Runtime& runtime) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (int i = 0; i < runtime.build_list().size(); ++i) {
    // insert reports whether the name was new, so a scene listed twice is shown once.
    if (seen.insert(runtime.build_list().NameOf(i)).second)
      names.push_back(runtime.build_list().NameOf(i));
  }
  std::set<std::string> others;
  for (const std::string& root : runtime.resources().roots()) {
    std::error_code ec;
    // With the error code, a data folder that has no "scenes" directory gives an empty loop
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/scenes", ec)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      if (!seen.count(name)) others.insert(name);
    }
  }
  names.insert(names.end(), others.begin(), others.end());
  return names;
}

// Returns false with *error set at the first bad argument; *o then keeps what was read before it.
// --help only sets a flag, so a bad option after it still fails.
bool ParseAppOptions(int argc, char** argv, AppOptions* o, std::string* error, bool* help) {
  *help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i past the value, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--scene --headless" asks for a scene named "--headless".
    auto value = [&](std::string_view* out) {
      if (i + 1 >= argc) {
        *error = std::string(arg) + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    auto number = [&](double lo, double hi, double* out) {
      std::string_view v;
      if (!value(&v)) return false;
      if (!ParseNumber(v, out) || *out < lo || *out > hi) {
        *error = std::string(arg) + ": bad value \"" + std::string(v) + "\"";
        return false;
      }
      return true;
    };
    std::string_view v;
    double n = 0;
    if (arg == "--help" || arg == "-h") {
      *help = true;
    } else if (arg == "--headless") {
      o->headless = true;
    } else if (arg == "--fullscreen") {
      o->fullscreen = true;
    } else if (arg == "--no-vsync") {
      o->vsync = false;
    } else if (arg == "--scene") {
      if (!value(&v)) return false;
      // StartScene reads an empty name as "not given", so an empty value would otherwise start the
      // default scene without a word.
      if (v.empty()) {
        *error = "--scene needs a scene name (--help lists them)";
        return false;
      }
      o->scene = v;
    } else if (arg == "--input-script") {
      if (!value(&v)) return false;
      o->input_script = v;
    } else if (arg == "--list-settings") {
      o->list_settings = true;
    } else if (arg == "--reset-settings") {
      o->reset_settings = true;
    } else if (arg == "--screenshot") {
      if (!value(&v)) return false;
      o->screenshot = v;
    } else if (arg == "--server") {
      if (!value(&v)) return false;
      o->server = v;
    } else if (arg == "--host") {
      if (!value(&v)) return false;
      o->host_room = v;
    } else if (arg == "--join") {
      if (!value(&v)) return false;
      o->join_room = v;
    } else if (arg == "--map") {
      if (!value(&v)) return false;
      o->map = v;
    } else if (arg == "--data") {
      if (!value(&v)) return false;
      o->data_dir = v;
    } else if (arg == "--set") {
      if (!value(&v)) return false;
      // Splits at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets it to an empty value.
      // Whether the key exists is checked later against the schema.
      const size_t eq = v.find('=');
      if (eq == std::string_view::npos || eq == 0) {
        *error = "--set: expected KEY=VALUE";
        return false;
      }
      o->settings_overrides.emplace_back(std::string(v.substr(0, eq)),
                                         std::string(v.substr(eq + 1)));
    } else if (arg == "--settings") {
      if (!value(&v)) return false;
      o->settings = v;
    } else if (arg == "--log-level") {
      if (!value(&v)) return false;
      // Parsed only to refuse a bad word here; the text is what is stored, and RunApp parses it
      // again.
      LogLevel level;
      if (!Log::ParseLevel(v, &level)) {
        *error = "--log-level: one of debug, info, warn, error, off";
        return false;
      }
      o->log_level = v;
    } else if (arg == "--frames") {
      // 0 loads the scene and prints the summary without stepping a frame. Running without a limit
      // needs a negative count in the options, which RunApp's loop tests for.
      if (!number(0, 1e9, &n)) return false;
      o->frames = static_cast<int>(n);
    } else if (arg == "--fixed-dt") {
      // The lower bound is above zero because RunApp takes a step of zero or less to mean measured
      // time.
      if (!number(0.0001, 1, &n)) return false;
      o->fixed_dt = static_cast<float>(n);
    } else if (arg == "--seed") {
      if (!number(0, 1e18, &n)) return false;
      o->seed = static_cast<uint64_t>(n);
    } else if (arg == "--width") {
      if (!number(64, 16384, &n)) return false;
      o->width = static_cast<int>(n);
    } else if (arg == "--height") {
      if (!number(64, 16384, &n)) return false;
      o->height = static_cast<int>(n);
    } else if (arg == "--fps") {
      // The message below replaces the one from number, so a missing value is reported in the same
      // way as a wrong one.
      if (!number(30, 60, &n) || (n != 30 && n != 60)) {
        *error = "--fps: 30 or 60";
        return false;
      }
      o->target_fps = static_cast<int>(n);
    } else {
      *error = "unknown option " + std::string(arg);
      return false;
    }
  }
  return true;
}

// stats_out may be null, and it is filled only when the run gets as far as the frame loop; the
// early returns leave it as it was.
int RunApp(const AppOptions& options, const AppHooks& hooks, FrameStats* stats_out) {
  LogLevel level = LogLevel::kInfo;
  Log::ParseLevel(options.log_level, &level);
  Log::SetLevel(level);
  if (hooks.register_types) hooks.register_types();
  SettingsSchema schema;
  if (hooks.declare_settings) hooks.declare_settings(schema);
  std::string error;
  // Done before the store is opened, so a bad --set ends the run with the saved settings
  // untouched.
  if (!CheckSettingsOverrides(options, schema, &error)) {
    std::fprintf(stderr, "vantrell: %s\n", error.c_str());
    return 2;
  }

  RuntimeOptions ro;
  ro.data_dir = options.data_dir;
  ro.seed = options.seed;
  ro.settings = OpenSettings(options);
  Runtime runtime(std::move(ro));
  // Comes before the listing, the overrides and the services, so all of them see the store after
  // this pass.
  schema.DropBadValues(runtime.settings());
  if (options.list_settings || options.reset_settings) {
    return RunSettingsCommands(options, schema, runtime.settings());
  }
  ApplySettingsOverrides(options, schema, runtime.settings());

  // Declared after runtime, so on every return it is destroyed before the runtime is.
  std::unique_ptr<Platform> platform;
  for (const auto& install : hooks.services) {
    // A service without a window returns null and leaves the current platform alone; if several
    // return one, the last is kept.
    if (auto p = install(runtime, options)) platform = std::move(p);
  }
  if (runtime.quit_requested()) return 2;  // a service could not start as asked
  // Running without a platform is allowed: the loop tests for null before pumping events and
  // presenting.
  if (!options.headless && !platform) Log::Info("no window available; running headless");
  if (!StartScene(runtime, options, hooks.first_scene)) return 2;

  using Clock = std::chrono::steady_clock;
  FrameStats stats;
  // Taken after the scene has loaded, so the loading time does not end up in the first frame's dt.
  auto last = Clock::now();
  // 60 frames a second give a budget of about 16.7 ms, and 30 about 33.3 ms.
  const auto frame_budget = std::chrono::duration<double>(1.0 / options.target_fps);
  while (options.frames < 0 || stats.frames < options.frames) {
    if (platform && !platform->PumpEvents()) break;
    const auto start = Clock::now();
    float dt = options.fixed_dt;
    // Measured from the start of the previous frame, so it includes that frame's presenting and
    // sleeping.
    if (dt <= 0) dt = std::chrono::duration<float>(start - last).count();
    last = start;
    runtime.Step(dt);
    // Times the step alone; presenting and sleeping are not part of the statistics.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++stats.frames;
    stats.total_ms += ms;
    if (ms > stats.max_ms) stats.max_ms = ms;
    if (platform) platform->Present();
    // Tested after presenting, so the frame that asks to quit is still counted and shown.
    if (runtime.quit_requested()) break;
    // Measured-time runs that are not headless sleep off the rest of the budget: at 60 fps, a
    // frame that took 5 ms sleeps about 11.7 ms. Presenting counts as time spent. Headless runs
    // with measured time do not sleep.
    if (options.fixed_dt <= 0 && !options.headless) {
      const auto spent = Clock::now() - start;
      if (spent < frame_budget) std::this_thread::sleep_for(frame_budget - spent);
    } else if (options.fixed_dt > 0 && hooks.online && hooks.online(runtime)) {
      // A fixed step normally runs as fast as it can. While the online hook says so, it is held to
      // real time instead: a step of 0.02 s that took 5 ms sleeps 15 ms, so simulated time does
      // not run ahead of the clock.
      const auto spent = Clock::now() - start;
      const auto step = std::chrono::duration<double>(options.fixed_dt);
      if (spent < step) std::this_thread::sleep_for(step - spent);
    }
  }

  int code = 0;
  // Taken after the last frame and before Shutdown, while the scene is still loaded. A failure
  // only changes the exit code; the shutdown and the summary still follow.
  if (!options.screenshot.empty()) {
    if (!platform) {
      std::fprintf(stderr, "vantrell: --screenshot needs the renderer\n");
      code = 1;
    } else if (!platform->Screenshot(options.screenshot, &error)) {
      std::fprintf(stderr, "vantrell: %s\n", error.c_str());
      code = 1;
    }
  }
  // Asked for before Shutdown, since the hook reads from the running runtime.
  const std::string extra = hooks.summary_extra ? hooks.summary_extra(runtime) : std::string();
  runtime.Shutdown();
  std::printf("frames %d mean_ms %.3f max_ms %.3f", stats.frames, stats.mean_ms(), stats.max_ms);
  if (!extra.empty()) std::printf(" %s", extra.c_str());
  std::printf("\n");
  std::fflush(stdout);
  if (stats_out) *stats_out = stats;
  return code;
}

// Makes a runtime of its own just to find the scenes, without opening saved settings or installing
// services. It is given the data folder from the options, so --data affects which scenes are
// listed.
std::string AppHelp(const AppOptions& options, const AppHooks& hooks) {
  if (hooks.register_types) hooks.register_types();
  RuntimeOptions ro;
  ro.data_dir = options.data_dir;
  Runtime runtime(std::move(ro));
  SettingsSchema schema;
  if (hooks.declare_settings) hooks.declare_settings(schema);
  std::string help = AppUsage() + "scenes:\n";
  for (const std::string& name : AppSceneNames(runtime)) help += "  " + name + "\n";
  if (!schema.empty()) help += "settings (--set KEY=VALUE):\n" + schema.KeyList();
  return help + kEnvironmentHelp;
}

int AppMain(int argc, char** argv, const AppHooks& hooks) {
  AppOptions options;
  std::string error;
  bool help = false;
  if (!ParseAppOptions(argc, argv, &options, &error, &help)) {
    // Errors go to stderr with the short usage, while requested help goes to stdout and counts as
    // success.
    std::fprintf(stderr, "vantrell: %s\n%s", error.c_str(), AppUsage().c_str());
    return 2;
  }
  if (help) {
    std::printf("%s", AppHelp(options, hooks).c_str());
    return 0;
  }
  // Runs once the arguments are parsed and before anything uses them, so the hook can still change
  // the options; it is not called for --help.
  if (hooks.prepare_options) hooks.prepare_options(options);
  return RunApp(options, hooks);
}

}  // namespace eng
