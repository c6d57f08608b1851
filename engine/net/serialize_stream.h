#pragma once
// The per-view state stream: the owner's observed components write a fixed sequence of values,
// every other peer reads the same sequence. Each value carries its type tag, so a reader that
// reads past the end or expects another type fails instead of taking garbage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

class network_view;

// Who sent a remote call or a stream, and when (server time in seconds).
struct MessageInfo {
  int32_t sender_actor = 0;  // 0: the room (no player)
  std::string sender_nickname;
  double timestamp = 0;
  network_view* view = nullptr;
};

class SerializeStream {
 public:
  // A stream to write.
  SerializeStream();
  // A stream that reads `size` bytes at `data`; the bytes must outlive the stream.
  SerializeStream(const uint8_t* data, size_t size);

  bool is_writing() const { return writing_; }
  bool is_reading() const { return !writing_; }

  // Writing: appends the value. Reading: assigns the next value, or fails and leaves it as it was.
  void Serialize(bool& value);
  void Serialize(int32_t& value);
  void Serialize(float& value);
  void Serialize(std::string& value);
  void Serialize(Vector3& value);
  void Serialize(Quaternion& value);

  void SendNext(bool value);
  void SendNext(int32_t value);
  void SendNext(float value);
  void SendNext(const std::string& value);
  void SendNext(const Vector3& value);
  void SendNext(const Quaternion& value);

  // Reading: the next value into *out; false (and failed()) when it is missing or another type.
  bool ReceiveNext(bool* out);
  bool ReceiveNext(int32_t* out);
  bool ReceiveNext(float* out);
  bool ReceiveNext(std::string* out);
  bool ReceiveNext(Vector3* out);
  bool ReceiveNext(Quaternion* out);
  // The next value, or T{} on failure.
  template <class T>
  T ReceiveNext() {
    T value{};
    ReceiveNext(&value);
    return value;
  }

  // The first failure sticks: later reads fail too.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Values written or read so far.
  size_t count() const { return count_; }
  bool AtEnd() const { return pos_ == size_; }

  // Reading: puts back the old values of every field Serialize assigned.
  void Rollback();

  const std::vector<uint8_t>& data() const { return buffer_; }
  std::vector<uint8_t> Take() { return std::move(buffer_); }
  // Writing: starts again, keeping the buffer's capacity.
  void Clear();

  // Longest string a stream carries.
  static constexpr size_t kMaxString = 4096;

 private:
  struct Undo {
    uint8_t tag;
    void* field;
    unsigned char old[16];
  };

  void Put(uint8_t tag, const void* bytes, size_t size);
  bool Take(uint8_t tag, void* bytes, size_t size);
  bool Fail(std::string message);
  template <class T>
  void SerializePod(uint8_t tag, T& value);

  bool writing_;
  std::vector<uint8_t> buffer_;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  size_t count_ = 0;
  bool failed_ = false;
  std::string error_;
  std::vector<Undo> undo_;
  std::vector<std::pair<std::string*, std::string>> undo_strings_;
};

}  // namespace eng
