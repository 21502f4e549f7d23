// zekview of an install started on a real terminal through the tmux harness, and its
// first run as far as the file picker, for the end-to-end tests of the viewer's keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/Install.h"
#include "tests/support/Tmux.h"

namespace zek_test {

// Runs the install's zekview in the install's folder, drive C: the host's root, the
// clock at 400 ticks a second. A command given instead (a shell line around the
// program) finds the program in $ZEKVIEW.
inline e2e::TmuxOptions ZekviewOptions(const InstallDir& install,
                                       std::vector<std::string> command = {}) {
  const std::string program = (install.Host() / "zekview").string();
  e2e::TmuxOptions options;
  if (command.empty()) {
    options.command = {program};
  } else {
    options.command = std::move(command);
    options.environment.emplace_back("ZEKVIEW", program);
  }
  options.environment.emplace_back("ZEK_DRIVES", "C=/");
  options.environment.emplace_back("ZEK_TICK_RATE", "400");
  options.workingDirectory = install.Host().string();
  return options;
}

// The first run's name question answered with "ann", up to the file picker; call it
// under ASSERT_NO_FATAL_FAILURE.
inline void AnswerTheNameUpToThePicker(e2e::TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitForText("What is your first name?")) << tmux.LastCapture();
  tmux.SendText("ann");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Pick a File")) << tmux.LastCapture();
}

}  // namespace zek_test
