#pragma once

// Makes the city-life types known to scene files by name.
void RegisterCityTypes();
