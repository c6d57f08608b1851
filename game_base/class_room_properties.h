#pragma once
// The room's ten custom properties and the match rules of "li". Values come from another
// peer: every reader checks type and range and falls back to the offline default.
#include <string>
#include <string_view>

#include "engine/core/type_info.h"
#include "engine/net/net_value.h"

// The five match rules, carried as text joined by "|".
class MatchOptions {
  ENG_RECORD(MatchOptions)

 public:
  static constexpr int kMinBotDifficulty = 1;
  static constexpr int kMaxBotDifficulty = 10;

  bool friendly_fire = false;
  int bot_difficulty = 5;
  bool draw_names = false;
  bool drop_weapon = false;
  bool tps = false;

  std::string ToText() const;
  // Each malformed field keeps its value of `fallback` (logged); a text without five fields
  // gives `fallback` whole.
  static MatchOptions Parse(std::string_view text, const MatchOptions& fallback);

  static void Reflect(eng::TypeBuilder<MatchOptions>& t);
};

class ClassRoomProperties {
  ENG_RECORD(ClassRoomProperties)

 public:
  static constexpr int kSlots = 3;
  static constexpr int kModes = 11;
  static constexpr int kMaxSaveSlot = 10;

  // Map index in the catalogue.
  int l = 0;
  // Mode.
  int m = 0;
  // Save slot, counted from 0.
  int a = 0;
  // Client version.
  float v = 0;
  MatchOptions li;
  // Pretend players.
  int fb = 0;
  // Team slots in use.
  int t = 2;
  // Country of each team slot; -1 none.
  int c[kSlots] = {0, 0, 0};

  // What a reader needs to check the values.
  struct Limits {
    int countries = 0;
    int maps = -1;  // -1: not checked
  };
  // Reads every property; a missing, mistyped or out-of-range one keeps its default.
  static ClassRoomProperties Read(const eng::Properties& properties, const Limits& limits,
                                  const MatchOptions& fallback = {});
  eng::Properties Write() const;

  static void Reflect(eng::TypeBuilder<ClassRoomProperties>& t);
};
