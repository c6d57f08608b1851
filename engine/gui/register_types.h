#pragma once
namespace eng {
// Registers the canvas components for scene files.
void RegisterGuiTypes();
}  // namespace eng
