#pragma once
// Decoders of sound files into 16-bit PCM. They check every size before reading.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

// Longest decoded sound accepted, in frames (10 minutes at 48 kHz).
inline constexpr int64_t kMaxClipFrames = 48000LL * 600;

bool DecodeWav(std::span<const uint8_t> bytes, ClipData* out, std::string* error);
bool DecodeOgg(std::span<const uint8_t> bytes, ClipData* out, std::string* error);
// 16-bit mono or stereo PCM WAV, as the sound tools write it.
std::vector<uint8_t> EncodeWav(const ClipData& clip);

}  // namespace eng
