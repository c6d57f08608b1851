#pragma once
// Holder of the bone a carried object follows.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

class sc_class : public eng::Behaviour {
  ENG_TYPE(sc_class, eng::Behaviour)

 public:
  // An index into a character's `take_bone`.
  enum class EnumObjectBone { spine = 0, spine1 = 1, hand_r = 2, hand_l = 3 };

  static void Reflect(eng::TypeBuilder<sc_class>& t) {}
};

template <>
struct eng::EnumNames<sc_class::EnumObjectBone> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"spine", 0}, {"spine1", 1}, {"hand_r", 2}, {"hand_l", 3}}};
};
