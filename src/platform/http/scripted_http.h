#pragma once
// Stands in for the network in scenario runs and tests. Answers come from rules matched
// against the end of the address (its query ignored; of several matching rules the one added
// last wins). Time is virtual: a request nobody answers fails with "timed out" once
// setNow() reaches its start plus its time-out. Every answer, like every failure, comes from
// poll(); a rule's answer is given even if that poll comes after the time-out.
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
  enum class Answer { Body, Fail, Hang };
  struct Rule {
    std::string suffix;
    Answer answer;
    std::string text;  // the body, or why it fails
  };
  struct Request {
    std::string url;
    double startMs;
    int timeoutMs;
    std::size_t maxBytes;
    HttpCallbacks callbacks;
  };
  struct Outcome {
    enum { Wait, Done, Error } kind;
    std::string text;  // the body, or why it failed
  };

  void addRule(Rule rule);
  const Rule* ruleFor(std::string_view url) const;
  Outcome outcomeOf(const Request& request) const;

  std::vector<Rule> rules_;
  std::map<RequestId, Request> waiting_;  // ordered by id, so answers come in request order
  RecentLog<std::string> requested_;
  RequestId nextId_ = 1;
  double nowMs_ = 0;
};

}  // namespace velmora::platform
