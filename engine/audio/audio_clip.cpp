/*
 * Holds a clip's samples behind a shared pointer to const data, so an edit swaps in a new block
 * and whoever holds the old one still reads unchanged samples. Create and Decode build a block,
 * stamp it with a fresh id and wrap it in a clip; SetData does the same with an edited copy.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_decode.h"

namespace eng {

uint64_t NextClipDataId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipData> data)
    : name_(std::move(name)), data_(std::move(data)) {
  // The accessors dereference data_ unchecked, so a null argument becomes an empty block with id
  // 0.
  if (!data_) data_ = std::make_shared<ClipData>();
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int length_samples, int channels,
                                             int frequency) {
  if (length_samples < 0 || length_samples > kMaxClipFrames || channels < 1 || channels > 2 ||
      frequency < 1000 || frequency > 192000) {
    return nullptr;
  }
  auto data = std::make_shared<ClipData>();
  data->id = NextClipDataId();
  data->channels = channels;
  data->frequency = frequency;
  data->samples.assign(static_cast<size_t>(length_samples) * channels, 0);
  return std::make_unique<AudioClip>(std::move(name), std::move(data));
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes,
                                             std::string* error) {
  auto data = std::make_shared<ClipData>();
  bool ok = false;
  if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF")) {
    ok = DecodeWav(bytes, data.get(), error);
  } else if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS")) {
    ok = DecodeOgg(bytes, data.get(), error);
  } else if (error) {
    *error = "not a WAV or OGG file";
  }
  if (!ok) return nullptr;
  data->id = NextClipDataId();
  return std::make_unique<AudioClip>(std::move(name), std::move(data));
}

bool AudioClip::SetData(std::span<const float> data, int offset_samples) {
  // Offsets count frames but samples are interleaved: frame 10 of a stereo clip starts at index
  // 20.
  const int64_t begin = static_cast<int64_t>(offset_samples) * data_->channels;
  if (offset_samples < 0 ||
      begin + static_cast<int64_t>(data.size()) > static_cast<int64_t>(data_->samples.size())) {
    return false;
  }
  // The whole block is copied even for a short write, so one large call costs less than many small
  // ones.
  auto copy = std::make_shared<ClipData>(*data_);
  copy->id = NextClipDataId();
  for (size_t i = 0; i < data.size(); ++i) {
    // NaN and infinities become 0. A value of 0.5 scales to 16383.5, is stored as 16384 and reads
    // back through GetData as 0.5.
    const float v = std::clamp(std::isfinite(data[i]) ? data[i] : 0.0f, -1.0f, 1.0f);
    copy->samples[begin + i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  data_ = std::move(copy);
  return true;
}

bool AudioClip::GetData(std::span<float> data, int offset_samples) const {
  const int64_t begin = static_cast<int64_t>(offset_samples) * data_->channels;
  if (offset_samples < 0 ||
      begin + static_cast<int64_t>(data.size()) > static_cast<int64_t>(data_->samples.size())) {
    return false;
  }
  for (size_t i = 0; i < data.size(); ++i) data[i] = data_->samples[begin + i] / 32768.0f;
  return true;
}

}  // namespace eng
