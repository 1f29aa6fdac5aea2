#pragma once
// The alert box, used as the plain exit question: yes leaves the app, no (or the back key)
// closes it and brings the banner back.
#include <functional>
#include <string>

#include "shell/shell_context.h"

namespace velmora::monetisation {

class ExitQuestion {
 public:
  // `closed` runs when no closes the question (the exit sheet's xPress).
  ExitQuestion(const shell::ShellContext& ctx, std::function<void()> closed) : ctx_(ctx), closed_(std::move(closed)) {}

  // Each title entry: the buttons are wired.
  void wire();
  void showCustomAlert(const std::string& title, const std::string& message);
  void alertNoClick();
  void alertYesClick();
  bool shown() const;

 private:
  const shell::ShellContext& ctx_;
  std::function<void()> closed_;
  std::string message_;
};

}  // namespace velmora::monetisation
