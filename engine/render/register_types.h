#pragma once
namespace eng {

// Makes the renderer's component types known to scene files.
void RegisterRenderTypes();

}  // namespace eng
