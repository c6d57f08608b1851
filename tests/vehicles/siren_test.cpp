// The siren: its sound while `play` is set, and the flare lights that step in turn, dimmer with
// the camera's distance and dark beyond the flare distance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/lens_flare.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Sixteen of these steps make 0.32 s, just over the siren's 0.3 s light interval.
constexpr float kDt = 0.02f;

class SirenTest : public VehicleTest {
 protected:
  // A car with a three-light siren and the main camera `distance` metres from the siren.
  void Start(float distance, int flare_distance = 30) {
    // Camera and siren share the same height and x, so the camera's z is exactly the distance
    // between them. The flares start disabled, so any lit one was switched on by the siren.
    Load(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 1, )" +
         std::to_string(distance) + R"(], "components": [{"type": "Camera"}]},
      {"name": "Car", "components": [{"type": "sc_vehicle", "fields": {
        "script_sirena": {"ref": "Car/Sirena"}}}], "children": [
        {"name": "Sirena", "position": [0, 1, 0], "components": [
          {"type": "AudioSource", "fields": {"loop": true}},
          {"type": "sc_sirena", "fields": {"lights": [{"ref": "Car/Sirena/L0"},
            {"ref": "Car/Sirena/L1"}, {"ref": "Car/Sirena/L2"}]}}],
         "children": [
          {"name": "L0", "components": [{"type": "LensFlare", "enabled": false}]},
          {"name": "L1", "components": [{"type": "LensFlare", "enabled": false}]},
          {"name": "L2", "components": [{"type": "LensFlare", "enabled": false}]}]}]})");
    // The limit and the clip are set before the first step, so the siren already has both when it
    // first runs.
    game_->flare_distance = flare_distance;
    siren_ = rt_->Find("Car/Sirena")->GetComponent<sc_sirena>();
    siren_->GetComponent<eng::AudioSource>()->clip = clip_.get();
    car_ = Find("Car");
    rt_.Step(1, kDt);
  }

  eng::LensFlare* Light(int i) {
    return rt_->Find("Car/Sirena/L" + std::to_string(i))->GetComponent<eng::LensFlare>();
  }
  int LitCount() {
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += Light(i)->enabled() ? 1 : 0;
    return lit;
  }
  // A siren that has no audio source yet counts as silent.
  bool Sounding() { return siren_->audio_source && siren_->audio_source->is_playing(); }

  sc_sirena* siren_ = nullptr;
  sc_vehicle* car_ = nullptr;
  // One second of mono sound, held by the fixture because the audio source gets only a raw pointer
  // to it.
  std::unique_ptr<eng::AudioClip> clip_ = eng::AudioClip::Create("siren", 22050, 1, 22050);
};

TEST_F(SirenTest, BrightnessFallsWithTheCameraDistance) {
  struct Case {
    float distance;
    float brightness;
  };
  // The values fit 2 / distance kept between 0.05 and 1: at 4 m it gives 0.5, at 0.5 m the result
  // 4 is cut to 1, and at 100 m 0.02 is raised to 0.05.
  for (const Case& c : {Case{4, 0.5f}, Case{1, 1}, Case{0.5f, 1}, Case{29, 0.069f},
                        Case{100, 0.05f}}) {
    EXPECT_NEAR(sc_sirena::Brightness(c.distance), c.brightness, 0.001f) << c.distance;
  }
}

TEST_F(SirenTest, LightsStepInTurnWhilePlaying) {
  Start(4);
  EXPECT_EQ(LitCount(), 0);
  siren_->play = true;
  // The number advances before a light goes on, so light 1 is the first to shine, not light 0.
  rt_.Step(16, kDt);  // past the first 0.3 s step
  EXPECT_TRUE(Sounding());
  ASSERT_EQ(LitCount(), 1);
  EXPECT_EQ(siren_->light_num, 1);
  EXPECT_NEAR(Light(1)->brightness, 0.5f, 0.01f);
  // The turn wraps after the last light, and the one before goes dark each time.
  for (const int next : {2, 0, 1}) {
    rt_.Step(16, kDt);
    EXPECT_EQ(siren_->light_num, next);
    EXPECT_TRUE(Light(next)->enabled());
    EXPECT_EQ(LitCount(), 1);
  }
  siren_->play = false;
  rt_.Step(1, kDt);
  EXPECT_EQ(LitCount(), 0);
  EXPECT_FALSE(Sounding());
}

TEST_F(SirenTest, FarOrWithoutFlareDistanceItSoundsButStaysDark) {
  struct Case {
    float distance;
    int flare_distance;
  };
  // The first case sits exactly on the limit and must already be dark. The last shows that a flare
  // distance of 0 turns the lights off even at 4 m.
  for (const Case& c : {Case{30, 30}, Case{45, 30}, Case{4, 0}}) {
    Start(c.distance, c.flare_distance);
    siren_->play = true;
    // At 0.8 s two light intervals have passed, so the darkness is not just the wait before the
    // first light.
    rt_.Step(40, kDt);
    EXPECT_TRUE(Sounding()) << c.distance;
    EXPECT_EQ(LitCount(), 0) << c.distance << " " << c.flare_distance;
  }
}

TEST_F(SirenTest, AWreckSilencesItsSiren) {
  Start(4);
  siren_->play = true;
  rt_.Step(20, kDt);
  // Zero health makes the car a wreck. The siren's play flag itself must be cleared, not only the
  // sound and the lights.
  car_->health = 0;
  rt_.Step(2, kDt);
  EXPECT_FALSE(siren_->play);
  EXPECT_FALSE(Sounding());
  EXPECT_EQ(LitCount(), 0);
}

}  // namespace
