/*
 * Runs one GET at a time on a libcurl multi handle. Start sets up an easy handle, Poll moves it on
 * and records the outcome, and Finish releases it on completion or Cancel. The body, error and
 * success flag outlast the handle and are reset by the next Start.
 */
#include "frontend/status_probe.h"

#include <curl/curl.h>

#include <algorithm>

namespace {

// libcurl's global set-up, once for the process.
void InitCurlOnce() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}

bool IsWebUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

StatusProbe::StatusProbe() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

StatusProbe::~StatusProbe() {
  // The easy handle has to leave the multi handle before that is cleaned up.
  Cancel();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t StatusProbe::Write(char* data, size_t size, size_t count, void* self) {
  auto& probe = *static_cast<StatusProbe*>(self);
  const size_t bytes = size * count;
  // With 4000 bytes held, a chunk of 500 adds only 96. The inner min keeps the unsigned
  // subtraction from wrapping.
  const size_t room = kMaxBodyBytes - std::min(kMaxBodyBytes, probe.body_.size());
  probe.body_.append(data, std::min(bytes, room));
  // Reports the whole chunk as taken even when cut; a smaller number would make libcurl abort the
  // transfer with a write error.
  return bytes;
}

bool StatusProbe::Start(const std::string& url) {
  Cancel();
  succeeded_ = false;
  body_.clear();
  error_.clear();
  if (!IsWebUrl(url)) {
    error_ = "not an http or https address";
    return false;
  }
  CURL* easy = curl_easy_init();
  if (!multi_ || !easy) {
    error_ = "the web client did not start";
    if (easy) curl_easy_cleanup(easy);
    return false;
  }
  url_ = url;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  // Keeps libcurl from using signals, which act on the whole process, for its timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // One request per probe: a kept connection would hold the server's worker.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &StatusProbe::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  easy_ = easy;
  running_ = true;
  return true;
}

bool StatusProbe::Poll() {
  // Also true before the first Start and after Cancel, so true alone does not mean success.
  if (!running_) return true;
  int still_running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &still_running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
    // A completed transfer can still carry an error status, so both the curl result and the HTTP
    // code are tested.
    succeeded_ = message->data.result == CURLE_OK && status >= 200 && status < 300;
    if (message->data.result != CURLE_OK) {
      error_ = curl_easy_strerror(message->data.result);
    } else if (!succeeded_) {
      error_ = "HTTP status " + std::to_string(status);
    }
    // Comes last because removing the handle invalidates `message`.
    Finish();
    return true;
  }
  return false;
}

void StatusProbe::Cancel() {
  if (running_) Finish();
}

void StatusProbe::Finish() {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
  curl_easy_cleanup(static_cast<CURL*>(easy_));
  easy_ = nullptr;
  running_ = false;
}
