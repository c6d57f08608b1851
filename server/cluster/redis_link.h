#pragma once
// One connection to a Redis server, with time limits on connecting and on every reply, that
// connects again on the next call after a failure. Commands take their arguments as separate
// byte strings, so no room name or record can change what a command does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace roomd {

// A reply, owned; the same types as hiredis'.
struct RedisReply {
  enum class Type { kNone, kString, kArray, kInteger, kNil, kStatus, kError };
  Type type = Type::kNone;
  std::string text;  // string, status and error
  long long integer = 0;
  std::vector<RedisReply> elements;

  bool ok() const { return type != Type::kNone && type != Type::kError; }
};

using RedisArgs = std::vector<std::string>;

class RedisLink {
 public:
  RedisLink(std::string host, uint16_t port, uint32_t timeout_ms);
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Type kNone when the server cannot be reached or did not answer in time.
  RedisReply Command(const RedisArgs& args);
  // Sends every command, then reads every reply; all kNone after a failure.
  std::vector<RedisReply> Pipeline(const std::vector<RedisArgs>& commands);
  bool connected() const { return context_ != nullptr; }

 private:
  bool Connect();
  void Close(const char* why);
  bool Append(const RedisArgs& args);

  std::string host_;
  uint16_t port_;
  uint32_t timeout_ms_;
  redisContext* context_ = nullptr;
  bool failure_logged_ = false;
};

// "redis://HOST:PORT" or "redis://HOST" (port 6379).
bool ParseRedisUrl(const std::string& url, std::string* host, uint16_t* port);

}  // namespace roomd
