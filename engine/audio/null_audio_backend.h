#pragma once
// A backend with no device: it keeps every voice's state and moves play positions with time,
// so sound logic runs and can be checked headless.
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/core/kept_nodes.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceParams params;
    VoiceState state = VoiceState::kStopped;
    AudioBufferId buffer = 0;
    float offset = 0;
  };

  const char* name() const override { return "null"; }
  AudioBufferId CreateBuffer(std::shared_ptr<const ClipData> data) override;
  void DestroyBuffer(AudioBufferId buffer) override;
  AudioVoiceId CreateVoice() override;
  void DestroyVoice(AudioVoiceId voice) override;
  void SetVoice(AudioVoiceId voice, const VoiceParams& params) override;
  void Play(AudioVoiceId voice, AudioBufferId buffer, float offset) override;
  void Pause(AudioVoiceId voice) override;
  void Resume(AudioVoiceId voice) override;
  void Stop(AudioVoiceId voice) override;
  VoiceState State(AudioVoiceId voice) const override;
  float Offset(AudioVoiceId voice) const override;
  void SetListener(const Vector3& position, const Quaternion& rotation, float gain) override;
  void Advance(float dt) override;

  // Inspection for tests.
  const Voice* voice(AudioVoiceId id) const;
  int buffer_count() const { return static_cast<int>(buffers_.size()); }
  int voice_count() const { return static_cast<int>(voices_.size()); }
  float listener_gain() const { return listener_gain_; }
  const Vector3& listener_position() const { return listener_position_; }

 private:
  Voice* Find(AudioVoiceId id);
  std::unordered_map<AudioBufferId, float> buffers_;  // length in seconds
  using Voices = std::unordered_map<AudioVoiceId, Voice>;
  Voices voices_;
  // A one-shot's voice comes and goes with each sound: its node is kept for the next.
  KeptNodes<Voices> voice_nodes_;
  uint32_t next_id_ = 1;
  float listener_gain_ = 1;
  Vector3 listener_position_;
};

}  // namespace eng
