#pragma once
// Sound data: 16-bit PCM, mono or stereo, from WAV or OGG files or from generated samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Immutable sample data shared with the backend while it plays; a new id on every change.
struct ClipData {
  uint64_t id = 0;
  int channels = 1;
  int frequency = 22050;
  std::vector<int16_t> samples;  // interleaved
  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0; }
};

class AudioClip {
 public:
  AudioClip(std::string name, std::shared_ptr<const ClipData> data);

  // A silent clip of `length_samples` frames to be filled with SetData; null on bad sizes.
  static std::unique_ptr<AudioClip> Create(std::string name, int length_samples, int channels,
                                           int frequency);
  // Decodes WAV or OGG bytes (by their signature); null with *error on failure.
  static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes,
                                           std::string* error);

  const std::string& name() const { return name_; }
  // Resource path when loaded from a file.
  const std::string& path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }

  float length() const { return data_->length(); }
  int samples() const { return data_->frames(); }
  int channels() const { return data_->channels; }
  int frequency() const { return data_->frequency; }

  // Samples in -1..1, interleaved, starting at frame `offset_samples`. False on bad ranges.
  bool SetData(std::span<const float> data, int offset_samples);
  bool GetData(std::span<float> data, int offset_samples) const;

  const std::shared_ptr<const ClipData>& data() const { return data_; }

 private:
  std::string name_;
  std::string path_;
  std::shared_ptr<const ClipData> data_;
};

uint64_t NextClipDataId();

}  // namespace eng
