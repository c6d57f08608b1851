/*
 * Runs a single offline car, with no model or physics body of its own, through its engine states,
 * paint, cargo, seats, rear light and health arithmetic. The tests call the vehicle's methods
 * directly and step the runtime where a result depends on time, such as a clip playing out or a
 * delayed repaint. Several also call the Rpc methods by hand with bad indices and extreme amounts,
 * to show that such values leave the car unchanged or its health within bounds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/sc_vehicle.h"

namespace {

using Engine = sc_vehicle::EnumEngine;

// The fixture owns the clips and the car holds plain pointers to them, so they must live for as
// long as the car may play them.
class VehicleEntityTest : public VehicleTest {
 protected:
  void SetUp() override {
    Load(R"({"name": "Car", "components": [{"type": "sc_vehicle"}, {"type": "AudioSource"},
            {"type": "MeshRenderer"}]})");
    car_ = Find("Car");
    car_->audio_source = car_->GetComponent<eng::AudioSource>();
    // The car's one renderer stands in the list of painted parts, so the paint tests read its
    // material.
    car_->detail_color.emplace_back(car_->GetComponent<eng::MeshRenderer>());
    start_ = eng::AudioClip::Create("start", 11025, 1, 22050);  // 0.5 s
    stop_ = eng::AudioClip::Create("stop", 11025, 1, 22050);
    loop_ = eng::AudioClip::Create("loop", 22050, 1, 22050);
    car_->sount_engine_start = start_.get();
    car_->sount_engine_stop = stop_.get();
    car_->sount_engine = loop_.get();
    rt_.Step(1);
  }

  sc_vehicle* car_ = nullptr;
  std::unique_ptr<eng::AudioClip> start_, stop_, loop_;
};

TEST_F(VehicleEntityTest, EngineRunsStopStartWorkFinish) {
  car_->EngineStop();  // not running: nothing
  EXPECT_EQ(car_->engine, Engine::stop);
  car_->EngineStart();
  EXPECT_EQ(car_->engine, Engine::start);
  car_->EngineStop();  // only from work
  EXPECT_EQ(car_->engine, Engine::start);
  rt_.Step(10);  // 0.2 s: the start clip still plays
  EXPECT_EQ(car_->engine, Engine::start);
  // 35 steps in all are 0.7 s, past the 0.5 s start clip; only its end moves the engine from start
  // to work.
  rt_.Step(25);
  EXPECT_EQ(car_->engine, Engine::work);
  EXPECT_EQ(car_->audio_source->clip, loop_.get());
  EXPECT_TRUE(car_->audio_source->loop);
  car_->EngineStart();  // already working: nothing
  EXPECT_EQ(car_->engine, Engine::work);
  car_->EngineStop();
  EXPECT_EQ(car_->engine, Engine::finish);
  // The stop clip also lasts 0.5 s, and 0.7 s sees it out.
  rt_.Step(35);
  EXPECT_EQ(car_->engine, Engine::stop);
}

TEST_F(VehicleEntityTest, SilentCarStillReachesWork) {
  // Without a source there is no clip to wait for, so a single step is enough to reach work.
  car_->audio_source.Reset();
  car_->EngineStart();
  rt_.Step(1);
  EXPECT_EQ(car_->engine, Engine::work);
}

TEST_F(VehicleEntityTest, HealthProcent) {
  struct Case {
    int health, max, procent;
  };
  // Negative health gives a negative percentage, -100 of 1000 being -10, and a maximum of 0 gives
  // 0 instead of a division by zero.
  for (const Case& c : {Case{250, 1000, 25}, Case{0, 1000, 0}, Case{1000, 1000, 100},
                        Case{-100, 1000, -10}, Case{10, 0, 0}}) {
    car_->health = c.health;
    car_->health_max = c.max;
    car_->death = true;  // keep the wreck step out of this table
    rt_.Step(1);
    EXPECT_EQ(car_->health_procent, c.procent) << c.health << "/" << c.max;
  }
}

TEST_F(VehicleEntityTest, PaintRules) {
  game_->vehicle_color = {eng::Color::Red(), eng::Color::Blue()};
  game_->vehicle_tex_color.assign(21, "");
  game_->vehicle_tex_color[20] = "textures/paint20.png";
  auto& material = car_->detail_color[0]->material();
  car_->SetColor(1, false);
  EXPECT_EQ(material.color, eng::Color::Blue());
  // Indices from 100 on choose a texture: 120 is entry 20, the last of the 21. The colour turns
  // white so that it does not tint the texture.
  car_->SetColor(120, false);
  EXPECT_EQ(material.color, eng::Color::White());
  EXPECT_EQ(material.main_texture, "textures/paint20.png");
  car_->SetColor(7, false);  // out of the table: ignored
  car_->SetColor(-1, false);
  // -1 picks some colour from the table, so either entry is right.
  EXPECT_TRUE(car_->color == eng::Color::Red() || car_->color == eng::Color::Blue());
  // With set_color off, both a fixed index and the free choice leave the paint alone.
  car_->set_color = false;
  material.color = eng::Color::Green();
  car_->SetColor(0, false);
  car_->SetColor(-1, false);
  EXPECT_EQ(material.color, eng::Color::Green());
  car_->set_color = true;
  // The second argument delays the paint: the material is still green right after the call and red
  // within 0.12 s.
  car_->SetColor(0, true);
  EXPECT_EQ(material.color, eng::Color::Green());
  rt_.Step(6);  // 0.12 s
  EXPECT_EQ(material.color, eng::Color::Red());
}

TEST_F(VehicleEntityTest, CargoFillsFirstEmptyPlace) {
  car_->baggage_place.resize(3);
  for (auto& p : car_->baggage_place) p.hide = true;
  // Place 1 is taken beforehand, so 7 goes to place 0 and 3 has to skip on to place 2. An index of
  // 0 means empty.
  car_->baggage_place[1].object_index = 4;
  car_->TakeObject(7);
  EXPECT_EQ(car_->baggage_place[0].object_index, 7);
  car_->TakeObject(3);
  EXPECT_EQ(car_->baggage_place[2].object_index, 3);
  car_->TakeObject(5);  // full: nothing
  EXPECT_EQ(car_->baggage_place[2].object_index, 3);
  car_->DropObject(1);
  EXPECT_EQ(car_->baggage_place[1].object_index, 0);
  car_->DropObject(9);  // out of range: ignored
  car_->TakeObjectRpc(2, -1);
}

TEST_F(VehicleEntityTest, SeatsAndRearLightOffline) {
  car_->place.resize(2);
  car_->SetViewID(5, 0);  // offline: nothing
  EXPECT_EQ(car_->place[0].man_id, 0);
  car_->place[1].man_id = 9;
  car_->OutVehicleRpc(1);
  EXPECT_EQ(car_->place[1].man_id, 0);
  car_->OutVehicleRpc(4);  // out of range: ignored
  car_->place[0].man_id = 3;
  // 300 steps are 6 s.
  rt_.Step(300);  // offline seat ids are not cleaned by the timer
  EXPECT_EQ(car_->place[0].man_id, 3);
  car_->Reset();
  EXPECT_EQ(car_->place[0].man_id, 0);

  car_->back_light = car_->GetComponent<eng::MeshRenderer>();
  // Negative throttle shows the stop colour, and positive throttle brings back the normal one.
  car_->throttle = -0.5f;
  rt_.Step(1);
  EXPECT_EQ(car_->back_light->material().color, car_->light_color_stop);
  car_->throttle = 0.5f;
  rt_.Step(1);
  EXPECT_EQ(car_->back_light->material().color, car_->light_color);
}

TEST_F(VehicleEntityTest, LossesStayWithinHealthAndBadIndicesAreIgnored) {
  car_->death = true;  // keep the wreck step out
  car_->health = -5;
  // Plain int arithmetic would overflow here: -5 minus the largest int lies below the smallest.
  // The result must be 0, not a wrapped value.
  car_->DamageRpc(std::numeric_limits<int>::max());
  EXPECT_EQ(car_->health, 0);
  car_->health = 10;
  // A negative loss is a repair, and 10 minus the smallest int would overflow too; health stops at
  // its maximum.
  car_->DamageRpc(std::numeric_limits<int>::min());  // repairs no further than new
  EXPECT_EQ(car_->health, car_->health_max);

  game_->vehicle_color = {eng::Color::Red()};
  auto& material = car_->detail_color[0]->material();
  material.color = eng::Color::Green();
  car_->place.resize(1);
  car_->place[0].man_id = 4;
  car_->baggage_place.resize(1);
  car_->baggage_place[0].hide = true;
  // Each list has one entry, so 1 is the first index past the end. Unlike SetColor(),
  // SetColorRpc() treats -1 as a bad index and picks no colour.
  for (int bad : {-1, 1, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    car_->SetColorRpc(bad);
    car_->OutVehicleRpc(bad);
    car_->SetViewIDRpc(7, bad);
    car_->TakeObjectRpc(3, bad);
    car_->DropObjectRpc(bad);
  }
  // Here the place is valid and the object is not; a negative object must not fill it.
  car_->TakeObjectRpc(-3, 0);
  EXPECT_EQ(material.color, eng::Color::Green());
  EXPECT_EQ(car_->place[0].man_id, 4);
  EXPECT_EQ(car_->baggage_place[0].object_index, 0);
}

}  // namespace
