// The host steps of a crash-safe change, straight over POSIX calls.
#include "platform/dosfs/HostSteps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <utility>

#include "platform/dosfs/HostFault.h"

namespace dosfs {
namespace {

constexpr std::chrono::milliseconds kLockRetry{20};

// Opened without waiting, as a file is: a FIFO put in a file's place would otherwise
// hold the open, and with it the install's lock and the held signals, for good.
int OpenHost(const std::string& hostPath, int flags) {
  int fd;
  do {
    fd = open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw detail::HostFault(errno, hostPath, hostPath);
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int err = errno;
    close(fd);
    throw detail::HostFault(err, hostPath, hostPath);
  }
  return fd;
}

// Closes fd, raising the first failure of the step or of the close.
void CloseHost(int fd, int err, const std::string& hostPath) {
  // The descriptor is closed whether or not the step failed, and a close failure counts only when
  // err is still 0, so the first cause is the one reported.
  if (close(fd) != 0 && err == 0) err = errno;
  if (err != 0) throw detail::HostFault(err, hostPath, hostPath);
}

// Returns an errno value instead of throwing, so that the caller can hand it to CloseHost, which
// closes fd before it throws. A write that stores nothing is reported as ENOSPC; retrying it could
// loop for good.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return ENOSPC;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// A device that keeps nothing (EINVAL) has nothing to flush.
void Sync(const std::string& hostPath, int flags, int (*flush)(int)) {
  const int fd = OpenHost(hostPath, flags);
  // The flush result is worked out as an argument, so errno is read before CloseHost closes the
  // file.
  CloseHost(fd, flush(fd) == 0 || errno == EINVAL ? 0 : errno, hostPath);
}

}  // namespace

HostFileState HostState(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) {
    // Only a missing entry gives the empty state with exists false; other failures throw.
    if (errno == ENOENT) return {};
    throw detail::HostFault(errno, hostPath, hostPath);
  }
  return {true, static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Cuts the path as text, without asking the host: /a/b gives /a, /a gives / and a bare name gives
// the working folder.
std::string HostParentDir(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

void SyncHostFile(const std::string& hostPath) {
  Sync(hostPath, O_RDONLY, fsync);
}

void SyncHostData(const std::string& hostPath) {
  Sync(hostPath, O_RDONLY, fdatasync);
}

void SyncHostDir(const std::string& hostDir) {
  Sync(hostDir, O_RDONLY | O_DIRECTORY, fsync);
}

void StartHostWriteback(const std::string& hostPath) noexcept {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  // Offset 0 with length 0 means from the start to the end of the file.
  sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  close(fd);
}

std::string ReadHostBytes(const std::string& hostPath, std::uint64_t from, std::uint64_t most) {
  const int fd = OpenHost(hostPath, O_RDONLY);
  std::string bytes;
  char block[16384];
  int err = 0;
  while (bytes.size() < most) {
    // Keeps the total within most: with most 20000 the requests are 16384 and then 3616 bytes.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block, most - bytes.size()));
    // The offset counts the bytes gathered so far, so a short read is carried on from where it
    // stopped.
    const ssize_t got = pread(fd, block, want, static_cast<off_t>(from + bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) err = errno;
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  CloseHost(fd, err, hostPath);
  return bytes;
}

void AppendHostFile(const std::string& hostPath, std::string_view bytes) {
  const int fd = OpenHost(hostPath, O_WRONLY | O_CREAT | O_APPEND);
  CloseHost(fd, WriteAll(fd, bytes), hostPath);
}

// Written over in place, then cut to length: truncating first would free the blocks
// and take them again, which costs a small file more than its write.
void ReplaceHostFileContent(const std::string& hostPath, std::string_view bytes) {
  const int fd = OpenHost(hostPath, O_WRONLY | O_CREAT);
  int err = WriteAll(fd, bytes);
  struct stat st;
  if (err == 0 && fstat(fd, &st) != 0) err = errno;
  // Only a regular file that is longer than the new content is cut: 4 bytes written over an old 10
  // leave a size of 10, which is then cut to 4. After a failed write nothing is cut.
  if (err == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > bytes.size() &&
      ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
    err = errno;
  CloseHost(fd, err, hostPath);
}

void OverwriteHostFileStart(const std::string& hostPath, std::string_view bytes) {
  // Without O_CREAT a missing file is a fault, and without O_TRUNC the bytes past the new ones
  // stay.
  const int fd = OpenHost(hostPath, O_WRONLY);
  const ssize_t put = pwrite(fd, bytes.data(), bytes.size(), 0);
  int err = put < 0 ? errno : 0;
  if (put >= 0 && static_cast<std::size_t>(put) != bytes.size()) err = ENOSPC;
  CloseHost(fd, err, hostPath);
}

void CutHostFile(const std::string& hostPath, std::uint64_t length) {
  if (truncate(hostPath.c_str(), static_cast<off_t>(length)) != 0)
    throw detail::HostFault(errno, hostPath, hostPath);
}

void SetHostTime(const std::string& hostPath, std::int64_t seconds, std::int64_t nanoseconds) {
  // UTIME_OMIT leaves the access time alone; only the modification time is set.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
  if (utimensat(AT_FDCWD, hostPath.c_str(), times, 0) != 0)
    throw detail::HostFault(errno, hostPath, hostPath);
}

void RenameHostFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) throw detail::HostFault(errno, from, from);
}

void RemoveHostFile(const std::string& hostPath) {
  if (unlink(hostPath.c_str()) != 0 && errno != ENOENT)
    throw detail::HostFault(errno, hostPath, hostPath);
}

HostDirLock::HostDirLock(HostDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HostDirLock& HostDirLock::operator=(HostDirLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the folder gives the lock back.
HostDirLock::~HostDirLock() {
  if (fd_ >= 0) close(fd_);
}

// The lock lasts while the folder stays open, so fd moves into the returned object. The deadline
// is checked after a failed try: a wait of 0 still tries once, and a wait of 50 ms tries at about
// 0, 20, 40 and 60 ms.
HostDirLock HostDirLock::Take(const std::string& hostDir, std::chrono::milliseconds wait) {
  const int fd = OpenHost(hostDir, O_RDONLY | O_DIRECTORY);
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      HostDirLock lock;
      lock.fd_ = fd;
      return lock;
    }
    const int err = errno;
    // err is not 0 here, so CloseHost throws and the loop does not go on with a closed descriptor.
    if (err != EWOULDBLOCK && err != EINTR) CloseHost(fd, err, hostDir);
    if (std::chrono::steady_clock::now() >= giveUp) {
      close(fd);
      return {};
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

namespace {

sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) sigaddset(&set, signal);
  return set;
}

}  // namespace

HeldTerminationSignals::HeldTerminationSignals() {
  const sigset_t held = TerminationSignals();
  // The mask in force before is kept and later put back whole, so a signal that was already
  // blocked stays blocked, and nested objects work as long as they go in reverse order.
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

HeldTerminationSignals::~HeldTerminationSignals() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace dosfs
