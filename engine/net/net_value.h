#pragma once
// The values carried by room-service messages: properties, parameters and (later) remote-call
// arguments.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

class NetValue;
using NetBytes = std::vector<uint8_t>;
using NetArray = std::vector<NetValue>;
using NetMap = std::map<std::string, NetValue, std::less<>>;
// Custom properties of a room or a player; a null value in a change removes the key.
using Properties = NetMap;

// Wire tags of the value types; the numbers are part of the protocol.
enum class NetType : uint8_t {
  kNull = 0,
  kBool = 1,
  kInt32 = 2,
  kInt64 = 3,
  kFloat = 4,
  kDouble = 5,
  kString = 6,
  kBytes = 7,
  kVector3 = 8,
  kQuaternion = 9,
  kArray = 10,
  kMap = 11,
};

class NetValue {
 public:
  using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               NetBytes, Vector3, Quaternion, NetArray, NetMap>;

  NetValue() = default;
  NetValue(bool v) : data_(v) {}
  NetValue(int32_t v) : data_(v) {}
  NetValue(int64_t v) : data_(v) {}
  NetValue(float v) : data_(v) {}
  NetValue(double v) : data_(v) {}
  NetValue(std::string v) : data_(std::move(v)) {}
  NetValue(const char* v) : data_(std::string(v)) {}
  NetValue(NetBytes v) : data_(std::move(v)) {}
  NetValue(const Vector3& v) : data_(v) {}
  NetValue(const Quaternion& v) : data_(v) {}
  NetValue(NetArray v) : data_(std::move(v)) {}
  NetValue(NetMap v) : data_(std::move(v)) {}

  NetType type() const { return static_cast<NetType>(data_.index()); }
  bool IsNull() const { return data_.index() == 0; }

  // The value when it holds a T, otherwise null.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&data_);
  }
  template <class T>
  T* Get() {
    return std::get_if<T>(&data_);
  }
  // The value when it holds a T, otherwise `fallback`.
  template <class T>
  T GetOr(T fallback) const {
    const T* v = Get<T>();
    return v ? *v : fallback;
  }

  bool operator==(const NetValue& other) const;

 private:
  Storage data_;
};

const char* NetTypeName(NetType type);

}  // namespace eng
