#pragma once
// What the audio service needs of a sound device: buffers of clip data and voices that play
// them. Ids are never 0; 0 means none.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

using AudioBufferId = uint32_t;
using AudioVoiceId = uint32_t;

// Gain already holds volume and distance attenuation; the backend only pans spatial voices.
struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;
  Vector3 position;
};

enum class VoiceState { kStopped, kPlaying, kPaused };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  virtual AudioBufferId CreateBuffer(std::shared_ptr<const ClipData> data) = 0;
  virtual void DestroyBuffer(AudioBufferId buffer) = 0;

  virtual AudioVoiceId CreateVoice() = 0;
  virtual void DestroyVoice(AudioVoiceId voice) = 0;
  virtual void SetVoice(AudioVoiceId voice, const VoiceParams& params) = 0;
  // Starts the buffer at `offset` seconds.
  virtual void Play(AudioVoiceId voice, AudioBufferId buffer, float offset) = 0;
  virtual void Pause(AudioVoiceId voice) = 0;
  virtual void Resume(AudioVoiceId voice) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual VoiceState State(AudioVoiceId voice) const = 0;
  // Play position in seconds of the clip.
  virtual float Offset(AudioVoiceId voice) const = 0;

  virtual void SetListener(const Vector3& position, const Quaternion& rotation, float gain) = 0;
  // Called once a frame with the real time elapsed.
  virtual void Advance(float dt) = 0;
};

}  // namespace eng
