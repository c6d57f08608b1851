/*
 * Checks the message encoding, the batch format and the name rule on bytes alone, with no server
 * or socket. Good messages are encoded and decoded back, while broken ones are mostly written by
 * hand as byte lists, because the encoder refuses to produce some of them. Where a test passes an
 * error string, a refusal must also fill it. A change to the wire layout means changing the byte
 * lists and the batch size sum here too.
 */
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
  // 1 << 40 does not fit in 32 bits, so a narrowed integer would show, and 1.5 and 2.25 have exact
  // binary forms, so they can be compared for equality.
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
  // Runs kMaxValueDepth + 2 times, opening an array with a count of one each time, low byte first.
  // The 0 after the loop is the innermost value.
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
  // Cutting 2 bytes off the valid message leaves "val" where five characters are announced. The
  // duplicate parameter case announces two parameters and gives number 7 twice. Counts of 0xFF
  // 0xFF claim 65535 entries, far more than the bytes that remain could hold.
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
  // Wraps the value in another one-element array each turn, two more than kMaxValueDepth in all.
  for (int i = 0; i <= kMaxValueDepth + 1; ++i) deep = NetArray{deep};
  Message m = Request(Op::kSetProperties);
  m.Set(Key::kProperties, NetMap{{"deep", deep}});
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(EncodeMessage(m, &bytes, nullptr));
  // Set replaces the deep map, so this refusal is about length alone: 70000 characters are more
  // than a two-byte length can state, as that ends at 65535.
  m.Set(Key::kProperties, NetMap{{"long", std::string(70000, 'x')}});
  EXPECT_FALSE(EncodeMessage(m, &bytes, nullptr));
}

TEST(RoomProtocol, ABatchSplitsIntoItsMessagesAndAPlainPacketIsOne) {
  Message event = Event(Ev::kPlayerLeft);
  event.Set(Key::kActor, int32_t{3});
  const std::vector<uint8_t> first = Encode(event);
  const std::vector<uint8_t> second = Encode(Response(Op::kPing, ReturnCode::kOk));
  const std::vector<MessageBytes> parts = {{first.data(), first.size()},
                                           {second.data(), second.size()}};
  std::vector<uint8_t> batch(BatchSize(parts));
  WriteBatch(parts, batch.data());
  // A kind byte and a count byte, then each part behind its own two-byte length. One part of 3
  // bytes would make 2 + 2 + 3 = 7.
  EXPECT_EQ(batch.size(), 2 + 2 + first.size() + 2 + second.size());

  std::vector<MessageBytes> split;
  std::string error;
  ASSERT_TRUE(SplitPacket(batch.data(), batch.size(), &split, &error)) << error;
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(split[0].data, split[0].data + split[0].size), first);
  EXPECT_EQ(std::vector<uint8_t>(split[1].data, split[1].data + split[1].size), second);

  split.clear();
  ASSERT_TRUE(SplitPacket(first.data(), first.size(), &split, &error));
  ASSERT_EQ(split.size(), 1u);
  // A plain packet is not copied: its one part points at the caller's bytes, which must outlive
  // it.
  EXPECT_EQ(split[0].data, first.data());
  EXPECT_EQ(split[0].size, first.size());
}

TEST(RoomProtocol, BadBatchesAreRefusedWhole) {
  // Each starts with a well-formed part: length 3, event 4 (player left) without parameters.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Where the second part is the broken one, the reader has already found a good first part when
  // it meets the fault, and must still hand out neither. A length of 4 with 3 bytes left is past
  // the end.
  const std::vector<Case> cases = {
      {"no count", {kBatchKind}},
      {"count zero", {kBatchKind, 0}},
      {"count past the parts", {kBatchKind, 2, 3, 0, 3, 4, 0}},
      {"length cut short", {kBatchKind, 2, 3, 0, 3, 4, 0, 3}},
      {"empty part", {kBatchKind, 2, 3, 0, 3, 4, 0, 0, 0}},
      {"length past the packet", {kBatchKind, 2, 3, 0, 3, 4, 0, 4, 0, 3, 4, 0}},
      {"length of 64 KiB past the packet", {kBatchKind, 2, 3, 0, 3, 4, 0, 0xFF, 0xFF, 3, 4, 0}},
      {"batch inside a batch", {kBatchKind, 2, 3, 0, 3, 4, 0, 3, 0, kBatchKind, 1, 0}},
      {"trailing bytes", {kBatchKind, 1, 3, 0, 3, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<MessageBytes> split = {{nullptr, 0}};
    std::string error;
    EXPECT_FALSE(SplitPacket(c.bytes.data(), c.bytes.size(), &split, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(split.size(), 1u) << c.name << ": what was there before stays, nothing is added";
  }
  // A batch's kind is no message of its own: a server refuses one from a client.
  const std::vector<uint8_t> one = {kBatchKind, 1, 3, 0, 3, 4, 0};
  std::vector<MessageBytes> split;
  EXPECT_TRUE(SplitPacket(one.data(), one.size(), &split, nullptr));
  Message out;
  EXPECT_FALSE(DecodeMessage(one.data(), one.size(), &out, nullptr));
}

TEST(RoomProtocol, NameValidation) {
  struct Case {
    std::string text;
    bool valid;
  };
  // With a limit of 64, 64 letters pass and 65 fail. The bytes C2 85 are valid UTF-8 but encode a
  // control character, C0 AF is a longer form than its character needs, and E3 81 lacks the third
  // byte of its sequence.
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
