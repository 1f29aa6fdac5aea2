#include "platform/http/curl_http_client.h"
#include "platform/web_address.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {
namespace {

constexpr long kConnectTimeoutMs = 10'000;
constexpr long kMaxRedirects = 5;

constexpr std::size_t kInputPerStep = 128u << 10;

// A compressed body, inflated a slice at a time.
class Inflater {
 public:
  enum class Result { More, End, Bad };
  explicit Inflater(bool gzip) : gzip_(gzip) { ok_ = init(gzip ? 15 + 16 : 15); }
  ~Inflater() {
    if (ok_) inflateEnd(&z_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates from `in` (from `used` on) into `out`, appending at most `most` bytes.
  Result run(const std::string& in, std::size_t& used, std::string& out, std::size_t most) {
    if (!ok_) return Result::Bad;
    const std::size_t start = out.size();
    out.resize(start + most);
    int rc = step(in, used, out, start, most);
    // "deflate" is meant to be zlib-wrapped, but some servers send it bare: read it again
    // from its first byte as bare deflate.
    if (rc == Z_DATA_ERROR && !gzip_ && !triedRaw_ && z_.total_out == 0) {
      triedRaw_ = true;
      inflateEnd(&z_);
      ok_ = init(-15);
      if (!ok_) return Result::Bad;
      used = 0;
      rc = step(in, used, out, start, most);
    }
    out.resize(out.size() - z_.avail_out);
    if (rc == Z_STREAM_END) return Result::End;
    if (rc == Z_OK || rc == Z_BUF_ERROR) return Result::More;  // BUF_ERROR: no input yet
    return Result::Bad;
  }

 private:
  int step(const std::string& in, std::size_t& used, std::string& out, std::size_t start, std::size_t most) {
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + used));
    // Input is sliced too: a stream of empty blocks would make no output out of megabytes.
    z_.avail_in = uInt(std::min<std::size_t>(in.size() - used, kInputPerStep));
    z_.next_out = reinterpret_cast<Bytef*>(out.data() + start);
    z_.avail_out = uInt(most);
    const uInt offered = z_.avail_in;
    const int rc = inflate(&z_, Z_NO_FLUSH);
    used += offered - z_.avail_in;
    return rc;
  }
  bool init(int windowBits) {
    z_ = {};
    return inflateInit2(&z_, windowBits) == Z_OK;
  }
  z_stream z_{};
  bool gzip_;
  bool ok_ = false;
  bool triedRaw_ = false;
};

// The lower-case value of a header line "Name: value" whose name is `name`, or nothing.
std::optional<std::string> headerValue(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
  std::string value;
  for (const char c : line.substr(name.size() + 1))
    if (!std::isspace(static_cast<unsigned char>(c))) value += char(std::tolower(static_cast<unsigned char>(c)));
  return value;
}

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
  // A compressed body: what came over the network, how much of it is inflated, and whether
  // the network's part is over (the body is finished once it is all inflated).
  std::string encoding;  // of the latest response's headers (redirects have their own)
  std::unique_ptr<Inflater> inflater;
  std::string compressed;
  std::size_t inflatedFrom = 0;
  bool received = false;
  bool badEncoding = false;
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
  // Compressed bodies are asked for but inflated here, in slices (see poll), never by
  // libcurl inside one transfer step.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlHttpClient::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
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

std::size_t CurlHttpClient::onHeader(char* data, std::size_t size, std::size_t count, void* transferPtr) {
  auto& transfer = *static_cast<Transfer*>(transferPtr);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) transfer.encoding.clear();  // a new response begins
  else if (auto value = headerValue(line, "content-encoding")) transfer.encoding = *value;
  return size * count;
}

std::size_t CurlHttpClient::onBytes(char* data, std::size_t size, std::size_t count,
                                    void* transferPtr) {
  auto& transfer = *static_cast<Transfer*>(transferPtr);
  const std::size_t bytes = size * count;
  if (bytes == 0) return 0;
  if (!transfer.inflater && transfer.compressed.empty() && !transfer.encoding.empty() &&
      transfer.encoding != "identity") {
    if (transfer.encoding == "gzip" || transfer.encoding == "x-gzip" || transfer.encoding == "deflate") {
      transfer.inflater = std::make_unique<Inflater>(transfer.encoding != "deflate");
    } else {
      transfer.badEncoding = true;
      return 0;  // nothing here reads it
    }
  }
  // A compressed body is held as it came until poll() inflates it; over the cap as it came
  // is over the cap (as a length the server announced would be).
  std::string& into = transfer.inflater ? transfer.compressed : transfer.body;
  if (bytes > transfer.maxBytes - into.size()) {
    transfer.overCap = true;
    return 0;  // any count but `bytes` makes libcurl abort the transfer
  }
  into.append(data, bytes);
  if (!transfer.inflater) transfer.pieceEnds.push_back(transfer.body.size());
  return bytes;
}

std::size_t CurlHttpClient::inflateSome(Transfer& transfer, std::size_t budget) {
  const std::size_t before = transfer.body.size();
  // One byte past the cap is enough to know the body is over it.
  const std::size_t room = transfer.maxBytes - before;
  const std::size_t most = std::min(budget, room + (room < SIZE_MAX ? 1 : 0));
  // A body that inflates past a slice gets room for all it may hold at once: growing it by
  // doubling would copy megabytes inside one poll. The pages are only touched as it fills.
  if (before + most > kInflateBytesPerPoll && transfer.body.capacity() < transfer.maxBytes + 1)
    transfer.body.reserve(transfer.maxBytes + 1);
  const Inflater::Result r = transfer.inflater->run(transfer.compressed, transfer.inflatedFrom, transfer.body, most);
  const std::size_t made = transfer.body.size() - before;
  const bool allIn = transfer.inflatedFrom == transfer.compressed.size();
  if (transfer.body.size() > transfer.maxBytes) {
    transfer.body.resize(before);  // nothing past the cap is handed on
    transfer.overCap = true;
    transfer.error = "body over cap";
  } else {
    if (made > 0) transfer.pieceEnds.push_back(transfer.body.size());
    if (r == Inflater::Result::Bad) {
      transfer.error = curl_easy_strerror(CURLE_BAD_CONTENT_ENCODING);
    } else if (r == Inflater::Result::More && !(allIn && transfer.received && made < most)) {
      return made;  // more to inflate, or to come
    }
  }
  // Inflated to its end (anything after the end is ignored; a body cut short is what it
  // holds, as libcurl's own inflating had it), or failed.
  detach(transfer);
  std::string().swap(transfer.compressed);
  transfer.inflater.reset();
  transfer.finished = true;
  return made;
}

void CurlHttpClient::inflateAll() {
  std::size_t budget = kInflateBytesPerPoll;
  for (auto& entry : transfers_) {
    Transfer& t = *entry.second;
    if (budget == 0) return;
    if (t.finished || !t.inflater) continue;
    if (t.inflatedFrom == t.compressed.size() && !t.received) continue;  // waits for bytes
    budget -= std::min(budget, inflateSome(t, budget));
  }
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
  inflateAll();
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
  } else if (transfer.badEncoding) {
    transfer.error = curl_easy_strerror(CURLE_BAD_CONTENT_ENCODING);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    transfer.error = "timed out";
  } else if (result == CURLE_HTTP_RETURNED_ERROR || (result == CURLE_OK && !statusOk)) {
    transfer.error = "status " + std::to_string(status);
  } else if (result != CURLE_OK) {
    transfer.error = transfer.curlError[0] != '\0' ? transfer.curlError : curl_easy_strerror(result);
  }
  detach(transfer);
  // A compressed body that arrived whole is finished once poll() has inflated all of it.
  if (transfer.inflater && transfer.error.empty()) {
    transfer.received = true;
    return;
  }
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
