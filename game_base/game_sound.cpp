/*
 * Owns the program's single GameSound; a pointer from Get lasts only until the next Set.
 */
#include "game_base/game_sound.h"

namespace {
std::unique_ptr<GameSound>& Slot() {
  static std::unique_ptr<GameSound> sound;
  return sound;
}
}  // namespace

GameSound* GameSound::Get() {
  return Slot().get();
}

void GameSound::Set(std::unique_ptr<GameSound> sound) {
  Slot() = std::move(sound);
}
