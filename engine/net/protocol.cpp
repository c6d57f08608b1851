/*
 * Turns messages into bytes and back, and holds the small checks and names that go with them.
 * EncodeMessage writes kind, code, the response fields and then the parameters, and DecodeMessage
 * reads them in the same order through DecodeHeader and DecodeParams, so a change to one side
 * needs the same change to the other. Received packets go through SplitPacket first, because a
 * batch is a wrapper that DecodeMessage itself refuses. Senders of a batch size the buffer with
 * BatchSize before WriteBatch fills it.
 */
#include "engine/net/protocol.h"

#include <algorithm>
#include <charconv>

#include "engine/net/wire.h"

namespace eng::net {
namespace {

// Reads the part in front of the parameters. Requests and events end after the code byte; only
// responses carry a return code and a text.
bool DecodeHeader(WireReader& reader, Message* out) {
  uint8_t kind = 0;
  if (!reader.U8(&kind) || !reader.U8(&out->code)) return false;
  // Checked before the cast so that no value outside the enum gets into the message. A batch's
  // kind 4 is refused here too.
  if (kind < 1 || kind > 3) return reader.Fail("unknown message kind " + std::to_string(kind));
  out->kind = static_cast<MessageKind>(kind);
  if (out->kind != MessageKind::kResponse) return true;
  uint16_t code = 0;
  if (!reader.U16(&code) || !reader.String(&out->debug_message)) return false;
  // The code travels as unsigned bits, and going through int16_t restores the sign: 0xFFFF becomes
  // -1. Codes without an enumerator are let through.
  out->return_code = static_cast<ReturnCode>(static_cast<int16_t>(code));
  return true;
}

bool DecodeParams(WireReader& reader, ParamTable* params) {
  uint8_t count = 0;
  if (!reader.U8(&count)) return false;
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t key = 0;
    NetValue value;
    if (!reader.U8(&key) || !reader.Value(&value)) return false;
    // emplace leaves an existing entry alone and reports false, which is how a repeated key is
    // noticed instead of the later value winning.
    if (!params->emplace(key, std::move(value)).second) {
      return reader.Fail("duplicate parameter " + std::to_string(key));
    }
  }
  return true;
}

// Length of the UTF-8 sequence led by `lead`, or 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
  // Continuation bytes 0x80 to 0xBF cannot lead. 0xC0 and 0xC1 could only begin overlong forms,
  // and 0xF5 and up would pass U+10FFFF.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Expects a length of 1 to 4 from SequenceLength, since it indexes kMin. For E2 82 AC the lead
// gives 0x2, the next byte makes 0x82 and the last makes 0x20AC.
bool DecodeCodePoint(std::string_view text, size_t pos, size_t length, uint32_t* out) {
  if (pos + length > text.size()) return false;
  // The shift drops the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for
  // three and 0x07 for four. A single byte keeps all seven bits.
  uint32_t cp = static_cast<unsigned char>(text[pos]) & (0x7F >> (length == 1 ? 0 : length));
  for (size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin holds the smallest code point that needs each length, so E0 80 80, a zero spread over
  // three bytes, is refused. Surrogates are not characters in UTF-8 either.
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  *out = cp;
  return true;
}

bool IsControl(uint32_t cp) {
  // Covers the ASCII controls, DEL and the C1 range up to 0x9F.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

Message Request(Op op) {
  Message m;
  m.kind = MessageKind::kRequest;
  m.code = static_cast<uint8_t>(op);
  return m;
}

Message Response(Op op, ReturnCode code, std::string debug_message) {
  Message m;
  m.kind = MessageKind::kResponse;
  m.code = static_cast<uint8_t>(op);
  m.return_code = code;
  m.debug_message = std::move(debug_message);
  return m;
}

Message Event(Ev ev) {
  Message m;
  m.kind = MessageKind::kEvent;
  m.code = static_cast<uint8_t>(ev);
  return m;
}

// Replaces `out` only on success; after a failure the caller's buffer is as it was. `error` may be
// null.
bool EncodeMessage(const Message& message, std::vector<uint8_t>* out, std::string* error) {
  WireWriter writer;
  writer.U8(static_cast<uint8_t>(message.kind));
  writer.U8(message.code);
  if (message.kind == MessageKind::kResponse) {
    writer.U16(static_cast<uint16_t>(static_cast<int16_t>(message.return_code)));
    writer.String(message.debug_message);
  }
  // Keys are bytes, so a table can hold 256 entries, and that count would wrap to 0 in the single
  // count byte.
  if (message.params.size() > 255) {
    if (error) *error = "too many parameters";
    return false;
  }
  writer.U8(static_cast<uint8_t>(message.params.size()));
  for (const auto& [key, value] : message.params) {
    writer.U8(key);
    writer.Value(value);
  }
  if (!writer.ok()) {
    if (error) *error = writer.error();
    return false;
  }
  *out = writer.Take();
  return true;
}

// `out` is reset at the start and filled while reading, so after a failure it may hold half a
// message and must not be used.
bool DecodeMessage(const uint8_t* data, size_t size, Message* out, std::string* error) {
  WireReader reader(data, size);
  *out = Message();
  // The end check runs only when both decoders succeed, which keeps the first error from being
  // replaced by one about trailing bytes. The reader's state then decides the result.
  if (DecodeHeader(reader, out) && DecodeParams(reader, &out->params) && !reader.AtEnd()) {
    reader.Fail("trailing bytes after message");
  }
  if (reader.ok()) return true;
  if (error) *error = reader.error();
  return false;
}

// The parts appended point into `data` and nothing is copied, so they are good only as long as the
// packet is.
bool SplitPacket(const uint8_t* data, size_t size, std::vector<MessageBytes>* out,
                 std::string* error) {
  // A packet of no bytes passes as one empty message, which leaves its rejection to the decoder.
  if (size == 0 || data[0] != kBatchKind) {
    out->push_back({data, size});
    return true;
  }
  const size_t first = out->size();
  auto fail = [&](const char* why) {
    // Drops just what this call appended; entries already in `out` stay.
    out->resize(first);
    if (error) *error = why;
    return false;
  };
  if (size < kBatchHeaderBytes) return fail("batch without its count");
  const size_t count = data[1];
  if (count == 0) return fail("empty batch");
  size_t at = kBatchHeaderBytes;
  for (size_t i = 0; i < count; ++i) {
    // `at` never exceeds `size`, so the subtraction cannot wrap. Comparing what remains, here and
    // for the length below, avoids a sum that could overflow.
    if (size - at < kBatchLengthBytes) return fail("batch cut short");
    // Low byte first: bytes 05 01 give 5 + 256 = 261.
    const size_t length = data[at] | size_t{data[at + 1]} << 8;
    at += kBatchLengthBytes;
    // Refusing zero here also guarantees that the kind byte read next exists.
    if (length == 0 || length > size - at) return fail("batch part length past the packet");
    if (data[at] == kBatchKind) return fail("batch inside a batch");
    out->push_back({data + at, length});
    at += length;
  }
  if (at != size) return fail("trailing bytes after batch");
  return true;
}

// Parts of 10 and 20 bytes need 2 + (2 + 10) + (2 + 20) = 36.
size_t BatchSize(const std::vector<MessageBytes>& parts) {
  size_t size = kBatchHeaderBytes;
  for (const MessageBytes& part : parts) size += kBatchLengthBytes + part.size;
  return size;
}

// Must stay in step with SplitPacket and BatchSize. The count and lengths are narrowed without a
// check, so the limits on `parts` are the caller's to keep.
void WriteBatch(const std::vector<MessageBytes>& parts, uint8_t* out) {
  *out++ = kBatchKind;
  *out++ = static_cast<uint8_t>(parts.size());
  for (const MessageBytes& part : parts) {
    *out++ = static_cast<uint8_t>(part.size & 0xFF);
    *out++ = static_cast<uint8_t>(part.size >> 8);
    std::copy(part.data, part.data + part.size, out);
    out += part.size;
  }
}

// The limit counts bytes, not characters, so a name of two-byte letters reaches it at half the
// letters.
bool IsValidName(std::string_view text, size_t max_bytes) {
  if (text.empty() || text.size() > max_bytes) return false;
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = SequenceLength(static_cast<unsigned char>(text[pos]));
    uint32_t cp = 0;
    // The zero test must come first, as DecodeCodePoint cannot take a length of 0. Past this line
    // the length is at least 1, so the loop always advances.
    if (length == 0 || !DecodeCodePoint(text, pos, length, &cp) || IsControl(cp)) return false;
    pos += length;
  }
  return true;
}

bool ParseHostPort(const std::string& text, std::string* host, uint16_t* port) {
  // The last colon splits the text, so "a:b:80" gives host "a:b" and port 80.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + colon + 1, end, value);
  // from_chars stops at the first character that is not a digit, and comparing with the end
  // refuses "host:80x". Both outputs are written only after every check has passed.
  if (ec != std::errc() || ptr != end || value == 0 || value > 65535) return false;
  *host = text.substr(0, colon);
  *port = static_cast<uint16_t>(value);
  return true;
}

// Encodes the value into a scratch buffer to measure it, so it costs as much as writing it.
size_t EncodedSize(const NetValue& value) {
  WireWriter writer;
  writer.Value(value);
  return writer.buffer().size();
}

const char* ReturnCodeName(ReturnCode code) {
  switch (code) {
    case ReturnCode::kOk:
      return "ok";
    case ReturnCode::kInvalidRequest:
      return "invalid request";
    case ReturnCode::kInvalidState:
      return "not allowed in the current state";
    case ReturnCode::kNotAuthenticated:
      return "not authenticated";
    case ReturnCode::kUnknownOperation:
      return "unknown operation";
    case ReturnCode::kRoomExists:
      return "a room with that name exists";
    case ReturnCode::kRoomNotFound:
      return "room not found";
    case ReturnCode::kRoomFull:
      return "room is full";
    case ReturnCode::kRoomClosed:
      return "room is closed";
    case ReturnCode::kNotMaster:
      return "only the master client may do that";
    case ReturnCode::kNotOwner:
      return "a player may change only its own properties";
    case ReturnCode::kInvalidName:
      return "invalid name";
    case ReturnCode::kLimitExceeded:
      return "limit exceeded";
    case ReturnCode::kRateLimited:
      return "too many operations";
    case ReturnCode::kServerFull:
      return "server is full";
    case ReturnCode::kServerBusy:
      return "server is busy";
    case ReturnCode::kRoomElsewhere:
      return "the room is on another server";
  }
  // Reached by codes without an enumerator, which DecodeHeader lets through.
  return "unknown error";
}

const char* DisconnectReasonName(DisconnectReason reason) {
  switch (reason) {
    case DisconnectReason::kNone:
      return "none";
    case DisconnectReason::kProtocolMismatch:
      return "protocol version mismatch";
    case DisconnectReason::kMalformedMessage:
      return "malformed message";
    case DisconnectReason::kMessageTooLarge:
      return "message too large";
    case DisconnectReason::kIdleTimeout:
      return "idle timeout";
    case DisconnectReason::kServerShutdown:
      return "server shutdown";
    case DisconnectReason::kServerFull:
      return "server full";
    case DisconnectReason::kNotAuthenticated:
      return "not authenticated";
    case DisconnectReason::kClientRequest:
      return "client request";
    case DisconnectReason::kFlooding:
      return "too many operations";
    case DisconnectReason::kServerBusy:
      return "server busy";
  }
  return "unknown";
}

}  // namespace eng::net
