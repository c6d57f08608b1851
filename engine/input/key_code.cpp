/*
 * Converts between key codes and their lower-case names through one table that serves both
 * directions. KeyName indexes it by the code's value, while KeyFromName scans it without regard to
 * case. Input that matches no key ends in "none" or KeyCode::None, not in an error.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace eng {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// The position is the KeyCode value, so the order must match the enum's. One name too few would
// still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "none",  "backspace",  "tab",         "return",    "escape",     "space",    "delete",
    "0",     "1",          "2",           "3",         "4",          "5",        "6",
    "7",     "8",          "9",           "a",         "b",          "c",        "d",
    "e",     "f",          "g",           "h",         "i",          "j",        "k",
    "l",     "m",          "n",           "o",         "p",          "q",        "r",
    "s",     "t",          "u",           "v",         "w",          "x",        "y",
    "z",     "up",         "down",        "right",     "left",       "insert",   "home",
    "end",   "page up",    "page down",   "f1",        "f2",         "f3",       "f4",
    "f5",    "f6",         "f7",          "f8",        "f9",         "f10",      "f11",
    "f12",   "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "-",     "=",          ",",           ".",         "/",          "\\",       ";",
    "'",     "`",          "[",           "]",         "[0]",        "[1]",      "[2]",
    "[3]",   "[4]",        "[5]",         "[6]",       "[7]",        "[8]",      "[9]",
    "enter", "[+]",        "[-]",         "mouse 0",   "mouse 1",    "mouse 2"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char holding a UTF-8
    // byte can be, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[i] : kNames[0];
}

KeyCode KeyFromName(std::string_view name) {
  // Starts past entry 0, since "none" yields KeyCode::None through the final return anyway.
  for (int i = 1; i < kKeyCount; ++i) {
    if (EqualsIgnoreCase(kNames[i], name)) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

}  // namespace eng
