// Packing of the character's replicated state.
#include "characters/class_man_sync.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Encoded sizes are 1 to 5 bytes for kInt, 2 for kHalf and kAngle, and 4 for kFloat.
enum class Kind : uint8_t { kInt, kHalf, kFloat, kAngle };

// Points at one value inside a record, through `i` for kInt and through `f` for the other kinds.
// The record must outlive its slots.
struct Slot {
  Kind kind;
  int* i = nullptr;
  float* f = nullptr;
};

Slot Int(int& v) {
  return {Kind::kInt, &v, nullptr};
}
Slot Real(Kind kind, float& v) {
  return {kind, nullptr, &v};
}

// The masked values in record order.
std::array<Slot, kManSyncSlots> Slots(ClassManSync& s) {
  // The position in this list is the value's mask bit and its place in the body, for Pack and
  // Unpack alike. An insertion in the middle shifts all later bits, so both ends must change
  // together, along with kManSyncSlots.
  return {Int(s.health),
          Int(s.info_id),
          Real(Kind::kHalf, s.anim_ver),
          Real(Kind::kHalf, s.anim_hor),
          Real(Kind::kHalf, s.anim_av),
          Real(Kind::kHalf, s.steer),
          Real(Kind::kHalf, s.vehicle_speed),
          Int(s.weapon),
          Int(s.doing),
          Int(s.object),
          Real(Kind::kFloat, s.position.x),
          Real(Kind::kFloat, s.position.y),
          Real(Kind::kFloat, s.position.z),
          Real(Kind::kAngle, s.euler.x),
          Real(Kind::kAngle, s.euler.y),
          Real(Kind::kAngle, s.euler.z),
          Real(Kind::kFloat, s.rotation.x),
          Real(Kind::kFloat, s.rotation.y),
          Real(Kind::kFloat, s.rotation.z),
          Real(Kind::kHalf, s.speed_now),
          Real(Kind::kHalf, s.accuracy),
          Int(s.weapon_select),
          Int(s.vehicle_id),
          Int(s.vehicle_place),
          Int(s.take_object),
          Int(s.armor),
          Int(s.helmet),
          Int(s.back_pack),
          Real(Kind::kHalf, s.flash_effect)};
}

// ---- value encodings ----

uint16_t ToHalf(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
  if (std::isnan(value)) return 0x7e00;
  const float magnitude = std::fabs(value);
  // Too large values and infinities are clamped, so infinity is never sent.
  if (magnitude >= 65504.0f) return sign | 0x7bff;  // the largest half
  // A value just below 2^-14 can round up to 1024, which is 0x0400, the pattern of the smallest
  // normal half, so that carry needs no case of its own.
  if (magnitude < 6.1035156e-05f) {
    // Subnormal halves: steps of 2^-24.
    return sign | static_cast<uint16_t>(std::lround(magnitude * 16777216.0f));
  }
  int exponent = 0;
  const float mantissa = std::frexp(magnitude, &exponent);  // 0.5 <= mantissa < 1
  // For 1.5, frexp gives 0.75 and exponent 1, so the fraction is 512, `e` is 15 and the result
  // 0x3e00.
  long fraction = std::lround((mantissa * 2 - 1) * 1024);
  int e = exponent - 1 + 15;
  // Rounding can fill the fraction: 1.9998 gives 1024, which carries into the exponent and becomes
  // 2.0.
  if (fraction == 1024) {
    fraction = 0;
    ++e;
  }
  if (e >= 31) return sign | 0x7bff;
  return sign | static_cast<uint16_t>(e << 10) | static_cast<uint16_t>(fraction);
}

float FromHalf(uint16_t h) {
  const float sign = (h & 0x8000u) ? -1.0f : 1.0f;
  const int e = (h >> 10) & 0x1f;
  const int fraction = h & 0x3ff;
  // Covers zero as well as the subnormals, which have no implied leading 1.
  if (e == 0) return sign * std::ldexp(static_cast<float>(fraction), -24);
  if (e == 31) return fraction ? NAN : sign * INFINITY;
  return sign * std::ldexp(1.0f + static_cast<float>(fraction) / 1024.0f, e - 15);
}

// A full turn is 65536 steps, about 182 to the degree.
constexpr float kAngleSteps = 65536.0f / 360.0f;

uint16_t ToAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  // The second fmod brings negative angles into range: -90 becomes 270 and is stored as 49152.
  const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
  // 359.999 rounds to step 65536, which the mask turns into 0, the same direction.
  return static_cast<uint16_t>(static_cast<uint32_t>(std::lround(wrapped * kAngleSteps)) & 0xffff);
}

// Five bytes hold the longest kInt, 32 bits at seven a byte. Unused bytes stay zero, so Pack can
// compare whole arrays.
struct Bytes {
  uint8_t size = 0;
  std::array<uint8_t, 5> b{};
};

Bytes Encode(const Slot& slot) {
  Bytes out;
  auto put16 = [&](uint16_t v) {
    out.b[0] = static_cast<uint8_t>(v);
    out.b[1] = static_cast<uint8_t>(v >> 8);
    out.size = 2;
  };
  switch (slot.kind) {
    case Kind::kInt: {
      // Zigzag, then seven bits a byte.
      uint32_t v = (static_cast<uint32_t>(*slot.i) << 1) ^ static_cast<uint32_t>(*slot.i >> 31);
      // Zigzag keeps small negatives short: -1 becomes 1 and takes one byte, while 100 becomes 200
      // and goes as C8 01.
      while (v >= 0x80) {
        out.b[out.size++] = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
      }
      out.b[out.size++] = static_cast<uint8_t>(v);
      break;
    }
    case Kind::kHalf:
      put16(ToHalf(*slot.f));
      break;
    case Kind::kAngle:
      put16(ToAngle(*slot.f));
      break;
    case Kind::kFloat:
      std::memcpy(out.b.data(), slot.f, 4);
      out.size = 4;
      break;
  }
  return out;
}

// Reads forward through a frame it does not own. A failed read does not move `pos_`, which never
// passes the end, so the subtraction in Raw cannot wrap.
class Cursor {
 public:
  explicit Cursor(std::string_view data) : data_(data) {}
  bool Byte(uint8_t* out) {
    if (pos_ >= data_.size()) return false;
    *out = static_cast<uint8_t>(data_[pos_++]);
    return true;
  }
  bool Raw(void* out, size_t n) {
    if (data_.size() - pos_ < n) return false;
    std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == data_.size(); }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

bool DecodeInt(Cursor& in, int* out) {
  uint32_t v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    uint8_t b = 0;
    if (!in.Byte(&b)) return false;
    // The fifth byte has room for the top four bits only; this also refuses a sixth byte, as the
    // continuation bit is within 0xf0.
    if (shift == 28 && (b & 0xf0)) return false;  // more than 32 bits
    v |= static_cast<uint32_t>(b & 0x7f) << shift;
    // Undoes the zigzag: for odd `v` the right-hand term is all ones, so 1 decodes to -1 and 2 to
    // 1.
    if (!(b & 0x80)) {
      *out = static_cast<int>((v >> 1) ^ (~(v & 1) + 1));
      return true;
    }
  }
  return false;
}

bool Decode(Cursor& in, const Slot& slot) {
  uint16_t h = 0;
  switch (slot.kind) {
    case Kind::kInt:
      return DecodeInt(in, slot.i);
    case Kind::kHalf:
      if (!in.Raw(&h, 2)) return false;
      *slot.f = FromHalf(h);
      return true;
    // Angles come back from 0 up to 360, so a sent -90 is read as 270.
    case Kind::kAngle:
      if (!in.Raw(&h, 2)) return false;
      *slot.f = static_cast<float>(h) / kAngleSteps;
      return true;
    case Kind::kFloat:
      return in.Raw(slot.f, 4);
  }
  return false;
}

// ---- the flags byte ----

constexpr int kFlagBits = 6;

// The bit order must match SetFlags: `shoot` is bit 0 and `zoom` bit 3, so both together give 9.
uint8_t Flags(const ClassManSync& s) {
  const bool bits[kFlagBits] = {s.shoot, s.reload, s.fight_pos, s.zoom, s.blocked, s.sit_vehicle};
  uint8_t out = 0;
  for (int i = 0; i < kFlagBits; ++i) out |= static_cast<uint8_t>(bits[i] ? 1 << i : 0);
  return out;
}

void SetFlags(uint8_t flags, ClassManSync* s) {
  bool* bits[kFlagBits] = {&s->shoot, &s->reload,  &s->fight_pos,
                           &s->zoom,  &s->blocked, &s->sit_vehicle};
  for (int i = 0; i < kFlagBits; ++i) *bits[i] = (flags >> i) & 1;
}

}  // namespace

std::string ManSyncWriter::Pack(const ClassManSync& now) {
  // A copy, because Slots needs a record it may write to.
  ClassManSync values = now;
  const auto slots = Slots(values);
  // The first call is frame 0 and therefore whole, then frames 10, 20 and so on.
  const bool key = frame_++ % kKeyFrameEvery == 0;
  uint32_t mask = 0;
  std::string body;
  for (int i = 0; i < kManSyncSlots; ++i) {
    const Bytes b = Encode(slots[static_cast<size_t>(i)]);
    Sent sent;
    sent.size = b.size;
    sent.bytes = b.b;
    Sent& last = last_[static_cast<size_t>(i)];
    uint8_t& repeat = repeat_[static_cast<size_t>(i)];
    // The encoded bytes are compared, so a change too small to survive quantising is not sent. A
    // change in frame 11 goes out in 11, 12 and 13, then rests until frame 20. On the first call
    // `last_` has size 0, so all values count as changed.
    if (!(sent == last)) repeat = kRepeats;
    last = sent;
    if (!key && repeat == 0) continue;
    if (repeat > 0) --repeat;
    mask |= uint32_t{1} << i;
    body.append(reinterpret_cast<const char*>(b.b.data()), b.size);
  }
  std::string frame;
  frame.reserve(5 + body.size());
  // The flags go in every frame, outside the mask, so a frame is at least five bytes long.
  frame.push_back(static_cast<char>(Flags(now)));
  for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<char>(mask >> shift));
  frame += body;
  return frame;
}

bool ManSyncReader::Unpack(std::string_view frame, const ClassManSync& held, ClassManSync* out,
                           uint32_t* present, std::string* error) {
  Cursor in(frame);
  uint8_t flags = 0;
  uint8_t mask_bytes[4] = {};
  if (!in.Byte(&flags) || !in.Raw(mask_bytes, 4)) {
    *error = "frame of " + std::to_string(frame.size()) + " bytes is too short";
    return false;
  }
  if (flags >> kFlagBits) {
    *error = "unknown flags " + std::to_string(flags);
    return false;
  }
  uint32_t mask = 0;
  for (int i = 0; i < 4; ++i) mask |= static_cast<uint32_t>(mask_bytes[i]) << (8 * i);
  // Bits 29 to 31 have no slot, so a frame that sets one is refused.
  if (mask & ~kManSyncAllSlots) {
    *error = "mask names values the record does not have";
    return false;
  }
  // Decoding goes into a copy, and `out` and `present` are written only at the end, so a malformed
  // frame leaves both untouched. Values absent from the mask keep what `held` had.
  ClassManSync merged = held;
  SetFlags(flags, &merged);
  const auto slots = Slots(merged);
  for (int i = 0; i < kManSyncSlots; ++i) {
    if (!(mask & (uint32_t{1} << i))) continue;
    if (!Decode(in, slots[static_cast<size_t>(i)])) {
      *error = "value " + std::to_string(i + 1) + " is truncated";
      return false;
    }
  }
  if (!in.AtEnd()) {
    *error = "trailing bytes after the values";
    return false;
  }
  *out = merged;
  *present = mask;
  return true;
}
