#pragma once
// The OpenAL Soft backend: a real output device, or a loopback device that renders only when
// advanced (deterministic, for tests).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/kept_nodes.h"

namespace eng {

class OpenALBackend final : public AudioBackend {
 public:
  enum class Mode { kDevice, kLoopback };
  // Null (with a log line) when no device opens.
  static std::unique_ptr<OpenALBackend> Open(Mode mode);
  ~OpenALBackend() override;

  const char* name() const override { return "openal"; }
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

  // Loopback only: the last rendered stereo 16-bit frames.
  const std::vector<int16_t>& rendered() const { return rendered_; }

 private:
  struct Device;
  explicit OpenALBackend(std::unique_ptr<Device> device);
  std::unique_ptr<Device> device_;
  using VoiceBuffers = std::unordered_map<AudioVoiceId, AudioBufferId>;
  VoiceBuffers voice_buffers_;
  // A one-shot's voice comes and goes with each sound: its node is kept for the next.
  KeptNodes<VoiceBuffers> voice_nodes_;
  std::vector<int16_t> rendered_;
  double render_debt_ = 0;
};

}  // namespace eng
