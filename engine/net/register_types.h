#pragma once

namespace eng {

// Makes the network components known to scene files.
void RegisterNetTypes();

}  // namespace eng
