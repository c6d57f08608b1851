/*
 * Writes and reads little-endian numbers, length-prefixed strings and tagged, nested values.
 * Integers are split and joined with shifts, so the bytes do not depend on the host, and
 * floating-point numbers travel as their bit patterns. Both classes keep their first failure: the
 * reader then refuses further reads, while the writer may go on appending, so ok() must be checked
 * before its buffer is used. Nested values recurse through ValueAt under one depth limit on both
 * sides.
 */
#include "engine/net/wire.h"

#include <bit>
#include <cstring>
#include <limits>

namespace eng {
namespace {

// Strings, arrays and maps have a 16-bit length: 65535 passes, 65536 fails.
constexpr size_t kMaxCount = std::numeric_limits<uint16_t>::max();

}  // namespace

// The low byte goes first: 0x1234 is written as 0x34, 0x12.
void WireWriter::U16(uint16_t v) {
  U8(static_cast<uint8_t>(v));
  U8(static_cast<uint8_t>(v >> 8));
}

void WireWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void WireWriter::U64(uint64_t v) {
  for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void WireWriter::F32(float v) {
  U32(std::bit_cast<uint32_t>(v));
}
void WireWriter::F64(double v) {
  U64(std::bit_cast<uint64_t>(v));
}

// The length is checked before anything is written, so a text that is too long adds no bytes.
void WireWriter::String(std::string_view text) {
  if (!Count(text.size(), "string")) return;
  U16(static_cast<uint16_t>(text.size()));
  buffer_.insert(buffer_.end(), text.begin(), text.end());
}

void WireWriter::Value(const NetValue& value) {
  ValueAt(value, 0);
}

void WireWriter::Fail(std::string message) {
  if (ok_) error_ = std::move(message);
  ok_ = false;
}

bool WireWriter::Count(size_t count, const char* what) {
  if (count <= kMaxCount) return true;
  Fail(std::string(what) + " too long to encode");
  return false;
}

// The outermost value has depth 0. With a limit of 8, a number inside eight arrays is at depth 8
// and passes, while inside nine it fails.
void WireWriter::ValueAt(const NetValue& value, int depth) {
  if (depth > kMaxValueDepth) return Fail("value nested too deeply");
  U8(static_cast<uint8_t>(value.type()));
  switch (value.type()) {
    case NetType::kNull:
      break;
    case NetType::kBool:
      U8(*value.Get<bool>() ? 1 : 0);
      break;
    case NetType::kInt32:
      U32(static_cast<uint32_t>(*value.Get<int32_t>()));
      break;
    case NetType::kInt64:
      U64(static_cast<uint64_t>(*value.Get<int64_t>()));
      break;
    case NetType::kFloat:
      F32(*value.Get<float>());
      break;
    case NetType::kDouble:
      F64(*value.Get<double>());
      break;
    case NetType::kString:
      String(*value.Get<std::string>());
      break;
    case NetType::kBytes: {
      const NetBytes& bytes = *value.Get<NetBytes>();
      // Byte blocks have a 32-bit length, so unlike strings they may exceed 65535 bytes.
      if (bytes.size() > std::numeric_limits<uint32_t>::max()) return Fail("bytes too long");
      U32(static_cast<uint32_t>(bytes.size()));
      buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
      break;
    }
    case NetType::kVector3: {
      const Vector3& v = *value.Get<Vector3>();
      F32(v.x), F32(v.y), F32(v.z);
      break;
    }
    case NetType::kQuaternion: {
      const Quaternion& q = *value.Get<Quaternion>();
      F32(q.x), F32(q.y), F32(q.z), F32(q.w);
      break;
    }
    case NetType::kArray: {
      const NetArray& items = *value.Get<NetArray>();
      if (!Count(items.size(), "array")) return;
      U16(static_cast<uint16_t>(items.size()));
      // A failing item does not end the loop; the failure flag marks the whole output as unusable.
      for (const NetValue& item : items) ValueAt(item, depth + 1);
      break;
    }
    case NetType::kMap: {
      const NetMap& entries = *value.Get<NetMap>();
      if (!Count(entries.size(), "map")) return;
      U16(static_cast<uint16_t>(entries.size()));
      // Keys are written without a tag, because they are always strings.
      for (const auto& [key, item] : entries) {
        String(key);
        ValueAt(item, depth + 1);
      }
      break;
    }
  }
}

// Public so that decoders built on this reader can report their own errors through the same sticky
// state.
bool WireReader::Fail(std::string message) {
  if (ok_) error_ = std::move(message);
  ok_ = false;
  return false;
}

// pos_ never passes size_, so the subtraction cannot wrap, whereas adding a huge count to pos_
// could. At position 8 of 10, a need of 2 passes and 4 fails. Nothing is consumed here.
bool WireReader::Need(size_t count) {
  if (!ok_) return false;
  if (count > size_ - pos_) return Fail("message truncated");
  return true;
}

bool WireReader::U8(uint8_t* out) {
  if (!Need(1)) return false;
  *out = data_[pos_++];
  return true;
}

bool WireReader::U16(uint16_t* out) {
  if (!Need(2)) return false;
  *out = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return true;
}

bool WireReader::U32(uint32_t* out) {
  if (!Need(4)) return false;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  *out = v;
  return true;
}

bool WireReader::U64(uint64_t* out) {
  if (!Need(8)) return false;
  uint64_t v = 0;
  // Each byte is widened before the shift, since an int cannot be shifted by 32 bits or more.
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 8;
  *out = v;
  return true;
}

bool WireReader::F32(float* out) {
  uint32_t bits = 0;
  if (!U32(&bits)) return false;
  *out = std::bit_cast<float>(bits);
  return true;
}

bool WireReader::F64(double* out) {
  uint64_t bits = 0;
  if (!U64(&bits)) return false;
  *out = std::bit_cast<double>(bits);
  return true;
}

bool WireReader::String(std::string* out) {
  uint16_t length = 0;
  // If the text is cut short, the length has been consumed but *out is unchanged. The sticky
  // failure prevents reading on from there.
  if (!U16(&length) || !Need(length)) return false;
  out->assign(reinterpret_cast<const char*>(data_ + pos_), length);
  pos_ += length;
  return true;
}

bool WireReader::Value(NetValue* out) {
  return ValueAt(out, 0);
}

bool WireReader::ValueAt(NetValue* out, int depth) {
  if (depth > kMaxValueDepth) return Fail("value nested too deeply");
  uint8_t tag = 0;
  if (!U8(&tag)) return false;
  // The byte may match no enumerator. Every case returns, so such a tag falls through to the
  // failure after the switch.
  switch (static_cast<NetType>(tag)) {
    case NetType::kNull:
      *out = NetValue();
      return true;
    case NetType::kBool: {
      uint8_t b = 0;
      if (!U8(&b)) return false;
      if (b > 1) return Fail("bad bool value");
      *out = NetValue(b == 1);
      return true;
    }
    case NetType::kInt32: {
      uint32_t v = 0;
      if (!U32(&v)) return false;
      *out = NetValue(static_cast<int32_t>(v));
      return true;
    }
    case NetType::kInt64: {
      uint64_t v = 0;
      if (!U64(&v)) return false;
      *out = NetValue(static_cast<int64_t>(v));
      return true;
    }
    case NetType::kFloat: {
      float v = 0;
      if (!F32(&v)) return false;
      *out = NetValue(v);
      return true;
    }
    case NetType::kDouble: {
      double v = 0;
      if (!F64(&v)) return false;
      *out = NetValue(v);
      return true;
    }
    case NetType::kString: {
      std::string text;
      if (!String(&text)) return false;
      *out = NetValue(std::move(text));
      return true;
    }
    case NetType::kBytes: {
      uint32_t length = 0;
      // The length is checked before the copy, so a false length of billions cannot cause an
      // allocation of that size.
      if (!U32(&length) || !Need(length)) return false;
      *out = NetValue(NetBytes(data_ + pos_, data_ + pos_ + length));
      pos_ += length;
      return true;
    }
    case NetType::kVector3: {
      Vector3 v{};
      // || evaluates left to right, which keeps the components in the order the writer used.
      if (!F32(&v.x) || !F32(&v.y) || !F32(&v.z)) return false;
      *out = NetValue(v);
      return true;
    }
    case NetType::kQuaternion: {
      Quaternion q{};
      if (!F32(&q.x) || !F32(&q.y) || !F32(&q.z) || !F32(&q.w)) return false;
      *out = NetValue(q);
      return true;
    }
    case NetType::kArray:
      // The depth is passed on unchanged; ArrayAt and MapAt add one for their elements.
      return ArrayAt(out, depth);
    case NetType::kMap:
      return MapAt(out, depth);
  }
  return Fail("unknown value type " + std::to_string(tag));
}

bool WireReader::ArrayAt(NetValue* out, int depth) {
  uint16_t count = 0;
  if (!U16(&count)) return false;
  // Every element takes at least its tag byte, so the count cannot outgrow the buffer.
  if (count > remaining()) return Fail("array count exceeds message");
  // The elements exist before they are read and are filled in place. *out changes only once all
  // have succeeded.
  NetArray items(count);
  for (NetValue& item : items) {
    if (!ValueAt(&item, depth + 1)) return false;
  }
  *out = NetValue(std::move(items));
  return true;
}

bool WireReader::MapAt(NetValue* out, int depth) {
  uint16_t count = 0;
  if (!U16(&count)) return false;
  // The smallest entry takes 3 bytes: two for the length of an empty key and one for a null's tag.
  // With 10 bytes left, a count above 3 is refused.
  if (count > remaining() / 3) return Fail("map count exceeds message");
  NetMap entries;
  for (uint16_t i = 0; i < count; ++i) {
    std::string key;
    NetValue item;
    if (!String(&key) || !ValueAt(&item, depth + 1)) return false;
    // emplace does not replace an existing key, so without this check a repeated key would
    // silently lose its value.
    if (!entries.emplace(std::move(key), std::move(item)).second) return Fail("duplicate map key");
  }
  *out = NetValue(std::move(entries));
  return true;
}

}  // namespace eng
