#pragma once
// The replicated state of one character, ClassManSync: the 29 values its owner writes at each
// send step and every copy reads, in this order. A frame goes as one packed byte string: the
// six flags in a byte, then a mask of the other values present and those values, small and
// quantised (angles to 1/182 of a degree, animation floats as half floats). A value is left out
// while it holds still; each change is sent three times, and every tenth frame is whole, so a
// lost frame or a late joiner is mended within a second.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector3.h"

struct ClassManSync {
  int health = 100;
  int info_id = 0;
  float anim_ver = 0;
  float anim_hor = 0;
  float anim_av = 0;
  float steer = 0;
  float vehicle_speed = 0;
  bool shoot = false;
  bool reload = false;
  bool fight_pos = false;
  int weapon = 0;
  int doing = 0;
  int object = 0;
  eng::Vector3 position;
  eng::Vector3 euler;
  eng::Vector3 rotation;
  float speed_now = 0;
  float accuracy = 0;
  bool zoom = false;
  int weapon_select = 0;
  bool blocked = false;
  bool sit_vehicle = false;
  int vehicle_id = 0;
  int vehicle_place = 0;
  int take_object = 0;
  int armor = 0;
  int helmet = 0;
  int back_pack = 0;
  float flash_effect = 0;
};

// Values that travel under the mask: the ints, the floats and each vector component.
inline constexpr int kManSyncSlots = 29;
inline constexpr uint32_t kManSyncAllSlots = (uint32_t{1} << kManSyncSlots) - 1;

// The owner's side: remembers what it sent.
class ManSyncWriter {
 public:
  static constexpr int kKeyFrameEvery = 10;
  static constexpr int kRepeats = 3;

  std::string Pack(const ClassManSync& now);

 private:
  struct Sent {
    uint8_t size = 0;
    std::array<uint8_t, 5> bytes{};
    bool operator==(const Sent&) const = default;
  };
  std::array<Sent, kManSyncSlots> last_{};
  std::array<uint8_t, kManSyncSlots> repeat_{};
  int frame_ = 0;
};

// A copy's side: merges frames into the values held.
class ManSyncReader {
 public:
  // `held` with the frame's values put in, into *out; false (with *error) for a malformed frame.
  static bool Unpack(std::string_view frame, const ClassManSync& held, ClassManSync* out,
                     uint32_t* present, std::string* error);
};
