/*
 * Turns remote-call arguments into bytes and back, and packs the streams of several views into one
 * batch. An argument is its Variant index followed by a payload that WriteArg writes and ArgReader
 * reads, so both ends need the same alternatives in the same order. EncodeArgs hands over its
 * buffer only when everything fitted, and DecodeArgs empties its output on failure. Batch entries
 * have a six-byte header, and decoded entries point into the input instead of copying it.
 */
#include "engine/net/view_codec.h"

#include <cstring>

#include "engine/net/wire.h"

namespace eng::net {
namespace {

class ArgReader {
 public:
  ArgReader(const uint8_t* data, size_t size) : reader_(data, size) {}

  // Reads the index byte, then the payload that belongs to it. A failed read of a string list may
  // leave a partly filled list in *out, so the result must be checked first.
  bool Read(Variant* out) {
    uint8_t index = 0;
    if (!reader_.U8(&index)) return false;
    switch (index) {
      case VariantIndexOf<std::monostate>():
        *out = std::monostate{};
        return true;
      case VariantIndexOf<bool>(): {
        uint8_t b = 0;
        if (!reader_.U8(&b)) return false;
        if (b > 1) return reader_.Fail("bad bool argument");
        *out = b == 1;
        return true;
      }
      case VariantIndexOf<int32_t>(): {
        uint32_t v = 0;
        if (!reader_.U32(&v)) return false;
        *out = static_cast<int32_t>(v);
        return true;
      }
      case VariantIndexOf<int64_t>(): {
        uint64_t v = 0;
        if (!reader_.U64(&v)) return false;
        *out = static_cast<int64_t>(v);
        return true;
      }
      case VariantIndexOf<float>(): {
        float v = 0;
        if (!reader_.F32(&v)) return false;
        *out = v;
        return true;
      }
      case VariantIndexOf<double>(): {
        double v = 0;
        if (!reader_.F64(&v)) return false;
        *out = v;
        return true;
      }
      case VariantIndexOf<std::string>(): {
        std::string v;
        if (!reader_.String(&v)) return false;
        *out = std::move(v);
        return true;
      }
      case VariantIndexOf<Vector2>(): {
        float f[2];
        if (!Floats(f, 2)) return false;
        *out = Vector2(f[0], f[1]);
        return true;
      }
      case VariantIndexOf<Vector3>(): {
        float f[3];
        if (!Floats(f, 3)) return false;
        *out = Vector3(f[0], f[1], f[2]);
        return true;
      }
      case VariantIndexOf<Quaternion>(): {
        float f[4];
        if (!Floats(f, 4)) return false;
        *out = Quaternion(f[0], f[1], f[2], f[3]);
        return true;
      }
      case VariantIndexOf<Color>(): {
        float f[4];
        if (!Floats(f, 4)) return false;
        *out = Color(f[0], f[1], f[2], f[3]);
        return true;
      }
      case VariantIndexOf<Bytes>(): {
        uint16_t n = 0;
        // Checking the length before the vector is created keeps a short message from causing a
        // large allocation.
        if (!Count(&n, 1)) return false;
        Bytes v(n);
        // The results can be ignored, because Count has shown that all n bytes are there.
        for (uint8_t& b : v) reader_.U8(&b);
        *out = std::move(v);
        return reader_.ok();
      }
      case VariantIndexOf<std::vector<int32_t>>(): {
        uint16_t n = 0;
        if (!Count(&n, 4)) return false;
        std::vector<int32_t> v(n);
        for (int32_t& i : v) {
          uint32_t u = 0;
          reader_.U32(&u);
          i = static_cast<int32_t>(u);
        }
        *out = std::move(v);
        return reader_.ok();
      }
      case VariantIndexOf<std::vector<float>>(): {
        uint16_t n = 0;
        if (!Count(&n, 4)) return false;
        std::vector<float> v(n);
        for (float& f : v) reader_.F32(&f);
        *out = std::move(v);
        return reader_.ok();
      }
      case VariantIndexOf<std::vector<std::string>>(): {
        uint16_t n = 0;
        // An empty string still takes its two length bytes, so 10 strings need at least 20 bytes.
        if (!Count(&n, 2)) return false;
        std::vector<std::string> v(n);
        // Unlike the fixed-size lists, a string can still run past the end. The failure sticks,
        // and ok() reports it after the loop.
        for (std::string& s : v) reader_.String(&s);
        *out = std::move(v);
        return reader_.ok();
      }
      default:
        // The payload length of an unknown type cannot be known, so decoding cannot skip it and go
        // on.
        return reader_.Fail("unknown argument type " + std::to_string(index));
    }
  }

  // Lets DecodeArgs read the count and check for the end with the same position and error state.
  WireReader& reader() { return reader_; }

 private:
  bool Floats(float* out, int n) {
    for (int i = 0; i < n; ++i) {
      if (!reader_.F32(&out[i])) return false;
    }
    return true;
  }
  // A list length that the remaining bytes can hold.
  bool Count(uint16_t* n, size_t min_element_bytes) {
    if (!reader_.U16(n)) return false;
    // For 1000 ints with 3000 bytes left, 1000 * 4 exceeds 3000 and the list is refused.
    if (*n > kMaxArgList || *n * min_element_bytes > reader_.remaining()) {
      return reader_.Fail("argument list longer than its data");
    }
    return true;
  }

  WireReader reader_;
};

// Does not check list lengths itself. EncodeArgs must do so first, or the 16-bit count could be
// cut off.
void WriteArg(const Variant& arg, WireWriter& w) {
  w.U8(static_cast<uint8_t>(arg.index()));
  // std::monostate writes nothing beyond its index. The last branch takes whatever is left as a
  // list, so a new non-list alternative needs its own branch before it.
  std::visit(
      [&w](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          w.U8(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          w.U32(static_cast<uint32_t>(v));
        } else if constexpr (std::is_same_v<T, int64_t>) {
          w.U64(static_cast<uint64_t>(v));
        } else if constexpr (std::is_same_v<T, float>) {
          w.F32(v);
        } else if constexpr (std::is_same_v<T, double>) {
          w.F64(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          w.String(v);
        } else if constexpr (std::is_same_v<T, Vector2>) {
          w.F32(v.x), w.F32(v.y);
        } else if constexpr (std::is_same_v<T, Vector3>) {
          w.F32(v.x), w.F32(v.y), w.F32(v.z);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
          w.F32(v.x), w.F32(v.y), w.F32(v.z), w.F32(v.w);
        } else if constexpr (std::is_same_v<T, Color>) {
          w.F32(v.r), w.F32(v.g), w.F32(v.b), w.F32(v.a);
        } else if constexpr (std::is_same_v<T, std::monostate>) {
        } else {
          // Lists.
          w.U16(static_cast<uint16_t>(v.size()));
          for (const auto& item : v) {
            using I = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<I, uint8_t>) {
              w.U8(item);
            } else if constexpr (std::is_same_v<I, int32_t>) {
              w.U32(static_cast<uint32_t>(item));
            } else if constexpr (std::is_same_v<I, float>) {
              w.F32(item);
            } else {
              w.String(item);
            }
          }
        }
      },
      arg);
}

// Gives the element count of a list argument and 0 for a string, whose length WireWriter::String
// limits instead.
size_t ListSize(const Variant& arg) {
  return std::visit(
      [](const auto& v) -> size_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (requires { v.size(); } && !std::is_same_v<T, std::string>) {
          return v.size();
        } else {
          return 0;
        }
      },
      arg);
}

}  // namespace

// Replaces *out only on success. error may be null.
bool EncodeArgs(std::span<const Variant> args, std::vector<uint8_t>* out, std::string* error) {
  if (args.size() > kMaxArgs) {
    if (error) *error = "more than " + std::to_string(kMaxArgs) + " arguments";
    return false;
  }
  WireWriter w;
  w.U8(static_cast<uint8_t>(args.size()));
  for (const Variant& arg : args) {
    if (ListSize(arg) > kMaxArgList) {
      if (error) *error = "list argument too long";
      return false;
    }
    WriteArg(arg, w);
  }
  // A string that is too long, alone or inside a list, shows up only here, because the writer
  // records the failure without stopping the loop.
  if (!w.ok()) {
    if (error) *error = w.error();
    return false;
  }
  *out = w.Take();
  return true;
}

bool DecodeArgs(const uint8_t* data, size_t size, std::vector<Variant>* out, std::string* error) {
  ArgReader r(data, size);
  uint8_t count = 0;
  out->clear();
  bool ok = r.reader().U8(&count);
  if (ok && count > kMaxArgs) ok = r.reader().Fail("too many arguments");
  // The first failure ends the loop, so arguments after a bad one are not read.
  for (int i = 0; ok && i < count; ++i) {
    Variant v;
    ok = r.Read(&v);
    if (ok) out->push_back(std::move(v));
  }
  if (ok && !r.reader().AtEnd()) ok = r.reader().Fail("bytes after the arguments");
  if (!ok) {
    if (error) *error = r.reader().error().empty() ? "truncated arguments" : r.reader().error();
    out->clear();
  }
  return ok;
}

// data may hold at most kMaxStreamEntryBytes, because its length travels in 16 bits.
void AppendStreamEntry(int32_t view_id, const std::vector<uint8_t>& data,
                       std::vector<uint8_t>* batch) {
  const uint32_t id = static_cast<uint32_t>(view_id);
  const uint16_t length = static_cast<uint16_t>(data.size());
  const size_t at = batch->size();
  batch->resize(at + 6 + data.size());
  uint8_t* p = batch->data() + at;
  // Low byte first: id 258 becomes 2, 1, 0, 0. The unsigned copy of the id lets negative ids pass
  // through the shifts and back.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(id >> (8 * i));
  p[4] = static_cast<uint8_t>(length);
  p[5] = static_cast<uint8_t>(length >> 8);
  // An empty vector may return a null pointer, which memcpy must not get even for zero bytes.
  if (!data.empty()) std::memcpy(p + 6, data.data(), data.size());
}

// Entries found before a malformed one stay in *out when this returns false. The input must
// outlive the entries.
bool DecodeStreamBatch(const uint8_t* data, size_t size, std::vector<StreamEntry>* out) {
  out->clear();
  size_t pos = 0;
  while (pos < size) {
    if (size - pos < 6) return false;
    const uint8_t* p = data + pos;
    // The top byte is widened first, because shifting 200 by 24 bits does not fit in an int.
    const uint32_t id = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    const size_t length = p[4] | (p[5] << 8);
    // The header check above keeps this subtraction from wrapping. With 16 bytes, an entry of
    // length 4 uses 10 and leaves 6, just enough for an empty second entry.
    if (size - pos - 6 < length) return false;
    out->push_back(StreamEntry{static_cast<int32_t>(id), p + 6, length});
    pos += 6 + length;
  }
  return true;
}

}  // namespace eng::net
