/*
 * Answers HTTP requests from a list of suffix rules on a virtual clock. get() only files the
 * request with its start time; poll() asks outcomeOf() what is due, then runs the callbacks.
 * Working out an outcome changes nothing: poll() alone advances a stream's count and removes
 * answered requests.
 */
#include "platform/http/scripted_http.h"
#include "platform/web_address.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora::platform {

void ScriptedHttp::addRule(Rule rule) {
  // The newest rule wins, so an older one for the same suffix can never answer again.
  std::erase_if(rules_, [&](const Rule& r) { return r.suffix == rule.suffix; });
  // Moved only after the erase, whose test still reads rule.suffix.
  rules_.push_back(std::move(rule));
}

void ScriptedHttp::addBody(std::string suffix, std::string text) {
  addRule({std::move(suffix), Answer::Body, std::move(text)});
}

void ScriptedHttp::addFailure(std::string suffix, std::string why) {
  addRule({std::move(suffix), Answer::Fail, std::move(why)});
}

void ScriptedHttp::addHang(std::string suffix) { addRule({std::move(suffix), Answer::Hang, {}}); }

void ScriptedHttp::addStream(std::string suffix, std::string piece, double everyMs) {
  // An empty piece would add no bytes however long the stream ran, so the cap could never stop it.
  if (piece.empty()) piece = " ";
  // everyMs divides the elapsed time in streamOutcome(), so it must not be zero.
  addRule({std::move(suffix), Answer::Stream, std::move(piece), std::max(1.0, everyMs)});
}

HttpClient::RequestId ScriptedHttp::get(const std::string& url, int timeoutMs,
                                        std::size_t maxBytes, HttpCallbacks callbacks) {
  requested_.push(url);
  const RequestId id = nextId_++;
  waiting_.emplace(id, Request{url, nowMs_, timeoutMs, maxBytes, std::move(callbacks)});
  return id;
}

// The pointer leads into rules_, so it holds only until the next addRule().
const ScriptedHttp::Rule* ScriptedHttp::ruleFor(std::string_view url) const {
  const std::string_view path = url.substr(0, url.find_first_of("?#"));
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (path.ends_with(rule->suffix)) return &*rule;
  }
  return nullptr;
}

ScriptedHttp::Outcome ScriptedHttp::outcomeOf(const Request& request) const {
  if (!isWebAddress(request.url)) return {Outcome::Error, "not an http address"};
  if (const Rule* rule = ruleFor(request.url)) {
    if (rule->answer == Answer::Body) {
      // A body of exactly maxBytes still passes.
      if (rule->text.size() > request.maxBytes) return {Outcome::Error, "body over cap"};
      return {Outcome::Done, rule->text};
    }
    if (rule->answer == Answer::Fail) return {Outcome::Error, rule->text};
    if (rule->answer == Answer::Stream) return streamOutcome(request, *rule);
  }
  // Reached by hanging rules and by addresses no rule matches. Started at 100 with a time-out of
  // 500, a request fails from 600 on.
  if (nowMs_ >= request.startMs + request.timeoutMs) return {Outcome::Error, "timed out"};
  return {Outcome::Wait, {}};
}

ScriptedHttp::Outcome ScriptedHttp::streamOutcome(const Request& request, const Rule& rule) const {
  // The pieces whose time has come, counted up to the time-out at most; the bytes past the cap
  // are never handed over, as a real client refuses the write that crosses it.
  const double endMs = std::min(nowMs_, request.startMs + request.timeoutMs);
  // Only whole pieces count: 250 ms into a stream of 4 bytes every 100 ms, 2 pieces or 8 bytes are
  // due. With 4 already streamed, bytes 4 to 7 go out now; with a cap of 6, only 4 and 5 do, along
  // with the error.
  const double pieces = std::floor(std::max(0.0, endMs - request.startMs) / rule.everyMs);
  const double dueBytes = pieces * double(rule.text.size());
  const bool overCap = dueBytes > double(request.maxBytes);
  const std::size_t due = overCap ? request.maxBytes : std::size_t(dueBytes);
  Outcome outcome{Outcome::Wait, {}, {}};
  // If the clock was set back, due can be below streamed; the min keeps the unsigned subtraction
  // from wrapping.
  outcome.more.reserve(due - std::min(due, request.streamed));
  for (std::size_t at = request.streamed; at < due; ++at) outcome.more += rule.text[at % rule.text.size()];
  // When the cap and the time-out are both passed, the cap is the error given.
  if (overCap) outcome.kind = Outcome::Error, outcome.text = "body over cap";
  else if (nowMs_ >= request.startMs + request.timeoutMs) outcome.kind = Outcome::Error, outcome.text = "timed out";
  return outcome;
}

void ScriptedHttp::poll() {
  // Callbacks may get() or cancel(), so walk a snapshot of ids and look each one up again.
  std::vector<RequestId> ids;
  for (const auto& entry : waiting_) ids.push_back(entry.first);
  for (const RequestId id : ids) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) continue;
    Outcome outcome = outcomeOf(it->second);
    if (!outcome.more.empty()) {
      // Counted before the callback, which may erase the request.
      it->second.streamed += outcome.more.size();
      // Called through a copy, since cancel() inside the callback destroys the stored one.
      if (const auto onChunk = it->second.callbacks.onChunk) {
        onChunk(outcome.more);
        it = waiting_.find(id);
        if (it == waiting_.end()) continue;  // cancelled from inside onChunk
      }
    }
    if (outcome.kind == Outcome::Wait) continue;
    // A scripted body arrives as one chunk, then again whole in onDone.
    if (outcome.kind == Outcome::Done && it->second.callbacks.onChunk) {
      const auto onChunk = it->second.callbacks.onChunk;
      onChunk(outcome.text);
      it = waiting_.find(id);
      if (it == waiting_.end()) continue;  // cancelled from inside onChunk
    }
    const HttpCallbacks callbacks = std::move(it->second.callbacks);
    // Erased before the last callback, so pending() no longer counts it there and cancelling its
    // id does nothing.
    waiting_.erase(it);
    if (outcome.kind == Outcome::Done) {
      if (callbacks.onDone) callbacks.onDone(std::move(outcome.text));
    } else if (callbacks.onError) {
      callbacks.onError(outcome.text);
    }
  }
}

}  // namespace velmora::platform
