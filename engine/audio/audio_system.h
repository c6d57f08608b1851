#pragma once
// The audio service: one backend, the listener, the playing sources and the clip buffers.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/subsystem.h"

namespace eng {

class AudioSource;
class AudioListener;

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioBackend& backend() const { return *backend_; }

  // Global gain over every source.
  float volume() const { return volume_; }
  void set_volume(float volume);
  // Pauses every source but those that ignore it; sources still count as playing.
  bool paused() const { return paused_; }
  void set_paused(bool paused);

  // The backend buffer of a clip's current data, created on first use; 0 on failure.
  AudioBufferId BufferFor(const std::shared_ptr<const ClipData>& data);

  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);
  Vector3 listener_position() const;

  void Attach(Runtime& runtime) override;
  void BeginFrame() override;
  void Render() override;

 private:
  struct Buffer {
    std::weak_ptr<const ClipData> data;
    AudioBufferId id = 0;
  };
  void ReleaseUnusedBuffers();

  std::unique_ptr<AudioBackend> backend_;
  Runtime* runtime_ = nullptr;
  float volume_ = 1;
  bool paused_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::unordered_map<uint64_t, Buffer> buffers_;
  int frames_since_sweep_ = 0;
};

// Distance gain of a 3D source: 1 up to min distance; logarithmic (min/d, constant beyond max)
// or linear (to 0 at max).
enum class AudioRolloffMode { kLogarithmic = 0, kLinear = 1 };
float RolloffGain(AudioRolloffMode mode, float distance, float min_distance, float max_distance);

}  // namespace eng
