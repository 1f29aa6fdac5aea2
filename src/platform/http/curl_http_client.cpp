#include "platform/http/curl_http_client.h"
#include "platform/web_address.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {
namespace {

constexpr long kConnectTimeoutMs = 10'000;
constexpr long kMaxRedirects = 5;

}  // namespace

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;  // null once finished, or when it never started
  std::size_t maxBytes = 0;
  HttpCallbacks callbacks;
  std::string body;
  std::vector<std::size_t> pieceEnds;  // ends (in body) of pieces not yet handed to onChunk
  std::size_t reported = 0;            // bytes already handed to onChunk
  bool overCap = false;
  bool finished = false;
  bool cancelled = false;
  std::string error;  // why it failed; empty when it succeeded
  char curlError[CURL_ERROR_SIZE] = {};
};

CurlHttpClient::CurlHttpClient() : multi_(curl_multi_init()) {}

CurlHttpClient::~CurlHttpClient() {
  for (auto& entry : transfers_) detach(*entry.second);
  curl_multi_cleanup(multi_);
}

HttpClient::RequestId CurlHttpClient::get(const std::string& url, int timeoutMs,
                                          std::size_t maxBytes, HttpCallbacks callbacks) {
  auto transfer = std::make_shared<Transfer>();
  transfer->id = nextId_++;
  transfer->maxBytes = maxBytes;
  transfer->callbacks = std::move(callbacks);
  // Failures here are only recorded: the caller hears of them from the next poll().
  if (!isWebAddress(url)) {
    transfer->finished = true;
    transfer->error = "not an http address";
  } else if ((transfer->easy = start(url, timeoutMs, *transfer)) == nullptr) {
    transfer->finished = true;
    transfer->error = "could not start the request";
  }
  transfers_.emplace(transfer->id, transfer);
  return transfer->id;
}

CURL* CurlHttpClient::start(const std::string& url, int timeoutMs, Transfer& transfer) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return nullptr;
  const long timeout = std::max(1, timeoutMs);
  const auto cap = static_cast<curl_off_t>(
      std::min<std::size_t>(transfer.maxBytes, std::numeric_limits<curl_off_t>::max()));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout, kConnectTimeoutMs));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // Refuses early when the server announces a length over the cap; chunked bodies are
  // caught in onBytes.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::onBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.curlError);
  // Neither the address nor a redirect may lead anywhere but http or https.
#if LIBCURL_VERSION_NUM >= 0x075500
  const bool limited = curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                       curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
  const long web = CURLPROTO_HTTP | CURLPROTO_HTTPS;
  const bool limited = curl_easy_setopt(easy, CURLOPT_PROTOCOLS, web) == CURLE_OK &&
                       curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, web) == CURLE_OK;
#endif
  if (!limited || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    return nullptr;
  }
  return easy;
}

std::size_t CurlHttpClient::onBytes(char* data, std::size_t size, std::size_t count,
                                    void* transferPtr) {
  auto& transfer = *static_cast<Transfer*>(transferPtr);
  const std::size_t bytes = size * count;
  if (bytes == 0) return 0;
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.overCap = true;
    return 0;  // any count but `bytes` makes libcurl abort the transfer
  }
  transfer.body.append(data, bytes);
  transfer.pieceEnds.push_back(transfer.body.size());
  return bytes;
}

void CurlHttpClient::cancel(RequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  it->second->cancelled = true;
  detach(*it->second);
  transfers_.erase(it);
}

void CurlHttpClient::poll() {
  int running = 0;
  curl_multi_perform(multi_, &running);  // never curl_multi_poll/wait: the frame must go on
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message belongs to the handle: take what is needed before finish() frees it.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    finish(easy, result);
  }
  // Bookkeeping is done; now the callbacks, which may start or cancel requests.
  std::vector<std::shared_ptr<Transfer>> news;
  for (const auto& entry : transfers_) {
    if (entry.second->finished || !entry.second->pieceEnds.empty()) news.push_back(entry.second);
  }
  for (const auto& transfer : news) report(*transfer);
}

void CurlHttpClient::finish(CURL* easy, CURLcode result) {
  const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [easy](const auto& entry) { return entry.second->easy == easy; });
  if (it == transfers_.end()) return;
  Transfer& transfer = *it->second;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const bool statusOk = status >= 200 && status <= 299;
  if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
    transfer.error = "body over cap";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    transfer.error = "timed out";
  } else if (result == CURLE_HTTP_RETURNED_ERROR || (result == CURLE_OK && !statusOk)) {
    transfer.error = "status " + std::to_string(status);
  } else if (result != CURLE_OK) {
    transfer.error = transfer.curlError[0] != '\0' ? transfer.curlError : curl_easy_strerror(result);
  }
  detach(transfer);
  transfer.finished = true;
}

void CurlHttpClient::report(Transfer& transfer) {
  const std::string_view body = transfer.body;
  for (const std::size_t end : std::exchange(transfer.pieceEnds, {})) {
    if (transfer.cancelled) return;
    if (transfer.callbacks.onChunk) {
      transfer.callbacks.onChunk(body.substr(transfer.reported, end - transfer.reported));
    }
    transfer.reported = end;
  }
  if (!transfer.finished || transfer.cancelled) return;
  transfers_.erase(transfer.id);  // `news` in poll() keeps it alive through the callback
  if (transfer.error.empty()) {
    if (transfer.callbacks.onDone) transfer.callbacks.onDone(std::move(transfer.body));
  } else if (transfer.callbacks.onError) {
    transfer.callbacks.onError(transfer.error);
  }
}

void CurlHttpClient::detach(Transfer& transfer) {
  if (transfer.easy == nullptr) return;
  curl_multi_remove_handle(multi_, transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
}

std::size_t CurlHttpClient::pending() const { return transfers_.size(); }

}  // namespace velmora::platform
