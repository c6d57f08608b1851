// The character's replicated record: packing, what a copy accepts, and how it follows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "characters/class_man_sync.h"
#include "characters/sc_man_network.h"
#include "engine/core/log.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "tests/characters/man_fixture.h"
#include "weapons/sc_weapon.h"

namespace {

// Builds a record whose fields mostly differ from one another, so a value unpacked into the wrong
// field shows up. The numeric fractions are exact in binary, which lets the tests compare many of
// them without a tolerance.
ClassManSync Moving() {
  ClassManSync s;
  s.health = 73;
  s.info_id = 2001;
  s.anim_ver = 0.75f;
  s.anim_hor = -0.25f;
  s.anim_av = -12.5f;
  s.steer = 0.5f;
  s.vehicle_speed = 0.125f;
  s.shoot = true;
  s.fight_pos = true;
  s.weapon = 2;
  s.doing = 2;
  s.object = 1;
  s.position = {123.25f, 4.5f, -987.125f};
  s.euler = {0, 271.5f, 0};
  // The aim yaw of 631.25 is more than a full turn. The whole-frame test wants it back as it was,
  // so an encoding that wrapped angles into 0..360 would return 271.25 and fail.
  s.rotation = {-10.5f, 631.25f, 0};
  s.speed_now = 4.5f;
  s.accuracy = 3.25f;
  s.zoom = true;
  s.weapon_select = 3;
  s.sit_vehicle = true;
  s.vehicle_id = 1003;
  s.vehicle_place = 1;
  s.take_object = 2;
  s.armor = 1;
  s.helmet = 1;
  s.back_pack = 0;
  s.flash_effect = 150;
  return s;
}

// Decodes one frame on top of `held`, which supplies the fields the frame leaves out. The default
// `held` therefore suits whole frames; a partial frame needs the record decoded before it. A
// refused frame fails the test but does not stop it, since EXPECT_TRUE lets the helper return.
ClassManSync Unpacked(const std::string& frame, const ClassManSync& held = {}) {
  ClassManSync out;
  uint32_t present = 0;
  std::string error;
  EXPECT_TRUE(ManSyncReader::Unpack(frame, held, &out, &present, &error)) << error;
  return out;
}

TEST(ManSyncTest, AWholeFrameCarriesEveryValue) {
  ManSyncWriter writer;
  const ClassManSync in = Moving();
  const ClassManSync out = Unpacked(writer.Pack(in));
  EXPECT_EQ(out.health, in.health);
  EXPECT_EQ(out.info_id, in.info_id);
  EXPECT_FLOAT_EQ(out.anim_ver, in.anim_ver);
  EXPECT_FLOAT_EQ(out.anim_av, in.anim_av);
  EXPECT_EQ(out.shoot, in.shoot);
  EXPECT_EQ(out.reload, in.reload);
  EXPECT_EQ(out.zoom, in.zoom);
  EXPECT_EQ(out.sit_vehicle, in.sit_vehicle);
  EXPECT_EQ(out.weapon, in.weapon);
  EXPECT_EQ(out.position, in.position);
  // The heading gets a tolerance of 0.01 degrees, while the aim yaw below must match to float
  // precision.
  EXPECT_NEAR(out.euler.y, in.euler.y, 0.01f);
  EXPECT_FLOAT_EQ(out.rotation.y, in.rotation.y);
  EXPECT_EQ(out.vehicle_id, in.vehicle_id);
  EXPECT_EQ(out.vehicle_place, in.vehicle_place);
  EXPECT_EQ(out.take_object, in.take_object);
  EXPECT_FLOAT_EQ(out.flash_effect, in.flash_effect);
}

TEST(ManSyncTest, AStillValueIsSentThriceThenOnlyInWholeFrames) {
  ManSyncWriter writer;
  ClassManSync s = Moving();
  const size_t whole = writer.Pack(s).size();
  ClassManSync held = Unpacked(writer.Pack(s));  // frames 2..3 repeat the first change
  writer.Pack(s);
  // This is the fourth frame with the same values. Frame one was whole and two and three repeated
  // it, so no field is due and one flag byte plus four mask bytes remain.
  const std::string still = writer.Pack(s);
  EXPECT_EQ(still.size(), 5u) << "flags and mask only";
  // A walking character sends its position, heading and aim, well under a whole frame.
  s.position.x += 0.5f;
  s.euler.y += 3;
  s.rotation.y += 3;
  const std::string walking = writer.Pack(s);
  EXPECT_LT(walking.size(), 20u);
  held = Unpacked(walking, held);
  EXPECT_EQ(held.position, s.position);
  EXPECT_EQ(held.health, 73);
  // Five frames are packed by now. The loop brings the count to kKeyFrameEvery, so the next Pack
  // starts a new interval and is whole. The sizes match because the moved values still encode to
  // the same number of bytes.
  for (int i = 0; i < ManSyncWriter::kKeyFrameEvery - 5; ++i) writer.Pack(s);
  EXPECT_EQ(writer.Pack(s).size(), whole) << "the tenth frame is whole again";
}

TEST(ManSyncTest, MalformedFramesAreRefused) {
  ManSyncWriter writer;
  const std::string good = writer.Pack(Moving());
  // The edits rely on the layout: byte 0 holds the flags, bytes 1 to 4 the mask, and values
  // follow. The varint row passes an explicit length of 5 because its literal starts with a NUL,
  // which would otherwise end the string at once. Its six 0xff bytes all carry the continuation
  // bit, one more than a 32-bit varint may use.
  const struct {
    const char* what;
    std::string frame;
  } cases[] = {
      {"empty", ""},
      {"short mask", good.substr(0, 3)},
      {"truncated value", good.substr(0, good.size() - 1)},
      {"trailing byte", good + "x"},
      {"unknown flag", std::string(1, '\x80') + good.substr(1)},
      {"unknown mask bit", good.substr(0, 4) + std::string(1, '\x40') + good.substr(5)},
      {"endless varint", std::string("\0\x01\0\0\0", 5) + std::string(6, '\xff')},
  };
  for (const auto& c : cases) {
    ClassManSync out;
    uint32_t present = 0;
    std::string error;
    EXPECT_FALSE(ManSyncReader::Unpack(c.frame, {}, &out, &present, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// A character of the generated template in an online game with no room yet: its replication
// stays, and the tests hand it frames as its owner would.
class ManCopyTest : public ManSceneTest {
 protected:
  // The setting has to be in place before Load and Spawn, since an offline character loses its
  // replication within its first frames. The table sizes set the limits the range test probes:
  // carried objects 0 to 2, worn items 0 to 1.
  ManCopyTest() : ManSceneTest(7) {
    rt_.settings().SetInt("multyplayer", 1);
    Load(std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + "]}");
    game_->multiplayer = true;
    game_->take_object.resize(3);
    game_->armor.resize(2);
    man_ = Spawn({0, 0, 0});
    rt_.Step(1);
    net_man_ = man_->GetComponent<sc_man_network>();
  }

  // The owner's record with the character at `at`.
  ClassManSync At(const eng::Vector3& at) const {
    // Starts from the character's own current state, so a frame made from it changes nothing but
    // the position.
    ClassManSync s = net_man_->Capture();
    s.position = at;
    return s;
  }
  // One writer serves the whole test, so later frames may be partial and build on what the copy
  // has already received.
  bool Send(const ClassManSync& s) { return net_man_->Receive(writer_.Pack(s)); }

  sc_man* man_ = nullptr;
  sc_man_network* net_man_ = nullptr;
  ManSyncWriter writer_;
};

TEST_F(ManCopyTest, TheReplicationIsTheViewsFirstObserved) {
  ASSERT_NE(net_man_, nullptr);
  const auto* view = man_->GetComponent<eng::network_view>();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->observed().empty());
  EXPECT_EQ(view->observed().front().Get(), net_man_);
}

TEST_F(ManCopyTest, AFarCopyJumpsANearOneGlides) {
  const struct {
    float distance;
    float after_one_frame;
  } cases[] = {{3.5f, 3.5f}, {2.9f, 2.9f * 0.2f}};
  for (const auto& c : cases) {
    // Going back to the origin makes each distance the full gap. At 3.5 the copy lands on the
    // target in one call; at 2.9 it covers a fifth of the gap, 0.58.
    man_->transform().set_position({0, 0, 0});
    ASSERT_TRUE(Send(At({c.distance, 0, 0})));
    net_man_->Follow(0.02f);
    EXPECT_NEAR(man_->transform().position().x, c.after_one_frame, 1e-3f) << c.distance;
  }
}

TEST_F(ManCopyTest, AFastFallIsStoppedASlowDriftSlowed) {
  auto* body = man_->GetComponent<eng::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Sending the character's own position leaves no gap to close, so the velocity changes come from
  // the damping alone.
  ASSERT_TRUE(Send(At(man_->transform().position())));
  body->set_velocity({0, -12, 0});
  net_man_->Follow(0.02f);
  EXPECT_EQ(body->velocity(), eng::Vector3::Zero());
  body->set_velocity({0, 0, 4});
  net_man_->Follow(0.02f);
  // A speed of 4 loses 5 per second, so 0.02 s takes off 0.1 and leaves 3.9.
  EXPECT_NEAR(body->velocity().z, 4 - 5 * 0.02f, 1e-4f);
}

TEST_F(ManCopyTest, ADeadCopyKeepsItsPlaceAndSpread) {
  man_->death = true;
  man_->transform().set_position({0, 0, 0});
  sc_weapon* weapon = man_->GetComponent<sc_weapon>();
  weapon->accuracy = 1;
  // A gap of 2 is in gliding range, so a living copy would move 0.4 in this call. Staying at the
  // origin is thus due to death.
  ClassManSync s = At({2, 0, 0});
  s.accuracy = 9;
  ASSERT_TRUE(Send(s));
  net_man_->Follow(0.02f);
  EXPECT_EQ(man_->transform().position(), eng::Vector3::Zero());
  EXPECT_EQ(weapon->accuracy, 1);
}

TEST_F(ManCopyTest, ARecordWithOutOfRangeValuesIsDroppedWithALogLine) {
  // An accepted record comes first, so there is a known target position that each refused one must
  // leave alone.
  ASSERT_TRUE(Send(At({1, 0, 0})));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::function<void(ClassManSync&)> spoil;
  } cases[] = {
      {"carried object", [](ClassManSync& s) { s.take_object = 3; }},
      {"worn item", [](ClassManSync& s) { s.helmet = 2; }},
      {"worn item", [](ClassManSync& s) { s.armor = -1; }},
      {"seat", [](ClassManSync& s) { s.vehicle_place = -1; }},
      {"seat", [](ClassManSync& s) { s.vehicle_place = 1000; }},
      {"animation state", [](ClassManSync& s) { s.doing = 999; }},
      {"animation state", [](ClassManSync& s) { s.weapon = -4; }},
      {"outside the world", [nan](ClassManSync& s) { s.position.x = nan; }},
      {"outside the world", [](ClassManSync& s) { s.position.y = 1e9f; }},
      {"not a number", [nan](ClassManSync& s) { s.anim_ver = nan; }},
      {"flash effect", [](ClassManSync& s) { s.flash_effect = 1000; }},
  };
  for (const auto& c : cases) {
    // A capture per case keeps an earlier case's log line from satisfying a later check.
    eng::LogCapture log;
    ClassManSync s = At({5, 0, 0});
    s.health = 12;
    c.spoil(s);
    // A fresh writer makes each frame whole, so the spoiled field is sure to be in it. Health 12
    // and x = 5 are valid and travel along, which shows that one bad value rejects the entire
    // record.
    EXPECT_FALSE(net_man_->Receive(ManSyncWriter().Pack(s))) << c.what;
    EXPECT_TRUE(log.Contains("dropped a frame")) << c.what;
    EXPECT_TRUE(log.Contains(c.what)) << c.what << ": " << log.text();
    EXPECT_NE(man_->health, 12) << c.what;
    EXPECT_EQ(net_man_->correctPlayerPos, eng::Vector3(1, 0, 0)) << c.what;
  }
}

class ManOfflineTest : public ManSceneTest {
 protected:
  ManOfflineTest() : ManSceneTest(8) {}
};

TEST_F(ManOfflineTest, OfflineNoViewOrReplicationRemains) {
  Load(std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + "]}");
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  rt_.Step(2);
  EXPECT_EQ(man->GetComponent<sc_man_network>(), nullptr);
  EXPECT_EQ(man->GetComponent<eng::network_view>(), nullptr);
}

}  // namespace
