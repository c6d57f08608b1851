#pragma once
namespace eng {
// Makes the physics components known by name to scene files.
void RegisterPhysicsTypes();
}  // namespace eng
