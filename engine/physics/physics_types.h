#pragma once
// Enumerations shared by the physics components and queries.
#include <cstdint>

namespace eng {

enum class ForceMode { kForce, kAcceleration, kImpulse, kVelocityChange };

// Rotation freezes act about the body's own axes; position freezes along world axes.
enum RigidbodyConstraints : uint32_t {
  kRigidbodyConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class CollisionDetectionMode {
  kDiscrete,
  kContinuous,
  kContinuousDynamic,
  kContinuousSpeculative
};

enum class RigidbodyInterpolation { kNone, kInterpolate, kExtrapolate };

// Whether queries see trigger colliders; kUseGlobal follows Physics::queries_hit_triggers.
enum class QueryTriggerInteraction { kUseGlobal, kIgnore, kCollide };

// Layer masks have bit (1 << layer) per layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = 0xFFFFFFFBu;  // all but layer 2, "Ignore Raycast"

}  // namespace eng
