/*
 * Plays a generated sine through the OpenAL backend in loopback mode, where sound is rendered into
 * memory instead of going to a device. Time moves with Advance, so the test can play, pause,
 * resume and finish a voice and check the rendered loudness, offset and state at each point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/openal_backend.h"

namespace eng::test {
namespace {

// Each clip gets its own id. The amplitude of 10000 is far above the thresholds that tell sound
// from silence.
std::shared_ptr<ClipData> Sine(float seconds) {
  auto data = std::make_shared<ClipData>();
  data->id = NextClipDataId();
  data->frequency = 22050;
  data->samples.resize(static_cast<size_t>(seconds * data->frequency));
  for (size_t i = 0; i < data->samples.size(); ++i) {
    data->samples[i] = static_cast<int16_t>(10000 * std::sin(0.05 * i));
  }
  return data;
}

// Past the first quarter: the mixer fades changes in over a few milliseconds.
int Peak(const std::vector<int16_t>& frames) {
  int peak = 0;
  for (size_t i = frames.size() / 4; i < frames.size(); ++i) {
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(frames[i])));
  }
  return peak;
}

TEST(OpenALLoopback, PlaysPausesAndFinishesDeterministically) {
  auto backend = OpenALBackend::Open(OpenALBackend::Mode::kLoopback);
  // Machines without the loopback device skip the test instead of failing it.
  if (!backend) GTEST_SKIP() << "OpenAL Soft loopback device unavailable";
  const AudioBufferId buffer = backend->CreateBuffer(Sine(0.5f));
  const AudioVoiceId voice = backend->CreateVoice();
  ASSERT_NE(buffer, 0u);
  ASSERT_NE(voice, 0u);
  backend->SetVoice(voice, VoiceParams{});
  backend->Play(voice, buffer, 0);
  backend->Advance(0.1f);
  EXPECT_GT(Peak(backend->rendered()), 1000);
  EXPECT_NEAR(backend->Offset(voice), 0.1f, 0.02f);

  backend->Pause(voice);
  backend->Advance(0.1f);
  EXPECT_EQ(backend->State(voice), VoiceState::kPaused);
  EXPECT_LT(Peak(backend->rendered()), 50);  // dither only

  backend->Resume(voice);
  backend->Advance(0.1f);
  EXPECT_EQ(backend->State(voice), VoiceState::kPlaying);
  // 0.1 s before the pause plus 0.1 s after it; the paused stretch adds nothing.
  EXPECT_NEAR(backend->Offset(voice), 0.2f, 0.02f);
  // About 0.3 s of the clip is left, so this runs past its end.
  backend->Advance(0.5f);
  EXPECT_EQ(backend->State(voice), VoiceState::kStopped);
  // The voice goes first, since OpenAL refuses to delete a buffer that is still attached to a
  // source.
  backend->DestroyVoice(voice);
  backend->DestroyBuffer(buffer);
}

}  // namespace
}  // namespace eng::test
