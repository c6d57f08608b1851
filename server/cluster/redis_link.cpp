/*
 * Keeps one hiredis connection that opens on demand and is dropped on a failure. Command is a
 * Pipeline of one; Pipeline connects if needed, queues every command, then reads one reply for
 * each and copies it into an owned RedisReply. A null context_ marks the link as down, and the
 * next call tries again. Nothing here locks, so calls on one link must not overlap.
 */
#include "server/cluster/redis_link.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>

#include "engine/core/log.h"
#include "engine/net/protocol.h"

namespace roomd {
namespace {

// Splits milliseconds into seconds and microseconds: 1500 gives 1 s and 500000 us.
timeval TimeOf(uint32_t ms) {
  timeval tv{};
  tv.tv_sec = ms / 1000;
  tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
  return tv;
}

RedisReply::Type TypeOf(int type) {
  switch (type) {
    case REDIS_REPLY_STRING:
      return RedisReply::Type::kString;
    case REDIS_REPLY_ARRAY:
      return RedisReply::Type::kArray;
    case REDIS_REPLY_INTEGER:
      return RedisReply::Type::kInteger;
    case REDIS_REPLY_NIL:
      return RedisReply::Type::kNil;
    case REDIS_REPLY_STATUS:
      return RedisReply::Type::kStatus;
    // Error replies land here, as do types without a case, so ok() is false for them.
    default:
      return RedisReply::Type::kError;
  }
}

RedisReply Convert(const redisReply* reply) {
  RedisReply out;
  out.type = TypeOf(reply->type);
  out.integer = reply->integer;
  // The explicit length keeps zero bytes inside a value, which encoded records may hold.
  if (reply->str) out.text.assign(reply->str, reply->len);
  for (size_t i = 0; i < reply->elements; ++i) out.elements.push_back(Convert(reply->element[i]));
  return out;
}

}  // namespace

RedisLink::RedisLink(std::string host, uint16_t port, uint32_t timeout_ms)
    : host_(std::move(host)), port_(port), timeout_ms_(timeout_ms) {}

RedisLink::~RedisLink() {
  if (context_) redisFree(context_);
}

bool RedisLink::Connect() {
  if (context_) return true;
  context_ = redisConnectWithTimeout(host_.c_str(), port_, TimeOf(timeout_ms_));
  if (!context_ || context_->err) {
    Close(context_ ? context_->errstr : "out of memory");
    return false;
  }
  // The connect limit does not cover later reads and writes, so they get theirs here.
  redisSetTimeout(context_, TimeOf(timeout_ms_));
  if (failure_logged_) eng::Log::Info("cluster: reached redis at ", host_, ":", port_, " again");
  failure_logged_ = false;
  return true;
}

void RedisLink::Close(const char* why) {
  // One line per outage, not one per try.
  if (!failure_logged_) eng::Log::Warn("cluster: redis at ", host_, ":", port_, ": ", why);
  failure_logged_ = true;
  // Freed only after the log line, since why may point into this context's errstr.
  if (context_) redisFree(context_);
  context_ = nullptr;
}

bool RedisLink::Append(const RedisArgs& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const std::string& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  return redisAppendCommandArgv(context_, static_cast<int>(args.size()), argv.data(),
                                lengths.data()) == REDIS_OK;
}

RedisReply RedisLink::Command(const RedisArgs& args) {
  // Pipeline returns one entry per command even on failure, so front() exists.
  std::vector<RedisReply> replies = Pipeline({args});
  return std::move(replies.front());
}

std::vector<RedisReply> RedisLink::Pipeline(const std::vector<RedisArgs>& commands) {
  std::vector<RedisReply> replies(commands.size());
  if (commands.empty() || !Connect()) return replies;
  for (const RedisArgs& args : commands) {
    if (!Append(args)) {
      Close("cannot queue a command");
      return replies;
    }
  }
  for (RedisReply& out : replies) {
    void* reply = nullptr;
    if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
      // After a timeout the missing reply could still arrive and pass for the answer to a later
      // command, so the connection goes. Replies already read are discarded too, though Redis may
      // have run their commands.
      Close(context_->errstr[0] ? context_->errstr : "no reply");
      return std::vector<RedisReply>(commands.size());
    }
    out = Convert(static_cast<redisReply*>(reply));
    freeReplyObject(reply);
  }
  return replies;
}

bool ParseRedisUrl(const std::string& url, std::string* host, uint16_t* port) {
  constexpr std::string_view kScheme = "redis://";
  if (url.rfind(kScheme, 0) != 0) return false;
  std::string rest = url.substr(kScheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find(':') == std::string::npos) rest += ":6379";
  std::string parsed_host;
  uint16_t parsed_port = 0;
  if (!eng::net::ParseHostPort(rest, &parsed_host, &parsed_port) ||
      parsed_host.find_first_of("@/") != std::string::npos) {
    return false;
  }
  *host = parsed_host;
  *port = parsed_port;
  return true;
}

}  // namespace roomd
