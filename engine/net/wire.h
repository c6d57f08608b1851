#pragma once
// Little-endian byte writer and bounds-checked reader for room-service messages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/net_value.h"

namespace eng {

// Deepest nesting of arrays and maps a value may have on the wire.
inline constexpr int kMaxValueDepth = 8;

class WireWriter {
 public:
  void U8(uint8_t v) { buffer_.push_back(v); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void U64(uint64_t v);
  void F32(float v);
  void F64(double v);
  // Fails (ok() false) when the text is longer than 65535 bytes.
  void String(std::string_view text);
  void Value(const NetValue& value);

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const std::vector<uint8_t>& buffer() const { return buffer_; }
  std::vector<uint8_t> Take() { return std::move(buffer_); }

 private:
  void Fail(std::string message);
  void ValueAt(const NetValue& value, int depth);
  bool Count(size_t count, const char* what);

  std::vector<uint8_t> buffer_;
  bool ok_ = true;
  std::string error_;
};

// Every read checks the remaining length; the first failure sticks and later reads return false.
class WireReader {
 public:
  WireReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool U8(uint8_t* out);
  bool U16(uint16_t* out);
  bool U32(uint32_t* out);
  bool U64(uint64_t* out);
  bool F32(float* out);
  bool F64(double* out);
  bool String(std::string* out);
  bool Value(NetValue* out);

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  size_t remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ == size_; }
  bool Fail(std::string message);

 private:
  bool Need(size_t count);
  bool ValueAt(NetValue* out, int depth);
  bool ArrayAt(NetValue* out, int depth);
  bool MapAt(NetValue* out, int depth);

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
  std::string error_;
};

}  // namespace eng
