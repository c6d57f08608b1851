#pragma once
// The gearbox steps the car and the bike share. Gear 0 is reverse; an automatic box steps
// straight through the gears, a manual one passes neutral between reverse and first.

// One gear up: out of reverse a manual box first stops in neutral.
inline void GearUp(int* gear, bool* neutral, bool automatic) {
  if (automatic || *gear != 0) {
    ++*gear;
  } else if (*neutral) {
    *gear = 1;
    *neutral = false;
  } else {
    *neutral = true;
  }
}

// One gear down: out of first a manual box first stops in neutral.
inline void GearDown(int* gear, bool* neutral, bool automatic) {
  if (automatic) {
    --*gear;
  } else if (*gear == 0) {
    *neutral = false;
  } else if (*gear == 1) {
    if (!*neutral) {
      *gear = 0;
      *neutral = true;
    }
  } else {
    --*gear;
  }
}
