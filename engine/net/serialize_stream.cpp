/*
 * Encodes values as a tag byte followed by raw little-endian bytes, and decodes the same sequence.
 * The constructor fixes the direction: a writer appends to its own buffer, a reader walks bytes it
 * does not own. Reads pass through Take, which checks mode, end, tag and length before it moves
 * the position. Serialize follows the stream's direction and, when reading, remembers each field's
 * old value so that Rollback can undo a partly applied stream.
 */
#include "engine/net/serialize_stream.h"

#include <bit>
#include <cstring>

#include "engine/net/net_value.h"

namespace eng {
namespace {

// Payloads are copied straight from memory, so a big-endian host would produce different bytes.
static_assert(std::endian::native == std::endian::little, "streams are little-endian");

constexpr uint8_t Tag(NetType type) {
  return static_cast<uint8_t>(type);
}
constexpr uint8_t kBool = Tag(NetType::kBool);
constexpr uint8_t kInt = Tag(NetType::kInt32);
constexpr uint8_t kFloat = Tag(NetType::kFloat);
constexpr uint8_t kString = Tag(NetType::kString);
constexpr uint8_t kVector3 = Tag(NetType::kVector3);
constexpr uint8_t kQuaternion = Tag(NetType::kQuaternion);

const char* TagName(uint8_t tag) {
  return NetTypeName(static_cast<NetType>(tag));
}

}  // namespace

SerializeStream::SerializeStream() : writing_(true) {}

SerializeStream::SerializeStream(const uint8_t* data, size_t size)
    : writing_(false), data_(data), size_(size) {}

void SerializeStream::Clear() {
  buffer_.clear();
  count_ = 0;
  failed_ = false;
  error_.clear();
}

// Keeps the first message, because later failures tend to follow from it. Returns false so that
// callers can fail and return in one statement.
bool SerializeStream::Fail(std::string message) {
  if (!failed_) error_ = std::move(message);
  failed_ = true;
  return false;
}

void SerializeStream::Put(uint8_t tag, const void* bytes, size_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  buffer_.push_back(tag);
  buffer_.insert(buffer_.end(), p, p + size);
  ++count_;
}

bool SerializeStream::Take(uint8_t tag, void* bytes, size_t size) {
  if (writing_) return Fail("read from a writing stream");
  if (failed_) return false;
  if (pos_ >= size_) {
    return Fail("read past the end after " + std::to_string(count_) + " values");
  }
  if (data_[pos_] != tag) {
    return Fail("value " + std::to_string(count_ + 1) + " is " + TagName(data_[pos_]) +
                ", expected " + TagName(tag));
  }
  // pos_ is below size_ here, so the subtraction cannot wrap. With 3 bytes after the tag, an int32
  // (4 bytes) fails and the position stays put.
  if (size_ - pos_ - 1 < size) return Fail("value " + std::to_string(count_ + 1) + " truncated");
  std::memcpy(bytes, data_ + pos_ + 1, size);
  pos_ += 1 + size;
  ++count_;
  return true;
}

void SerializeStream::SendNext(bool value) {
  const uint8_t b = value ? 1 : 0;
  Put(kBool, &b, 1);
}
void SerializeStream::SendNext(int32_t value) {
  Put(kInt, &value, 4);
}
void SerializeStream::SendNext(float value) {
  Put(kFloat, &value, 4);
}
void SerializeStream::SendNext(const Vector3& value) {
  const float f[3] = {value.x, value.y, value.z};
  Put(kVector3, f, sizeof f);
}
void SerializeStream::SendNext(const Quaternion& value) {
  const float f[4] = {value.x, value.y, value.z, value.w};
  Put(kQuaternion, f, sizeof f);
}
void SerializeStream::SendNext(const std::string& value) {
  if (value.size() > kMaxString) {
    Fail("string of " + std::to_string(value.size()) + " bytes too long for a stream");
    return;
  }
  // The limit of 4096 checked above keeps this cast from losing bits.
  const uint16_t length = static_cast<uint16_t>(value.size());
  const size_t at = buffer_.size();
  // Three extra bytes hold the tag and the 16-bit length: "abc" takes 6 bytes in all.
  buffer_.resize(at + 3 + value.size());
  buffer_[at] = kString;
  std::memcpy(buffer_.data() + at + 1, &length, 2);
  std::memcpy(buffer_.data() + at + 3, value.data(), value.size());
  ++count_;
}

bool SerializeStream::ReceiveNext(bool* out) {
  uint8_t b = 0;
  if (!Take(kBool, &b, 1)) return false;
  // Take has already moved past the value, but *out keeps its old content.
  if (b > 1) return Fail("bool value " + std::to_string(b));
  *out = b == 1;
  return true;
}
bool SerializeStream::ReceiveNext(int32_t* out) {
  return Take(kInt, out, 4);
}
bool SerializeStream::ReceiveNext(float* out) {
  return Take(kFloat, out, 4);
}
bool SerializeStream::ReceiveNext(Vector3* out) {
  float f[3];
  if (!Take(kVector3, f, sizeof f)) return false;
  *out = Vector3(f[0], f[1], f[2]);
  return true;
}
bool SerializeStream::ReceiveNext(Quaternion* out) {
  float f[4];
  if (!Take(kQuaternion, f, sizeof f)) return false;
  *out = Quaternion(f[0], f[1], f[2], f[3]);
  return true;
}
bool SerializeStream::ReceiveNext(std::string* out) {
  uint16_t length = 0;
  if (!Take(kString, &length, 2)) return false;
  // Take consumed only the tag and length, and already counted this value, so the message below
  // uses count_ without adding one.
  if (length > kMaxString || length > size_ - pos_) {
    return Fail("string value " + std::to_string(count_) + " truncated");
  }
  out->assign(reinterpret_cast<const char*>(data_ + pos_), length);
  pos_ += length;
  return true;
}

template <class T>
void SerializeStream::SerializePod(uint8_t tag, T& value) {
  // Undo saves the field with memcpy into a 16-byte array, so T must fit there and be trivially
  // copyable.
  static_assert(sizeof(T) <= sizeof(Undo::old) && std::is_trivially_copyable_v<T>);
  if (writing_) return SendNext(value);
  if (undo_.capacity() == 0) undo_.reserve(32);
  Undo& undo = undo_.emplace_back();
  undo.tag = tag;
  undo.field = &value;
  // The old value must be saved before the read overwrites the field.
  std::memcpy(undo.old, &value, sizeof(T));
  // A failed read leaves the field unchanged, so its record is dropped.
  if (!ReceiveNext(&value)) undo_.pop_back();
}

void SerializeStream::Serialize(bool& value) {
  SerializePod(kBool, value);
}
void SerializeStream::Serialize(int32_t& value) {
  SerializePod(kInt, value);
}
void SerializeStream::Serialize(float& value) {
  SerializePod(kFloat, value);
}
void SerializeStream::Serialize(Vector3& value) {
  SerializePod(kVector3, value);
}
void SerializeStream::Serialize(Quaternion& value) {
  SerializePod(kQuaternion, value);
}
void SerializeStream::Serialize(std::string& value) {
  if (writing_) return SendNext(value);
  std::string old = value;
  if (ReceiveNext(&value)) undo_strings_.emplace_back(&value, std::move(old));
}

// Undoes newest first, so a field read twice ends at its first value: for 1, then 2, then 3, the
// records hold 1 and 2, and 1 is restored last. The fields must still exist, as only pointers to
// them are kept. The read position and the failure state stay as they are.
void SerializeStream::Rollback() {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    size_t size = 0;
    // The tag tells how many bytes of old are in use. Strings have their own list, since they
    // cannot be copied bytewise.
    switch (it->tag) {
      case kBool:
        size = sizeof(bool);
        break;
      case kInt:
      case kFloat:
        size = 4;
        break;
      case kVector3:
        size = sizeof(Vector3);
        break;
      case kQuaternion:
        size = sizeof(Quaternion);
        break;
    }
    std::memcpy(it->field, it->old, size);
  }
  for (auto it = undo_strings_.rbegin(); it != undo_strings_.rend(); ++it) {
    *it->first = std::move(it->second);
  }
  undo_.clear();
  undo_strings_.clear();
}

}  // namespace eng
