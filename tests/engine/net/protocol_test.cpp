#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/protocol.h"
#include "engine/net/wire.h"

namespace eng::net {
namespace {

std::vector<uint8_t> Encode(const Message& m) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(EncodeMessage(m, &bytes, nullptr));
  return bytes;
}

TEST(RoomProtocol, EveryValueTypeSurvivesARoundTrip) {
  NetMap nested{{"inner", NetArray{int32_t{1}, "two", NetValue()}}};
  Message m = Response(Op::kJoinRoom, ReturnCode::kRoomFull, "full");
  m.Set(Key::kProperties, NetMap{{"b", true},
                                 {"i", int32_t{-7}},
                                 {"l", int64_t{1} << 40},
                                 {"f", 1.5f},
                                 {"d", 2.25},
                                 {"s", "Room 01|demo"},
                                 {"y", NetBytes{0, 255, 7}},
                                 {"v", Vector3{1, 2, 3}},
                                 {"q", Quaternion{0, 0, 0, 1}},
                                 {"m", nested},
                                 {"n", NetValue()}});
  const std::vector<uint8_t> bytes = Encode(m);
  Message decoded;
  std::string error;
  ASSERT_TRUE(DecodeMessage(bytes.data(), bytes.size(), &decoded, &error)) << error;
  EXPECT_EQ(decoded.kind, MessageKind::kResponse);
  EXPECT_EQ(decoded.code, static_cast<uint8_t>(Op::kJoinRoom));
  EXPECT_EQ(decoded.return_code, ReturnCode::kRoomFull);
  EXPECT_EQ(decoded.debug_message, "full");
  EXPECT_TRUE(decoded.params == m.params);
}

TEST(RoomProtocol, DecoderRejectsBadInput) {
  Message good = Request(Op::kSetProperties);
  good.Set(Key::kProperties, NetMap{{"k", "value"}});
  const std::vector<uint8_t> valid = Encode(good);

  // Hand-built nesting, since the writer refuses to encode it: request 7, one parameter 7.
  std::vector<uint8_t> too_deep = {1, 7, 1, 7};
  for (int i = 0; i <= kMaxValueDepth + 1; ++i) {
    too_deep.push_back(static_cast<uint8_t>(NetType::kArray));
    too_deep.push_back(1), too_deep.push_back(0);
  }
  too_deep.push_back(0);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> trailing = valid;
  trailing.push_back(0);
  const std::vector<Case> cases = {
      {"empty", {}},
      {"kind only", {1}},
      {"unknown kind", {9, 1, 0}},
      {"truncated", std::vector<uint8_t>(valid.begin(), valid.end() - 2)},
      {"trailing bytes", trailing},
      {"unknown value type", {1, 7, 1, 7, 42}},
      {"bad bool", {1, 7, 1, 7, 1, 2}},
      {"string longer than message", {1, 7, 1, 7, 6, 0xFF, 0xFF, 'a'}},
      {"bytes longer than message", {1, 7, 1, 7, 7, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"array count beyond message", {1, 7, 1, 7, 10, 0xFF, 0xFF, 0}},
      {"map count beyond message", {1, 7, 1, 7, 11, 0xFF, 0xFF, 0}},
      {"duplicate parameter", {1, 7, 2, 7, 0, 7, 0}},
      {"duplicate map key", {1, 7, 1, 7, 11, 2, 0, 1, 0, 'a', 0, 1, 0, 'a', 0}},
      {"nested too deeply", too_deep},
  };
  for (const Case& c : cases) {
    Message out;
    std::string error;
    EXPECT_FALSE(DecodeMessage(c.bytes.data(), c.bytes.size(), &out, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(RoomProtocol, EncoderRefusesWhatTheDecoderWouldReject) {
  NetValue deep = int32_t{1};
  for (int i = 0; i <= kMaxValueDepth + 1; ++i) deep = NetArray{deep};
  Message m = Request(Op::kSetProperties);
  m.Set(Key::kProperties, NetMap{{"deep", deep}});
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(EncodeMessage(m, &bytes, nullptr));
  m.Set(Key::kProperties, NetMap{{"long", std::string(70000, 'x')}});
  EXPECT_FALSE(EncodeMessage(m, &bytes, nullptr));
}

TEST(RoomProtocol, NameValidation) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"Room 01|demo", true},
      {"Комната", true},
      {"部屋", true},
      {"", false},
      {std::string(65, 'a'), false},
      {std::string(64, 'a'), true},
      {"tab\there", false},
      {"new\nline", false},
      {"del\x7f", false},
      {"c1 \xc2\x85", false},
      {"bad \xff utf8", false},
      {"overlong \xc0\xaf", false},
      {"cut \xe3\x81", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidName(c.text, 64), c.valid) << c.text;
}

}  // namespace
}  // namespace eng::net
