#pragma once
// The bomb of mode Bomb. Only what the game loop reads so far.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

class sc_bomb : public eng::Behaviour {
  ENG_TYPE(sc_bomb, eng::Behaviour)

 public:
  enum class EnumCondition {
    Planted = 0,
    Dropped = 1,
    Taken = 2,
    Diffused = 3,
    Explode = 4,
    OnBase = 5
  };

  EnumCondition condition = EnumCondition::Planted;
  // The attacking team.
  int team = 0;

  // Back at its team's base, waiting to be taken.
  void BombOnBase() { condition = EnumCondition::OnBase; }

  static void Reflect(eng::TypeBuilder<sc_bomb>& t);
};

template <>
struct eng::EnumNames<sc_bomb::EnumCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kNames{{
      {"Planted", 0},
      {"Dropped", 1},
      {"Taken", 2},
      {"Diffused", 3},
      {"Explode", 4},
      {"OnBase", 5},
  }};
};
