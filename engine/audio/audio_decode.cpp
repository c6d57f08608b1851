/*
 * Turns WAV and OGG Vorbis bytes into interleaved 16-bit samples, and writes such samples back out
 * as WAV. DecodeWav walks the RIFF chunks, lets ReadFormat vet the format and then converts sample
 * by sample; DecodeOgg leaves the decoding to stb_vorbis and checks the result against the same
 * limits. Neither sets the clip id, which is left to the caller.
 */
#include "engine/audio/audio_decode.h"

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {
namespace {

uint32_t ReadU32(const uint8_t* p) {
  // The top byte is cast first because shifting a byte of 128 or more by 24 would overflow a
  // signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

struct WavFormat {
  int tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int block_align = 0;
};

// Whatever passes here is relied on later: DecodeWav divides by block_align, and ConvertSample
// handles just these bit depths.
bool ReadFormat(const uint8_t* p, uint32_t size, WavFormat* f, std::string* error) {
  if (size < 16) return Fail(error, "WAV fmt chunk too short");
  f->tag = ReadU16(p);
  f->channels = ReadU16(p + 2);
  f->rate = static_cast<int>(ReadU32(p + 4));
  f->block_align = ReadU16(p + 12);
  f->bits = ReadU16(p + 14);
  // The extensible format keeps its real tag in the sub-format GUID, 24 bytes into the chunk.
  if (f->tag == 0xFFFE) {
    if (size < 40) return Fail(error, "WAV extensible fmt chunk too short");
    f->tag = ReadU16(p + 24);  // first two bytes of the sub-format GUID
  }
  if (f->tag != 1 && f->tag != 3) return Fail(error, "WAV sample format not PCM or float");
  if (f->channels < 1 || f->channels > 2) return Fail(error, "WAV must be mono or stereo");
  if (f->rate < 1000 || f->rate > 192000) return Fail(error, "WAV sample rate out of range");
  const bool int_ok =
      f->tag == 1 && (f->bits == 8 || f->bits == 16 || f->bits == 24 || f->bits == 32);
  const bool float_ok = f->tag == 3 && f->bits == 32;
  if (!int_ok && !float_ok) return Fail(error, "WAV bits per sample unsupported");
  // Stereo 16-bit must give 2 * 16 / 8 = 4. This also rules out a zero block_align.
  if (f->block_align != f->channels * f->bits / 8) return Fail(error, "WAV block align wrong");
  return true;
}

int16_t ConvertSample(const uint8_t* p, const WavFormat& f) {
  switch (f.bits) {
    case 8:
      // 8-bit WAV is unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512.
      return static_cast<int16_t>((p[0] - 128) << 8);
    case 16:
      return static_cast<int16_t>(ReadU16(p));
    case 24:
      // Drops the lowest byte and keeps the upper 16 bits.
      return static_cast<int16_t>(p[1] | (p[2] << 8));
    default: {
      const uint32_t u = ReadU32(p);
      if (f.tag == 1) return static_cast<int16_t>(u >> 16);
      float v;
      std::memcpy(&v, &u, 4);
      if (!(v == v)) v = 0;  // NaN
      // Clamped first, since converting an out-of-range float to an integer is undefined.
      v = v > 1 ? 1 : (v < -1 ? -1 : v);
      return static_cast<int16_t>(v * 32767.0f);
    }
  }
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, ClipData* out, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Fail(error, "not a RIFF WAVE file");
  }
  WavFormat format;
  bool have_format = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = ReadU32(chunk + 4);
    const size_t body = pos + 8;
    // Compared by subtraction, which cannot wrap because the loop condition guarantees body <=
    // bytes.size().
    if (size > bytes.size() - body) return Fail(error, "WAV chunk runs past the end");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(bytes.data() + body, size, &format, error)) return false;
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return Fail(error, "WAV data before fmt");
      // A partial frame at the end is dropped: 10 bytes with a block_align of 4 give 2 frames.
      const int64_t frames = size / format.block_align;
      if (frames > kMaxClipFrames) return Fail(error, "WAV too long");
      out->channels = format.channels;
      out->frequency = format.rate;
      const size_t count = static_cast<size_t>(frames) * format.channels;
      out->samples.resize(count);
      const int step = format.bits / 8;
      for (size_t i = 0; i < count; ++i) {
        out->samples[i] = ConvertSample(bytes.data() + body + i * step, format);
      }
      return true;
    }
    // RIFF pads chunks to an even length, so a 5-byte chunk advances 6 bytes past its header.
    pos = body + size + (size & 1);
  }
  return Fail(error, "WAV has no data chunk");
}

bool DecodeOgg(std::span<const uint8_t> bytes, ClipData* out, std::string* error) {
  // The decoder takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "OGG too large");
  int channels = 0;
  int rate = 0;
  short* samples = nullptr;
  // The decoder allocates the sample array, so each path below must free it, including the one
  // that rejects the format.
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &rate, &samples);
  if (frames < 0 || !samples) {
    std::free(samples);
    return Fail(error, "OGG Vorbis decode failed");
  }
  const bool ok =
      channels >= 1 && channels <= 2 && rate >= 1000 && rate <= 192000 && frames <= kMaxClipFrames;
  if (ok) {
    out->channels = channels;
    out->frequency = rate;
    out->samples.assign(samples, samples + static_cast<size_t>(frames) * channels);
  }
  std::free(samples);
  return ok ? true : Fail(error, "OGG must be mono or stereo, 1-192 kHz, at most 10 minutes");
}

// Writes every field byte by byte, low byte first, so the output does not depend on the host's
// byte order.
std::vector<uint8_t> EncodeWav(const ClipData& clip) {
  const uint32_t data_size = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_size);
  auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  put32(36 + data_size);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(clip.channels));
  put32(static_cast<uint32_t>(clip.frequency));
  put32(static_cast<uint32_t>(clip.frequency * clip.channels * 2));
  put16(static_cast<uint16_t>(clip.channels * 2));
  put16(16);
  tag("data");
  put32(data_size);
  for (int16_t s : clip.samples) put16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace eng
