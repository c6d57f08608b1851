/*
 * Feeds WAV and Ogg decoders with byte arrays built in memory and checks the resulting 16-bit
 * samples or the reported error. A helper assembles WAV files from a format and raw sample bytes,
 * and the rejection cases reuse it with unsupported formats or damage its output afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/audio_decode.h"

namespace eng::test {
namespace {

// Writes the header fields in little-endian order at a fixed rate of 8000. The data chunk comes
// last, which the damaged cases rely on when they cut or overwrite the end.
std::vector<uint8_t> Wav(int channels, int bits, int format, std::vector<uint8_t> samples) {
  std::vector<uint8_t> w;
  auto put32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&w](uint16_t v) {
    w.push_back(static_cast<uint8_t>(v));
    w.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&w](const char* t) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The overall size is left at 0, so decoding must work from the chunk sizes instead.
  put32(0);
  tag("WAVE");
  tag("LIST");  // an unknown chunk of odd size with its pad byte
  put32(3);
  w.insert(w.end(), {1, 2, 3, 0});
  tag("fmt ");
  put32(16);
  put16(static_cast<uint16_t>(format));
  put16(static_cast<uint16_t>(channels));
  put32(8000);
  put32(8000u * channels * bits / 8);
  put16(static_cast<uint16_t>(channels * bits / 8));
  put16(static_cast<uint16_t>(bits));
  tag("data");
  put32(static_cast<uint32_t>(samples.size()));
  w.insert(w.end(), samples.begin(), samples.end());
  return w;
}

TEST(WavDecode, ConvertsSampleFormatsToSixteenBit) {
  // The same clip is decoded into repeatedly, so each decode has to replace the earlier samples.
  ClipData clip;
  ASSERT_TRUE(DecodeWav(Wav(1, 8, 1, {128, 255, 0}), &clip, nullptr));
  // Eight-bit samples are unsigned around 128: 255 becomes (255 - 128) << 8 = 32512, and 0 becomes
  // -128 << 8 = -32768.
  EXPECT_EQ(clip.samples, (std::vector<int16_t>{0, 127 << 8, -32768}));
  ASSERT_TRUE(DecodeWav(Wav(2, 16, 1, {0x34, 0x12, 0xFF, 0xFF}), &clip, nullptr));
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frames(), 1);
  EXPECT_EQ(clip.samples, (std::vector<int16_t>{0x1234, -1}));
  float half = 0.5f;
  std::vector<uint8_t> f(4);
  std::memcpy(f.data(), &half, 4);
  ASSERT_TRUE(DecodeWav(Wav(1, 32, 3, f), &clip, nullptr));
  // 0.5 * 32767 is 16383.5, cut down to 16383.
  EXPECT_EQ(clip.samples[0], 16383);
}

TEST(WavDecode, RejectsBadFilesWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"three channels", Wav(3, 16, 1, {0, 0, 0, 0, 0, 0})},
      {"adpcm", Wav(1, 4, 2, {0})},
      {"12 bits", Wav(1, 12, 1, {0, 0})},
  };
  auto truncated = Wav(1, 16, 1, {1, 2, 3, 4});
  // The header still promises four bytes of data, but two remain.
  truncated.resize(truncated.size() - 2);
  cases.push_back({"data past the end", truncated});
  auto huge = Wav(1, 16, 1, {});
  // With no samples the final four bytes are the data size itself. Set to the largest 32-bit
  // value, it would wrap if added to an offset in 32 bits.
  std::memset(huge.data() + huge.size() - 4, 0xFF, 4);
  cases.push_back({"huge data size", huge});
  for (const Case& c : cases) {
    // Fresh for each case, so an error left by an earlier one cannot satisfy the check.
    ClipData clip;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, &clip, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(WavDecode, EncodeRoundTrips) {
  ClipData in;
  in.channels = 1;
  in.frequency = 22050;
  // Includes both ends of the 16-bit range, where scaling or clamping would show.
  in.samples = {0, 100, -100, 32767, -32768};
  ClipData out;
  ASSERT_TRUE(DecodeWav(EncodeWav(in), &out, nullptr));
  EXPECT_EQ(out.samples, in.samples);
  EXPECT_EQ(out.frequency, 22050);
}

TEST(OggDecode, RejectsGarbage) {
  // Starts with a valid Ogg page marker but ends before the page header is complete.
  std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
  ClipData clip;
  std::string error;
  EXPECT_FALSE(DecodeOgg(bytes, &clip, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace eng::test
