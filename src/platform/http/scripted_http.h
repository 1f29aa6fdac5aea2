#pragma once
// Stands in for the network in scenario runs and tests. Answers come from rules matched
// against the end of the address (its query ignored; of several matching rules the one added
// last wins). Time is virtual: a request nobody answers fails with "timed out" once
// setNow() reaches its start plus its time-out. Every answer, like every failure, comes from
// poll(); a rule's answer is given even if that poll comes after the time-out. A stream is a
// body that never ends (a drip, an endless chunked body, a bomb inflating): its pieces come
// as their times pass, until the cap or the time-out stops it with an error.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"
#include "platform/recent_log.h"

namespace velmora::platform {

class ScriptedHttp final : public HttpClient {
 public:
  void addBody(std::string suffix, std::string text);
  void addFailure(std::string suffix, std::string why = "scripted failure");
  void addHang(std::string suffix);  // no answer: the request runs into its time-out
  // (A rule for a suffix replaces the one before it, which it would have hidden anyway.)
  // `piece`, over and over, one more every `everyMs` (at least 1) from the request's start.
  void addStream(std::string suffix, std::string piece, double everyMs);
  void setNow(double nowMs) { nowMs_ = nowMs; }

  // The newest addresses passed to get(), in order, fetchable or not, and how many there were.
  std::vector<std::string> requested() const { return requested_.entries(); }
  std::size_t totalRequested() const { return requested_.total(); }
  void forgetRequested() { requested_.clear(); }
  std::size_t rules() const { return rules_.size(); }

  RequestId get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                HttpCallbacks callbacks) override;
  void cancel(RequestId id) override { waiting_.erase(id); }
  void poll() override;
  std::size_t pending() const override { return waiting_.size(); }

 private:
  enum class Answer { Body, Fail, Hang, Stream };
  struct Rule {
    std::string suffix;
    Answer answer;
    std::string text;  // the body, or why it fails, or a stream's piece
    double everyMs = 0;
  };
  struct Request {
    std::string url;
    double startMs;
    int timeoutMs;
    std::size_t maxBytes;
    HttpCallbacks callbacks;
    std::size_t streamed = 0;  // bytes of a stream handed over so far
  };
  struct Outcome {
    enum { Wait, Done, Error } kind;
    std::string text;  // the body, or why it failed
    std::string more;  // a stream's bytes that arrived since the last poll
  };

  void addRule(Rule rule);
  const Rule* ruleFor(std::string_view url) const;
  Outcome outcomeOf(const Request& request) const;
  Outcome streamOutcome(const Request& request, const Rule& rule) const;

  std::vector<Rule> rules_;
  std::map<RequestId, Request> waiting_;  // ordered by id, so answers come in request order
  RecentLog<std::string> requested_;
  RequestId nextId_ = 1;
  double nowMs_ = 0;
};

}  // namespace velmora::platform
