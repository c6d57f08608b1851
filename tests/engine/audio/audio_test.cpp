/*
 * Checks audio sources and the listener against a null backend that makes no sound but exposes the
 * voice parameters it was given. The fixture installs an AudioSystem on the runtime, and tests set
 * fields on a source, play it and step time by hand. They then compare playback time, playing
 * state and voice gain with worked values. Most clips are a one second tone, so playback time in
 * seconds equals the fraction played.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/core/log.h"
#include "tests/harness/harness.h"

namespace eng::test {
namespace {

// Builds a mono clip, so samples and frames are the same count: Tone(0.1f) holds 100 at the
// default rate.
std::unique_ptr<AudioClip> Tone(float seconds, int rate = 1000) {
  auto clip = AudioClip::Create("tone", static_cast<int>(seconds * rate), 1, rate);
  std::vector<float> s(clip->samples());
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.1f * i);
  clip->SetData(s, 0);
  return clip;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioTypes();
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the backend is moved into the audio system, which owns it from then on. The raw
    // pointer is for inspection.
    null_ = backend.get();
    audio_ = rt->AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
    listener_ = rt.CreateWith<AudioListener>("Listener");
    source_ = rt.CreateWith<AudioSource>("Source");
    clip_ = Tone(1.0f);
  }
  // Valid once the source has a voice, so call it after Play. The voice is looked up afresh each
  // time.
  const NullAudioBackend::Voice& MainVoice() const { return *null_->voice(source_->voice()); }

  TestRuntime rt;
  NullAudioBackend* null_ = nullptr;
  AudioSystem* audio_ = nullptr;
  AudioListener* listener_ = nullptr;
  AudioSource* source_ = nullptr;
  std::unique_ptr<AudioClip> clip_;
};

TEST_F(AudioTest, AttenuationFollowsRolloffBetweenMinAndMaxDistance) {
  struct Case {
    AudioRolloffMode mode;
    float distance;
    float gain;
  };
  // The expected gains follow from the limits 1 and 10 set below. Logarithmic is min / distance,
  // so 8 gives 0.125, and distances past the maximum count as 10, so 40 gives 0.1. Linear is (max
  // - distance) / (max - min), so 5.5 gives 4.5 / 9 = 0.5, and it stays at 1 below the minimum.
  const Case cases[] = {
      {AudioRolloffMode::kLogarithmic, 1, 1.0f},   {AudioRolloffMode::kLogarithmic, 2, 0.5f},
      {AudioRolloffMode::kLogarithmic, 8, 0.125f}, {AudioRolloffMode::kLogarithmic, 40, 0.1f},
      {AudioRolloffMode::kLinear, 0.5f, 1.0f},     {AudioRolloffMode::kLinear, 5.5f, 0.5f},
      {AudioRolloffMode::kLinear, 10, 0.0f},       {AudioRolloffMode::kLinear, 30, 0.0f},
  };
  source_->clip = clip_.get();
  source_->spatial_blend = 1;
  source_->min_distance = 1;
  source_->max_distance = 10;
  source_->volume = 0.8f;
  // Looping keeps the voice alive through all the cases.
  source_->loop = true;
  source_->Play();
  for (const Case& c : cases) {
    source_->rolloff_mode = c.mode;
    source_->transform().set_position({0, 0, c.distance});
    // Changes to the source reach the backend's voice during a step. The gain read back includes
    // the volume: 0.8 * 0.125 = 0.1 at distance 8.
    rt.Step();
    EXPECT_NEAR(MainVoice().params.gain, 0.8f * c.gain, 1e-5f) << "distance " << c.distance;
    EXPECT_TRUE(MainVoice().params.spatial);
  }
}

TEST_F(AudioTest, FlatSourceIgnoresDistanceAndHalfBlendMixes) {
  source_->clip = clip_.get();
  source_->loop = true;
  source_->min_distance = 1;
  source_->max_distance = 10;
  source_->rolloff_mode = AudioRolloffMode::kLinear;
  // Far past the maximum distance, so the linear rolloff alone would give 0. With no spatial blend
  // the gain is 1, and a blend of 0.5 lands halfway between the two.
  source_->transform().set_position({0, 0, 100});
  source_->Play();
  rt.Step();
  EXPECT_FLOAT_EQ(MainVoice().params.gain, 1.0f);
  EXPECT_FALSE(MainVoice().params.spatial);
  source_->spatial_blend = 0.5f;
  rt.Step();
  EXPECT_FLOAT_EQ(MainVoice().params.gain, 0.5f);
}

TEST_F(AudioTest, PitchScalesPlaybackSpeed) {
  source_->clip = clip_.get();
  source_->pitch = 2;
  source_->Play();
  rt.Step(10, 0.02f);  // 0.2 s at double speed
  EXPECT_NEAR(source_->time(), 0.4f, 1e-3f);
  EXPECT_TRUE(source_->is_playing());
  rt.Step(16, 0.02f);  // 0.52 s in total: the 1 s clip ended after 0.5 s
  EXPECT_FALSE(source_->is_playing());
}

TEST_F(AudioTest, LoopingClipWrapsAndKeepsPlaying) {
  source_->clip = clip_.get();
  source_->loop = true;
  source_->Play();
  // 1.2 s of a 1 s clip wraps around to 0.2.
  rt.Step(60, 0.02f);
  EXPECT_TRUE(source_->is_playing());
  EXPECT_NEAR(source_->time(), 0.2f, 1e-3f);
}

TEST_F(AudioTest, PauseStopsTimeAndClearsIsPlayingUntilUnPause) {
  source_->clip = clip_.get();
  source_->Play();
  rt.Step(10, 0.02f);
  source_->Pause();
  EXPECT_FALSE(source_->is_playing());
  // The 0.2 s spent paused must not count, so playback resumes at 0.2 and reads 0.4 after ten more
  // steps.
  rt.Step(10, 0.02f);
  EXPECT_NEAR(source_->time(), 0.2f, 1e-3f);
  source_->UnPause();
  EXPECT_TRUE(source_->is_playing());
  rt.Step(10, 0.02f);
  EXPECT_NEAR(source_->time(), 0.4f, 1e-3f);
  // Unlike Pause, Stop also rewinds to 0.
  source_->Stop();
  EXPECT_FALSE(source_->is_playing());
  EXPECT_FLOAT_EQ(source_->time(), 0);
}

TEST_F(AudioTest, ListenerPauseFreezesSourcesButTheyStillCountAsPlaying) {
  source_->clip = clip_.get();
  source_->Play();
  auto* ui = rt.CreateWith<AudioSource>("Ui");
  ui->ignore_listener_pause = true;
  ui->clip = clip_.get();
  ui->Play();
  rt.Step(5, 0.02f);
  // The pause is static state on the listener class and reaches every source that does not ignore
  // it. Unlike a source's own Pause, it leaves is_playing true.
  AudioListener::set_pause(true);
  EXPECT_TRUE(AudioListener::pause());
  rt.Step(10, 0.02f);
  EXPECT_TRUE(source_->is_playing());
  // The source stopped at 0.1 s, while the one that ignores the pause ran on for another 0.2 s to
  // 0.3.
  EXPECT_NEAR(source_->time(), 0.1f, 1e-3f);
  EXPECT_NEAR(ui->time(), 0.3f, 1e-3f);
  AudioListener::set_pause(false);
  rt.Step(5, 0.02f);
  EXPECT_NEAR(source_->time(), 0.2f, 1e-3f);
}

TEST_F(AudioTest, ListenerVolumeReachesBackend) {
  AudioListener::set_volume(0.25f);
  rt.Step();
  EXPECT_FLOAT_EQ(null_->listener_gain(), 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  // Volumes above 1 are clamped to 1.
  AudioListener::set_volume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, OneShotsOverlapAndAreReleasedWhenDone) {
  auto short_clip = Tone(0.1f);
  source_->PlayOneShot(short_clip.get(), 0.5f);
  source_->PlayOneShot(short_clip.get(), 0.5f);
  // One-shots count as playing although the source's own clip stays null. Each takes a voice of
  // its own, so two calls give two voices.
  EXPECT_TRUE(source_->is_playing());
  EXPECT_EQ(source_->clip, nullptr);
  EXPECT_EQ(null_->voice_count(), 2);
  // 0.2 s outlasts the 0.1 s clips, and both voices are given back.
  rt.Step(10, 0.02f);
  EXPECT_FALSE(source_->is_playing());
  EXPECT_EQ(null_->voice_count(), 0);
}

TEST_F(AudioTest, ClipAtPointRemovesItsObjectAfterTheClip) {
  auto short_clip = Tone(0.1f);
  // The point (3, 0, 4) is 5 units from the listener at the origin, and the default rolloff gives
  // 1 / 5 = 0.2.
  AudioSource::PlayClipAtPoint(short_clip.get(), {3, 0, 4}, 1);
  Object* one_shot = rt->Find("One shot audio");
  ASSERT_NE(one_shot, nullptr);
  EXPECT_TRUE(one_shot->GetComponent<AudioSource>()->is_playing());
  rt.Step(1, 0.02f);
  EXPECT_NEAR(null_->voice(one_shot->GetComponent<AudioSource>()->voice())->params.gain, 0.2f,
              1e-5f);
  // The temporary object is destroyed during these steps, so it is looked up by name again instead
  // of through the old pointer.
  rt.Step(10, 0.02f);
  EXPECT_EQ(rt->Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, PlayOnAwakeFromSceneDataLoadsClipByPath) {
  // Installed before the load so that the message about the missing file is captured. A missing
  // clip leaves that source with a null clip and does not fail the rest of the scene.
  LogCapture log;
  rt.LoadScene(R"({"format": 1, "objects": [
    {"name": "Engine", "components": [{"type": "AudioSource", "fields": {
      "clip": "sounds/ui_click.wav", "loop": true, "spatial_blend": 1,
      "rolloff_mode": "Linear"}}]},
    {"name": "Broken", "components": [{"type": "AudioSource", "fields": {
      "clip": "sounds/missing.wav"}}]}]})");
  auto* engine = rt->Find("Engine")->GetComponent<AudioSource>();
  ASSERT_NE(engine->clip, nullptr);
  EXPECT_TRUE(engine->is_playing());
  EXPECT_EQ(engine->rolloff_mode, AudioRolloffMode::kLinear);
  EXPECT_EQ(rt->Find("Broken")->GetComponent<AudioSource>()->clip, nullptr);
  EXPECT_TRUE(log.Contains("missing.wav"));
}

TEST_F(AudioTest, DisablingStopsAndNoServiceMeansSilence) {
  source_->clip = clip_.get();
  source_->loop = true;
  source_->Play();
  source_->set_enabled(false);
  EXPECT_FALSE(source_->is_playing());

  // This runtime has no audio system, so play calls must be harmless and leave the source not
  // playing.
  TestRuntime bare;
  auto* lone = bare.CreateWith<AudioSource>();
  lone->clip = clip_.get();
  lone->Play();
  lone->PlayOneShot(clip_.get());
  bare.Step();
  EXPECT_FALSE(lone->is_playing());
  // Makes the fixture's runtime current again before the bare one is destroyed.
  rt->MakeCurrent();
}

}  // namespace
}  // namespace eng::test
