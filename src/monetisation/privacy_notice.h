#pragma once
// The privacy notice and its button on the title screen, switched by the start text's first
// two fields.
#include <string>

#include "monetisation/config.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class PrivacyNotice {
 public:
  struct State {
    std::string privacyParents = "parents=on", privacyPrivacy = "privacy=off";
  };

  PrivacyNotice(const shell::ShellContext& ctx, const PublisherConfig& config) : ctx_(ctx), config_(config) {}
  void registerNames(stage::Registry& r);

  // Each title entry: both hidden, their handlers wired, the switches at their defaults.
  void resetAndWire();
  void setParents(const std::string& v) { state_.privacyParents = v; }
  void setPrivacy(const std::string& v) { state_.privacyPrivacy = v; }
  // setupPrivacy: the notice and the button as the switches say.
  void apply();
  // The back key closes an open notice first of all.
  bool closeIfOpen();

 private:
  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  State state_;
};

}  // namespace velmora::monetisation
