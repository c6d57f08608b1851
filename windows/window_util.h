#pragma once
// Small helpers the shop windows share: range tests on scene lists, a list entry's widget or
// null, a one-shot press, the money caption and the purchase rule.
#include <string>
#include <vector>

#include "engine/core/ref.h"

class WorldRules;
class gui_button2;
class gui_label;
class sc_windows;

namespace win {

template <class T>
bool InRange(int i, const std::vector<T>& list) {
  return i >= 0 && i < static_cast<int>(list.size());
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
  return InRange(i, list) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

template <class T>
void Enable(T* widget, bool on) {
  if (widget) widget->set_enabled(on);
}

// Whether the button reported a touch that began on it, clearing the flag so one touch acts once.
bool Pressed(gui_button2* button);
// The amount followed by " $".
std::string Dollars(int amount);
// A shop's first step of the frame: the money total on its label, and the back button that
// returns to the HUD; true when it did.
bool MoneyAndBack(const WorldRules& network, gui_label* money, gui_button2* back,
                  sc_windows* windows);
// Tests the money total for `price` (showing the not-enough-money help when short), then takes
// it with the money sound. A negative price from scene data buys nothing.
bool Pay(WorldRules* network, int price);
// Whether the total covers a price that is not negative, with the help when short.
bool CanPay(WorldRules* network, int price);
// Takes a price already tested by CanPay.
void TakeMoney(WorldRules& network, int price);

}  // namespace win
