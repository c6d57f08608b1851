/*
 * Checks the byte formats that carry component state and call arguments between peers. Values go
 * through a writing SerializeStream, or through the argument and batch encoders, and are read back
 * from the same bytes. Other cases damage the bytes and expect the reader to refuse them and say
 * why. The formats keep no names, so reads have to follow the order of the writes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/net/serialize_stream.h"
#include "engine/net/view_codec.h"

namespace eng::testing {
namespace {

TEST(SerializeStreamTest, ReadsBackWhatWasWrittenInOrder) {
  SerializeStream out;
  bool b = true;
  int32_t i = -7;
  float f = 2.5f;
  std::string s = "name";
  Vector3 v(1, 2, 3);
  Quaternion q(0, 0.6f, 0, 0.8f);
  out.Serialize(b), out.Serialize(i), out.Serialize(f), out.Serialize(s), out.Serialize(v);
  out.Serialize(q);
  EXPECT_EQ(out.count(), 6u);

  // Giving the constructor a buffer makes a reading stream, while the default one writes. Each
  // ReceiveNext names the type it expects, in the order written above.
  SerializeStream in(out.data().data(), out.data().size());
  EXPECT_TRUE(in.is_reading());
  EXPECT_EQ(in.ReceiveNext<bool>(), true);
  EXPECT_EQ(in.ReceiveNext<int32_t>(), -7);
  EXPECT_EQ(in.ReceiveNext<float>(), 2.5f);
  EXPECT_EQ(in.ReceiveNext<std::string>(), "name");
  EXPECT_EQ(in.ReceiveNext<Vector3>(), Vector3(1, 2, 3));
  EXPECT_EQ(in.ReceiveNext<Quaternion>().y, 0.6f);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_FALSE(in.failed());
}

// Serialize assigns to the caller's variable as it reads, so a failure late in the data leaves
// earlier fields changed until Rollback. In the truncated case health is already 5 when speed
// fails, and Rollback has to bring back 100.
TEST(SerializeStreamTest, FailuresStickAndRollBackAssignedFields) {
  SerializeStream out;
  out.SendNext(int32_t{5});
  out.SendNext(1.0f);
  const std::vector<uint8_t> bytes = out.data();
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    const char* error;
  };
  std::vector<uint8_t> bad_bool = {1, 2};
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  // The two 0xff bytes claim a string far longer than the single byte behind them, so the length
  // has to be checked before it is used.
  std::vector<uint8_t> long_string = {6, 0xff, 0xff, 'a'};
  const Case cases[] = {
      {"past the end", bytes, "read past the end"},
      {"truncated value", cut, "truncated"},
      {"bad bool", bad_bool, "bool value"},
      {"string longer than its data", long_string, "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t health = 100;
    float speed = 3;
    bool flag = false;
    std::string label = "old";
    SerializeStream in(c.data.data(), c.data.size());
    // The shape of the data picks the fields to read: the two numbers, the lone bool or the
    // string. A new case has to keep these sizes distinct.
    if (c.data.size() > 2 && c.data[0] == 2) in.Serialize(health), in.Serialize(speed);
    if (c.data.size() == 2) in.Serialize(flag);
    if (c.data.size() == 4) in.Serialize(label);
    in.Serialize(health);  // one more than any case holds
    ASSERT_TRUE(in.failed());
    EXPECT_NE(in.error().find(c.error), std::string::npos) << in.error();
    in.Rollback();
    EXPECT_EQ(health, 100);
    EXPECT_EQ(speed, 3.0f);
    EXPECT_EQ(label, "old");
  }
  // The data starts with an int32, so asking for a float fails on the stored type even though
  // enough bytes are there.
  SerializeStream in(bytes.data(), bytes.size());
  float wrong = 0;
  in.Serialize(wrong);
  EXPECT_TRUE(in.failed());
  EXPECT_NE(in.error().find("expected float"), std::string::npos) << in.error();
  EXPECT_FALSE(in.ReceiveNext(&wrong)) << "a failure sticks";
}

TEST(ViewCodecTest, ArgumentsRoundTrip) {
  // The int64 needs more than 32 bits, and float and double appear separately, so a codec that
  // narrowed or merged types would fail the comparison.
  const std::vector<Variant> args = {true,
                                     int32_t{-3},
                                     int64_t{1} << 40,
                                     0.5f,
                                     0.25,
                                     std::string("text"),
                                     Vector2(1, 2),
                                     Vector3(1, 2, 3),
                                     Quaternion(0, 0, 0, 1),
                                     Color(1, 0, 0, 1),
                                     Bytes{1, 2, 3},
                                     std::vector<int32_t>{4, 5},
                                     std::vector<float>{6},
                                     std::vector<std::string>{"a", ""},
                                     std::monostate{}};
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(net::EncodeArgs(args, &bytes, nullptr));
  std::vector<Variant> back;
  ASSERT_TRUE(net::DecodeArgs(bytes.data(), bytes.size(), &back, nullptr));
  EXPECT_EQ(back, args);
}

TEST(ViewCodecTest, MalformedArgumentsAreRejected) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(net::EncodeArgs(std::vector<Variant>{int32_t{1}, std::string("ab")}, &good, nullptr));
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  // In the second case the int still decodes before the cut string fails, yet the output must come
  // back empty: a caller never gets part of a list.
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      std::vector<uint8_t>(good.begin(), good.end() - 1),
      trailing,
      {1, 99},                    // unknown type
      {1, 1, 2},                  // bool 2
      {1, 12, 0xff, 0xff, 1, 2},  // list longer than its data
      {200},                      // too many arguments
  };
  for (const auto& bytes : cases) {
    std::vector<Variant> out;
    std::string error;
    EXPECT_FALSE(net::DecodeArgs(bytes.data(), bytes.size(), &out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.empty());
  }
}

TEST(ViewCodecTest, StreamBatches) {
  std::vector<uint8_t> batch;
  net::AppendStreamEntry(1001, {1, 2, 3}, &batch);
  net::AppendStreamEntry(5, {}, &batch);
  std::vector<net::StreamEntry> entries;
  ASSERT_TRUE(net::DecodeStreamBatch(batch.data(), batch.size(), &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].view_id, 1001);
  EXPECT_EQ(entries[0].size, 3u);
  EXPECT_EQ(entries[1].view_id, 5);
  // The last entry has no data, so the byte removed belongs to its header.
  batch.pop_back();
  EXPECT_FALSE(net::DecodeStreamBatch(batch.data(), batch.size(), &entries));
}

}  // namespace
}  // namespace eng::testing
