#pragma once
// What game code needs of the audio service. The program connects it to the service's audio
// sources and listener; without it nothing sounds and every pooled source counts as finished.
#include <memory>

#include "game_base/asset_paths.h"

namespace eng {
class Object;
}

class GameSound {
 public:
  virtual ~GameSound() = default;

  // Plays the clip set on the audio source of `object`.
  virtual void PlayOwnClip(eng::Object& object) = 0;
  // Gives the audio source of `source` the clip and the volume and plays it.
  virtual void Play(eng::Object& source, const AudioClipPath& clip, float volume) = 0;
  // The audio source of `source` has a clip and is playing it.
  virtual bool IsPlaying(const eng::Object& source) const = 0;
  virtual void SetListenerVolume(float volume) = 0;

  // The connected audio, or null.
  static GameSound* Get();
  static void Set(std::unique_ptr<GameSound> sound);
};
