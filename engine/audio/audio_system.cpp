/*
 * Loads clip files from disk and runs the per-frame sound work that ties sources, listeners and
 * one backend together. BeginFrame moves the backend on in time and lets sources drop finished
 * one-shots; Render hands the listener and global volume to the backend and has each source sync
 * its voices. Clip data becomes a backend buffer on first use in BufferFor and is shared until a
 * periodic sweep finds the data gone. Sources and listeners are held as raw pointers, so they must
 * be removed before they die.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

constexpr size_t kMaxSoundFileBytes = 64u << 20;

std::unique_ptr<AudioClip> LoadClipFile(const Resources& resources, const std::string& path) {
  const std::string file = resources.Resolve(path);
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) {
    Log::Warn("audio: cannot open clip ", path);
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<size_t>(size) > kMaxSoundFileBytes) {
    Log::Warn("audio: clip file too large ", path);
    return nullptr;
  }
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  std::string error;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // Without a slash, slash + 1 wraps from npos to 0 and the same arithmetic holds: "hit.wav" gives
  // "hit". A dot in a folder name or at the start of the file name does not cut the name.
  if (dot != std::string::npos && dot > slash + 1) name = path.substr(slash + 1, dot - slash - 1);
  auto clip = AudioClip::Decode(name, bytes, &error);
  if (!clip) {
    Log::Warn("audio: clip ", path, ": ", error);
    return nullptr;
  }
  clip->set_path(path);
  return clip;
}

}  // namespace

float RolloffGain(AudioRolloffMode mode, float distance, float min_distance, float max_distance) {
  const float lo = std::max(min_distance, 1e-3f);
  const float hi = std::max(max_distance, lo);
  if (distance <= lo) return 1;
  if (mode == AudioRolloffMode::kLinear) {
    if (distance >= hi || hi <= lo) return 0;
    return 1 - (distance - lo) / (hi - lo);
  }
  // With min 1 and max 500, distance 4 gives 0.25 and anything past 500 stays at 0.002.
  return lo / std::min(distance, hi);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  // The destructor body runs before backend_ is destroyed, so these calls still have a backend.
  for (auto& [id, buffer] : buffers_) backend_->DestroyBuffer(buffer.id);
}

void AudioSystem::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  Resources& resources = runtime.resources();
  resources.RegisterLoader<AudioClip>(
      [&resources](const std::string& path) { return LoadClipFile(resources, path); });
  Log::Info("audio: ", backend_->name(), " backend");
}

void AudioSystem::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // ApplyListenerPause must not add or remove sources, since that would invalidate this loop.
  for (AudioSource* s : sources_) s->ApplyListenerPause(*this, paused);
}

AudioBufferId AudioSystem::BufferFor(const std::shared_ptr<const ClipData>& data) {
  if (!data) return 0;
  auto it = buffers_.find(data->id);
  if (it != buffers_.end()) return it->second.id;
  const AudioBufferId id = backend_->CreateBuffer(data);
  if (id == 0) {
    Log::Warn("audio: backend refused a buffer");
    return 0;
  }
  // The data is held weakly, so the cache never keeps a clip in memory. A refused buffer is not
  // stored, so the next call tries again.
  buffers_[data->id] = Buffer{data, id};
  return id;
}

void AudioSystem::ReleaseUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.data.expired()) {
      backend_->DestroyBuffer(it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::AddSource(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
    sources_.push_back(source);
  }
}

void AudioSystem::RemoveSource(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::AddListener(AudioListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  std::erase(listeners_, listener);
}

// The listener added first wins; once it is removed, the next in order takes over.
Vector3 AudioSystem::listener_position() const {
  return listeners_.empty() ? Vector3::Zero() : listeners_.front()->transform().position();
}

void AudioSystem::BeginFrame() {
  // Unscaled time keeps sound at normal speed in slow motion. Advancing first lets voices that end
  // in this step count as finished below.
  backend_->Advance(runtime_ ? runtime_->time().unscaled_delta_time() : 0);
  for (AudioSource* s : sources_) s->ReleaseFinishedOneShots(*this);
  if (++frames_since_sweep_ >= 60) {
    frames_since_sweep_ = 0;
    ReleaseUnusedBuffers();
  }
}

void AudioSystem::Render() {
  Quaternion rotation;
  if (!listeners_.empty()) rotation = listeners_.front()->transform().rotation();
  const Vector3 listener = listener_position();
  backend_->SetListener(listener, rotation, volume_);
  for (AudioSource* s : sources_) s->SyncVoices(*this, listener);
}

}  // namespace eng
