/*
 * Declares the light component, whose reflected fields hold its settings and whose lifecycle hooks
 * register it with the renderer.
 */
#pragma once
// Directional, point and spot lights. The directional light with shadows casts the shadow map.
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace eng {

enum class LightType { kSpot = 0, kDirectional = 1, kPoint = 2 };
enum class LightShadows { kNone = 0, kHard = 1, kSoft = 2 };

// Pairs each text name with its enumerator's number; a new LightType needs an entry here and a
// larger array size.
template <>
struct EnumNames<LightType> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"spot", 0}, {"directional", 1}, {"point", 2}}};
};
template <>
struct EnumNames<LightShadows> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"none", 0}, {"hard", 1}, {"soft", 2}}};
};

class Light : public Behaviour {
  ENG_TYPE(Light, Behaviour)

 public:
  Light();
  ~Light() override;

  LightType type = LightType::kDirectional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  float spot_angle = 30;  // full cone, degrees
  LightShadows shadows = LightShadows::kNone;
  float shadow_strength = 0.8f;
  // One bit per layer; -1 has all bits set, so by default no layer is masked out.
  int culling_mask = -1;

  static void Reflect(TypeBuilder<Light>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace eng
