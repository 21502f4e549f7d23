// Print jobs: a destination file or device opened for appending, or a spooler
// command started without a shell, reading the job from a pipe.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/DosFault.h"
#include "platform/printer/printer.h"
#include "platform/terminal/Cp437.h"
#include "platform/text/Ascii.h"

// Carries one print-out from opening to a reported end. OpenPrinter settles the destination and
// character set, then fills a PrintJob with either an opened path or the write end of a pipe whose
// reader is a spawned process. Write converts the bytes when the job is UTF-8 and pushes them out.
// Close, the destructor, move assignment and a failed Write all end in Finish, which releases the
// descriptors and collects the child. A descriptor of -1 marks a job as closed, so ending it again
// does nothing.
extern char** environ;

namespace printer {
namespace {

constexpr std::size_t kComplaintLimit = 200;

[[noreturn]] void RaiseFault(int code, const std::string& destination, const std::string& why) {
  throw dosfs::DosFault(code, "printer " + destination + ": " + why);
}

// Writes all bytes; false with errno set on failure. A spooler that stopped reading
// must show as EPIPE here rather than kill the program with SIGPIPE.
bool WriteAll(int fd, std::string_view bytes) {
  sigset_t pipeSignal;
  sigset_t previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipeSignal, &previous);
  bool written = true;
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    // An interrupted call is repeated; a short write only drops the part already taken, so the
    // loop goes on with the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Saved because the signal calls below may change errno, which the caller turns into its
  // message.
  int writeError = errno;
  if (!written && writeError == EPIPE) {
    timespec noWait{0, 0};
    // The failed write left a SIGPIPE pending. It is taken here, without waiting, since restoring
    // the old mask would otherwise deliver it.
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = writeError;
  return written;
}

// The first line the spooler wrote to its error output.
std::string SpoolerComplaint(int errorsFd) {
  std::string text(kComplaintLimit, '\0');
  // The child writes through a duplicate of this descriptor and so moves the shared file offset;
  // reading at offset 0 finds the start of the text regardless.
  ssize_t n = pread(errorsFd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text.substr(0, text.find('\n'));
}

// With SIGCHLD ignored, as a caller may leave it for the programs it starts, the
// spooler would be reaped unseen and a failed job would pass for a printed one.
void KeepChildStatuses() {
  struct sigaction current {};
  if (sigaction(SIGCHLD, nullptr, &current) != 0) return;
  if (current.sa_handler != SIG_IGN && (current.sa_flags & SA_NOCLDWAIT) == 0) return;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGCHLD, &standard, nullptr);
}

std::string ExitDescription(int status) {
  if (WIFSIGNALED(status)) return "stopped by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

PrintJob::PrintJob(PrintJob&& other) noexcept {
  *this = std::move(other);
}

PrintJob& PrintJob::operator=(PrintJob&& other) noexcept {
  if (this != &other) {
    // The job held until now is ended before its descriptors are overwritten. It ends without a
    // report, as this operator is noexcept.
    Finish(false);
    // Leaving -1 behind makes the moved-from job closed, so its destructor neither closes these
    // descriptors nor waits for the process.
    fd_ = std::exchange(other.fd_, -1);
    spooler_ = std::exchange(other.spooler_, -1);
    spoolerErrors_ = std::exchange(other.spoolerErrors_, -1);
    destination_ = std::move(other.destination_);
    charset_ = other.charset_;
    converted_ = std::move(other.converted_);
  }
  return *this;
}

PrintJob::~PrintJob() {
  Finish(false);
}

void PrintJob::Write(std::string_view bytes) {
  if (!IsOpen()) RaiseFault(dosfs::kDeviceFault, destination_, "the print job is closed");
  if (charset_ == Charset::Utf8) {
    converted_.clear();
    AppendCp437AsUtf8(converted_, bytes);
    bytes = converted_;
  }
  if (WriteAll(fd_, bytes)) return;
  // The reason and the kind of destination are both taken before Finish, whose calls can change
  // errno and which resets spooler_ to -1.
  std::string why = std::strerror(errno);
  bool toSpooler = spooler_ >= 0;
  Finish(false);
  RaiseFault(toSpooler ? dosfs::kDeviceFault : dosfs::kDeviceIoError, destination_, why);
}

void PrintJob::Close() {
  Finish(true);
}

// Ends the job; with report, a failed close or spooler is raised as a fault.
void PrintJob::Finish(bool report) {
  if (fd_ < 0) return;
  // Closing the write end gives the spooler its end of input. This must come before waitpid, or a
  // spooler reading to the end would never exit and the wait would not return.
  int closed = close(fd_);
  int closeError = errno;
  fd_ = -1;
  bool spooled = spooler_ >= 0;
  int status = 0;
  int waitError = 0;
  if (spooled) {
    while (waitpid(spooler_, &status, 0) < 0) {
      if (errno == EINTR) continue;
      waitError = errno;
      break;
    }
    spooler_ = -1;
  }
  std::string complaint;
  if (spoolerErrors_ >= 0) {
    // Read only after the wait, when the spooler has exited and its message is complete.
    complaint = SpoolerComplaint(spoolerErrors_);
    close(spoolerErrors_);
    spoolerErrors_ = -1;
  }
  // By this point everything is released, so a fault raised below leaves the job closed with
  // nothing still held.
  if (!report) return;
  if (!spooled) {
    if (closed != 0) RaiseFault(dosfs::kDeviceIoError, destination_, std::strerror(closeError));
    return;
  }
  if (waitError != 0) {
    RaiseFault(dosfs::kDeviceFault, destination_,
               std::string("how the spooler ended is unknown: ") + std::strerror(waitError));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::string why = ExitDescription(status);
  // An exit status of 1 with "no such queue" on the error output gives "exit status 1 (no such
  // queue)".
  if (!complaint.empty()) why += " (" + complaint + ")";
  RaiseFault(dosfs::kDeviceFault, destination_, why);
}

std::optional<std::vector<std::string>> SpoolerCommand(std::string_view destination) {
  // "|" alone yields an empty list rather than nullopt, which lets OpenPrinter tell a missing
  // command from a path.
  if (destination.empty() || destination.front() != '|') return std::nullopt;
  return ascii::SplitOnBlanks(destination.substr(1));
}

std::string PrinterDestination() {
  const char* named = std::getenv("ZEK_PRINTER");
  return (named != nullptr && *named != '\0') ? named : std::string(kDefaultDestination);
}

Charset PrinterCharset(std::string_view destination) {
  const char* named = std::getenv("ZEK_PRINTER_CHARSET");
  if (named == nullptr || *named == '\0') {
    return SpoolerCommand(destination) ? Charset::Utf8 : Charset::Cp437;
  }
  const std::string chosen = ascii::UpperCased(named);
  if (chosen == "CP437") return Charset::Cp437;
  if (chosen == "UTF-8" || chosen == "UTF8") return Charset::Utf8;
  RaiseFault(dosfs::kDeviceFault, std::string(destination),
             "ZEK_PRINTER_CHARSET is \"" + std::string(named) + "\", not cp437 or utf-8");
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
  // The reservation is an estimate, 150 bytes for 100; the string still grows if the glyphs need
  // more.
  out.reserve(out.size() + bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32) {
      out += c;
    } else {
      term::AppendUtf8(out, term::Cp437ToUnicode(code));
    }
  }
}

PrintJob OpenPrinter() {
  return OpenPrinter(PrinterDestination());
}

PrintJob OpenPrinter(std::string_view destination) {
  PrintJob job;
  job.destination_ = destination;
  // An unknown character set raises here, before any file is created or process started.
  job.charset_ = PrinterCharset(destination);
  std::optional<std::vector<std::string>> command = SpoolerCommand(destination);
  if (!command) {
    job.fd_ = open(job.destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (job.fd_ < 0) RaiseFault(dosfs::kDeviceFault, job.destination_, std::strerror(errno));
    return job;
  }

  std::vector<std::string>& words = *command;
  if (words.empty()) RaiseFault(dosfs::kDeviceFault, job.destination_, "no command given");
  std::vector<char*> argv;
  // These pointers refer to the buffers of words, which must stay unchanged until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int jobPipe[2];
  // Close-on-exec keeps the child from inheriting the write end; holding it, the child would never
  // see the end of its own input.
  if (pipe2(jobPipe, O_CLOEXEC) != 0) {
    RaiseFault(dosfs::kDeviceFault, job.destination_, std::strerror(errno));
  }
  job.fd_ = jobPipe[1];
  int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);
  job.spoolerErrors_ = memfd_create("zek-spooler-errors", MFD_CLOEXEC);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, jobPipe[0], STDIN_FILENO);
  if (discard >= 0) posix_spawn_file_actions_adddup2(&actions, discard, STDOUT_FILENO);
  if (job.spoolerErrors_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, job.spoolerErrors_, STDERR_FILENO);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  // Ignored signals stay ignored across exec, so these are put back to their defaults for the
  // spooler, and its mask is emptied too.
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // Must precede the spawn, as a spooler may exit at once.
  KeepChildStatuses();
  pid_t pid = -1;
  // The error comes back as the return value, not through errno.
  int spawnError = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // With the parent's read end closed, a spooler that exits makes further writes fail with EPIPE
  // instead of filling a pipe nobody reads.
  close(jobPipe[0]);
  if (discard >= 0) close(discard);
  if (spawnError != 0) {
    // the job's destructor closes the pipe and the error file
    RaiseFault(dosfs::kDeviceFault, job.destination_,
               "cannot run " + words.front() + ": " + std::strerror(spawnError));
  }
  // Set only after a successful spawn; until then Finish has no process to wait for.
  job.spooler_ = pid;
  return job;
}

}  // namespace printer
