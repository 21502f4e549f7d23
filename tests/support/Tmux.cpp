// tmux driven through its command line; each session has a server of its own.
#include "tests/support/Tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Programs run in a detached tmux session, where tests can type to them, read their screen and
// wait for text or for their end. Every tmux command goes through Run, which spawns it and gathers
// its output; TmuxSession::Tmux adds the session's socket and turns a failing status into an
// exception, and the session's other commands build on that, except the constructor and
// destructor, which call Run themselves. The waits and ExitStatus rely on remain-on-exit from the
// constructor's configuration, which keeps the pane there to be asked after its program has ended.
extern char** environ;

namespace e2e {
namespace {

struct CommandResult {
  int status = -1;  // exit status, -1 when it could not run
  std::string output;
};

// tmux's own environment: a UTF-8 locale, and no trace of a tmux we may run in.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // The inherited LC_ALL is dropped too, so that the one added below is the only entry of that
    // name.
    if (entry.rfind("TMUX=", 0) == 0 || entry.rfind("TMUX_PANE=", 0) == 0 ||
        entry.rfind("LC_ALL=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn is
// done. The closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs a program with its standard output and error captured; no shell involved.
CommandResult Run(std::vector<std::string> arguments) {
  CommandResult result;
  int pipeFds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; the copies made by dup2 as
  // its output and error stay open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  std::vector<std::string> env = TmuxEnvironment();
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end has to go before reading, or the read would never come to the end of
  // the pipe.
  close(pipeFds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    // Waited for only after the pipe is drained: a program blocked on a full pipe would not exit.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal is reported the way shells do it: signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(pipeFds[0]);
  return result;
}

// The process id separates test processes running side by side, the counter separates sessions
// within one, and the clock covers a process id used again.
std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  return "zek-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string TrimLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// First window and first pane of the session that the constructor names zek.
const std::string kTarget = "zek:0.0";

}  // namespace

// Builds a shell script that compares the terminal settings before and after the commands. The
// status is saved at once, because the test that follows would overwrite it. With the label run
// and an exit status of 3, the last line reads run-status-3. The closing sleep keeps the pane
// alive for a minute, so the result can be captured.
std::string ReportTtyAndStatus(std::string_view commands, std::string_view label) {
  return "before=$(stty -g); " + std::string(commands) +
         "; status=$?; "
         "if [ \"$(stty -g)\" = \"$before\" ]; then echo tty-same; else echo tty-changed; fi; "
         "echo \"" +
         std::string(label) + "-status-$status\"; exec sleep 60";
}

// Walks the escape sequences that stand before the first occurrence of text; later colours replace
// earlier ones, and a code of 0 or an empty one resets both. After ESC[37;44m the result is fg 37
// and bg 44.
Sgr ColoursAt(const std::string& capture, std::string_view text) {
  Sgr sgr;
  const std::size_t end = capture.find(text);
  for (std::size_t at = capture.find("\x1b["); at < end; at = capture.find("\x1b[", at + 1)) {
    const std::size_t m = capture.find('m', at);
    std::istringstream params(capture.substr(at + 2, m - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int code = p.empty() ? 0 : std::stoi(p);
      if (code == 0) sgr = {};
      if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) sgr.fg = code;
      if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) sgr.bg = code;
    }
  }
  return sgr;
}

// Asking for the version needs no server; when tmux cannot be started the status is not 0.
bool TmuxAvailable() {
  return Run({"tmux", "-V"}).status == 0;
}

std::string BinaryPath(const std::string& name) {
  const char* bin = std::getenv("ZEK_BIN");
  return std::string(bin != nullptr ? bin : ".") + "/" + name;
}

TmuxSession::TmuxSession(const TmuxOptions& options) : socket_(UniqueSocketName()) {
  char folder[] = "/tmp/zek-e2e-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("cannot make a folder for tmux");
  folder_ = folder;
  const std::string config = folder_ + "/tmux.conf";
  // A configuration of its own also keeps the user's from being read, whose settings could number
  // windows from 1 and break kTarget. Without the status line the pane has the full height.
  std::ofstream(config) << "set -g status off\n"
                           "set -g remain-on-exit on\n";

  std::vector<std::string> arguments = {"tmux",        "-u",
                                        "-L",          socket_,
                                        "-f",          config,
                                        "new-session", "-d",
                                        "-s",          "zek",
                                        "-x",          std::to_string(options.width),
                                        "-y",          std::to_string(options.height)};
  if (!options.workingDirectory.empty()) {
    arguments.push_back("-c");
    arguments.push_back(options.workingDirectory);
  }
  // The program is started through env, so these settings win over the ones tmux gives its panes.
  // The options' own variables come after them and can replace both.
  arguments.push_back("env");
  arguments.push_back("TERM=xterm-256color");
  arguments.push_back("LC_ALL=C.UTF-8");
  for (const auto& [name, value] : options.environment) arguments.push_back(name + "=" + value);
  arguments.insert(arguments.end(), options.command.begin(), options.command.end());
  const CommandResult started = Run(arguments);
  if (started.status != 0) {
    // The destructor does not run when the constructor throws, so the folder is removed here, the
    // file first since rmdir needs it empty.
    std::remove(config.c_str());
    rmdir(folder_.c_str());
    throw std::runtime_error("tmux did not start the session: " + started.output);
  }
}

TmuxSession::~TmuxSession() {
  // Run and not Tmux, because Tmux throws on failure and a destructor must not; a server already
  // gone does no harm.
  Run({"tmux", "-L", socket_, "kill-server"});
  std::remove((folder_ + "/tmux.conf").c_str());
  rmdir(folder_.c_str());
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socket_});
  const CommandResult result = Run(arguments);
  // Four words were put in front, so index 4 is the tmux command itself.
  if (result.status != 0)
    throw std::runtime_error("tmux " + arguments[4] + " failed: " + result.output);
  return result.output;
}

// Words that name a key, such as Enter, are sent as that key; SendText would type the five
// letters.
void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", kTarget};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", kTarget, "-l", std::string(text)});
}

std::string TmuxSession::Capture() {
  return Tmux({"capture-pane", "-p", "-t", kTarget});
}

std::vector<std::string> TmuxSession::CaptureRows() {
  std::vector<std::string> rows;
  std::istringstream in(Capture());
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  // Pads or cuts to the pane's height, so any row of the pane can be indexed.
  rows.resize(static_cast<std::size_t>(std::stoi(Query("#{pane_height}"))));
  return rows;
}

std::string TmuxSession::CaptureWithColours() {
  // With -e the colour sequences stay in the text, as ColoursAt needs them.
  return Tmux({"capture-pane", "-p", "-e", "-t", kTarget});
}

// Looks at the screen at least once, even with a timeout of zero, and leaves the last capture in
// lastCapture_. Were the end read after the capture, text printed between the two could be missed.
bool TmuxSession::WaitForText(std::string_view text, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const bool ended = Query("#{pane_dead}") == "1";  // read first: no output follows the end
    lastCapture_ = Capture();
    if (lastCapture_.find(text) != std::string::npos) return true;
    if (ended || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(40));
  }
}

bool TmuxSession::WaitForExit(milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (Query("#{pane_dead}") == "1") return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(40));
  }
}

// A signal is looked for first and gives 128 plus its number; -1 means that tmux has no status to
// report, as while the program still runs.
int TmuxSession::ExitStatus() {
  const std::string signal = Query("#{pane_dead_signal}");
  if (!signal.empty() && signal != "0") return 128 + std::stoi(signal);
  const std::string status = Query("#{pane_dead_status}");
  return status.empty() ? -1 : std::stoi(status);
}

std::string TmuxSession::Query(std::string_view format) {
  // The line end is trimmed so that answers can be compared whole, as with 1 for a dead pane.
  return TrimLineEnd(Tmux({"display-message", "-p", "-t", kTarget, std::string(format)}));
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", kTarget, "-x", std::to_string(width), "-y", std::to_string(height)});
}

}  // namespace e2e
