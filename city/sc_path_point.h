#pragma once
// A node of the walking and swimming graph; registers itself with the world registry.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class WorldAssets;

class sc_path_point : public eng::Behaviour {
  ENG_TYPE(sc_path_point, eng::Behaviour)

 public:
  enum class EnumPathPoint { man = 0, fish = 1 };

  float radius = 3;
  // Per cent; a fish moves on only when a draw of 0..99 exceeds it.
  int priority = 100;
  std::vector<eng::Ref<sc_path_point>> near_point;
  EnumPathPoint type = EnumPathPoint::man;
  eng::Ref<WorldAssets> script_game;

  static void Reflect(eng::TypeBuilder<sc_path_point>& t);

 protected:
  void Awake() override;
};

template <>
struct eng::EnumNames<sc_path_point::EnumPathPoint> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{
      {"man", 0},
      {"fish", 1},
  }};
};
