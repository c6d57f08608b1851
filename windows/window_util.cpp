/*
 * Supplies the shop windows with one-shot button presses, money captions and a purchase split into
 * a test and a charge. Pay runs CanPay and then TakeMoney; a caller with work to do between the
 * two can call them separately, in that order.
 */
#include "windows/window_util.h"

#include "engine/core/log.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_label.h"
#include "windows/sc_windows.h"

namespace win {
namespace {

constexpr int kMaxMoney = 10000;
constexpr int kNoLabel = 0;

}  // namespace

bool Pressed(gui_button2* button) {
  if (!button || !button->down_pressed) return false;
  button->down_pressed = false;
  return true;
}

std::string Dollars(int amount) {
  return std::to_string(amount) + " $";
}

bool MoneyAndBack(const WorldRules& network, gui_label* money, gui_button2* back,
                  sc_windows* windows) {
  // The caption is refreshed before the button is tested, so it is current even on the frame that
  // leaves.
  if (money) money->text = Dollars(network.money);
  if (!Pressed(back)) return false;
  if (windows) windows->OpenWindow(sc_windows::kHud);
  return true;
}

bool CanPay(WorldRules* network, int price) {
  if (!network) return false;
  // A negative price would turn the charge in TakeMoney into a gain, since the amount is negated
  // there. Zero passes on to CheckMoney.
  if (price < 0) {
    eng::Log::Warn("shop: price ", price, " is below zero; nothing sold");
    return false;
  }
  return network->CheckMoney(price, true);
}

void TakeMoney(WorldRules& network, int price) {
  // The price is negated to make a charge: 50 is passed as -50.
  network.AddMoney(-price, kNoLabel, true, true, kMaxMoney);
}

bool Pay(WorldRules* network, int price) {
  if (!CanPay(network, price)) return false;
  TakeMoney(*network, price);
  return true;
}

}  // namespace win
