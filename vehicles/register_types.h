#pragma once

// Makes the vehicle types known to scene files by name.
void RegisterVehiclesTypes();
