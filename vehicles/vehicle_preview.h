#pragma once
// A vehicle shown in a shop or the character window: it keeps its look but no longer moves,
// drives or replicates, and it tells the window the values its power, speed and health bars
// show.
namespace eng {
class Object;
}

struct ClassVehiclePreviewBars {
  float power = 0;
  float power_max = 300;
  float speed = 0;
  float speed_max = 300;
  float health = 0;
  float health_max = 5000;
};

// Strips the rigid body, the network view and the replication, disables the vehicle and its
// car or motorbike controller; a helicopter's bars are its top height and flight speed.
ClassVehiclePreviewBars PrepareVehiclePreview(eng::Object& vehicle);
