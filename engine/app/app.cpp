#include "engine/app/app.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"

namespace eng {
namespace {

bool ParseNumber(std::string_view text, double* out) {
  char* end = nullptr;
  const std::string s(text);
  *out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

std::unique_ptr<SettingsStore> OpenSettings(const AppOptions& options) {
  const std::string path = options.settings.empty() ? DefaultSettingsPath() : options.settings;
  std::string error;
  if (auto store = SqliteSettingsStore::Open(path, &error)) return store;
  Log::Warn("saved settings unavailable (", error, "); keeping them in memory");
  return std::make_unique<MemorySettingsStore>();
}

// A whole number is saved as an int, another number as a float, anything else as text.
void ApplySettingsOverrides(const AppOptions& options, SettingsStore& store) {
  for (const auto& [key, text] : options.settings_overrides) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0' && n >= INT32_MIN && n <= INT32_MAX) {
      store.SetInt(key, static_cast<int>(n));
      continue;
    }
    double d = 0;
    if (ParseNumber(text, &d)) {
      store.SetFloat(key, static_cast<float>(d));
    } else {
      store.SetString(key, text);
    }
  }
}

}  // namespace

std::string AppUsage() {
  return "usage: vantrell [--headless] [--scene NAME] [--frames N] [--fixed-dt S]\n"
         "                [--screenshot FILE.png] [--server HOST:PORT] [--seed N]\n"
         "                [--data DIR] [--settings FILE] [--width W] [--height H]\n"
         "                [--fullscreen] [--no-vsync] [--fps 30|60] [--log-level LEVEL]\n"
         "                [--set KEY=VALUE ...]  (saved settings: ints, floats or text)\n";
}

bool ParseAppOptions(int argc, char** argv, AppOptions* o, std::string* error, bool* help) {
  *help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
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
      o->scene = v;
    } else if (arg == "--screenshot") {
      if (!value(&v)) return false;
      o->screenshot = v;
    } else if (arg == "--server") {
      if (!value(&v)) return false;
      o->server = v;
    } else if (arg == "--data") {
      if (!value(&v)) return false;
      o->data_dir = v;
    } else if (arg == "--set") {
      if (!value(&v)) return false;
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
      LogLevel level;
      if (!Log::ParseLevel(v, &level)) {
        *error = "--log-level: one of debug, info, warn, error, off";
        return false;
      }
      o->log_level = v;
    } else if (arg == "--frames") {
      if (!number(0, 1e9, &n)) return false;
      o->frames = static_cast<int>(n);
    } else if (arg == "--fixed-dt") {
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

int RunApp(const AppOptions& options, const AppHooks& hooks, FrameStats* stats_out) {
  LogLevel level = LogLevel::kInfo;
  Log::ParseLevel(options.log_level, &level);
  Log::SetLevel(level);
  if (hooks.register_types) hooks.register_types();

  RuntimeOptions ro;
  ro.data_dir = options.data_dir;
  ro.seed = options.seed;
  ro.settings = OpenSettings(options);
  Runtime runtime(std::move(ro));
  ApplySettingsOverrides(options, runtime.settings());

  std::unique_ptr<Platform> platform;
  for (const auto& install : hooks.services) {
    if (auto p = install(runtime, options)) platform = std::move(p);
  }
  if (!options.headless && !platform) Log::Info("no window available; running headless");

  std::string scene = options.scene;
  if (scene.empty()) scene = runtime.build_list().NameOf(0);
  if (scene.empty()) {
    std::fprintf(stderr, "vantrell: no scene named and the build list is empty\n");
    return 2;
  }
  std::string error;
  if (!runtime.LoadSceneNow(scene, &error)) {
    std::fprintf(stderr, "vantrell: %s\n", error.c_str());
    return 2;
  }

  using Clock = std::chrono::steady_clock;
  FrameStats stats;
  auto last = Clock::now();
  const auto frame_budget = std::chrono::duration<double>(1.0 / options.target_fps);
  while (options.frames < 0 || stats.frames < options.frames) {
    if (platform && !platform->PumpEvents()) break;
    const auto start = Clock::now();
    float dt = options.fixed_dt;
    if (dt <= 0) dt = std::chrono::duration<float>(start - last).count();
    last = start;
    runtime.Step(dt);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++stats.frames;
    stats.total_ms += ms;
    if (ms > stats.max_ms) stats.max_ms = ms;
    if (platform) platform->Present();
    if (runtime.quit_requested()) break;
    if (options.fixed_dt <= 0 && !options.headless) {
      const auto spent = Clock::now() - start;
      if (spent < frame_budget) std::this_thread::sleep_for(frame_budget - spent);
    }
  }

  int code = 0;
  if (!options.screenshot.empty()) {
    if (!platform) {
      std::fprintf(stderr, "vantrell: --screenshot needs the renderer\n");
      code = 1;
    } else if (!platform->Screenshot(options.screenshot, &error)) {
      std::fprintf(stderr, "vantrell: %s\n", error.c_str());
      code = 1;
    }
  }
  const std::string extra = hooks.summary_extra ? hooks.summary_extra(runtime) : std::string();
  runtime.Shutdown();
  std::printf("frames %d mean_ms %.3f max_ms %.3f", stats.frames, stats.mean_ms(), stats.max_ms);
  if (!extra.empty()) std::printf(" %s", extra.c_str());
  std::printf("\n");
  std::fflush(stdout);
  if (stats_out) *stats_out = stats;
  return code;
}

int AppMain(int argc, char** argv, const AppHooks& hooks) {
  AppOptions options;
  std::string error;
  bool help = false;
  if (!ParseAppOptions(argc, argv, &options, &error, &help)) {
    std::fprintf(stderr, "vantrell: %s\n%s", error.c_str(), AppUsage().c_str());
    return 2;
  }
  if (help) {
    std::printf("%s", AppUsage().c_str());
    return 0;
  }
  return RunApp(options, hooks);
}

}  // namespace eng
