#include "platform/http/scripted_http.h"
#include "platform/web_address.h"

#include <utility>

namespace velmora::platform {

void ScriptedHttp::addRule(Rule rule) {
  // The newest rule wins, so an older one for the same suffix can never answer again.
  std::erase_if(rules_, [&](const Rule& r) { return r.suffix == rule.suffix; });
  rules_.push_back(std::move(rule));
}

void ScriptedHttp::addBody(std::string suffix, std::string text) {
  addRule({std::move(suffix), Answer::Body, std::move(text)});
}

void ScriptedHttp::addFailure(std::string suffix, std::string why) {
  addRule({std::move(suffix), Answer::Fail, std::move(why)});
}

void ScriptedHttp::addHang(std::string suffix) { addRule({std::move(suffix), Answer::Hang, {}}); }

HttpClient::RequestId ScriptedHttp::get(const std::string& url, int timeoutMs,
                                        std::size_t maxBytes, HttpCallbacks callbacks) {
  requested_.push(url);
  const RequestId id = nextId_++;
  waiting_.emplace(id, Request{url, nowMs_, timeoutMs, maxBytes, std::move(callbacks)});
  return id;
}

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
      if (rule->text.size() > request.maxBytes) return {Outcome::Error, "body over cap"};
      return {Outcome::Done, rule->text};
    }
    if (rule->answer == Answer::Fail) return {Outcome::Error, rule->text};
  }
  if (nowMs_ >= request.startMs + request.timeoutMs) return {Outcome::Error, "timed out"};
  return {Outcome::Wait, {}};
}

void ScriptedHttp::poll() {
  // Callbacks may get() or cancel(), so walk a snapshot of ids and look each one up again.
  std::vector<RequestId> ids;
  for (const auto& entry : waiting_) ids.push_back(entry.first);
  for (const RequestId id : ids) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) continue;
    Outcome outcome = outcomeOf(it->second);
    if (outcome.kind == Outcome::Wait) continue;
    if (outcome.kind == Outcome::Done && it->second.callbacks.onChunk) {
      const auto onChunk = it->second.callbacks.onChunk;
      onChunk(outcome.text);
      it = waiting_.find(id);
      if (it == waiting_.end()) continue;  // cancelled from inside onChunk
    }
    const HttpCallbacks callbacks = std::move(it->second.callbacks);
    waiting_.erase(it);
    if (outcome.kind == Outcome::Done) {
      if (callbacks.onDone) callbacks.onDone(std::move(outcome.text));
    } else if (callbacks.onError) {
      callbacks.onError(outcome.text);
    }
  }
}

}  // namespace velmora::platform
