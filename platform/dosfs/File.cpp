// Open files over POSIX descriptors: reads that come short only at the end of the
// file, writes that store every byte or raise a fault.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dosfs/FolderListing.h"
#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs {
namespace {

// Read and Update leave out O_CREAT, so a missing file is an error for them. Write empties an
// existing file as it opens; Append keeps it and has the kernel put each write at the end.
int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return O_RDONLY;
    case OpenMode::Write:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::Append:
      return O_WRONLY | O_CREAT | O_APPEND;
    case OpenMode::Update:
      return O_RDWR;
  }
  return O_RDONLY;
}

// Has to name the same modes that OpenFlags gives O_CREAT, since the constructor picks its path
// resolver by it.
bool CreatesFile(OpenMode mode) {
  return mode == OpenMode::Write || mode == OpenMode::Append;
}

// The descriptor is -1 after Close() and in a File that was moved from.
void RequireOpen(int fd, const std::string& dosPath) {
  if (fd < 0) throw DosFault(kPathFileAccess, dosPath + ": the file is not open");
}

}  // namespace

// Opened without blocking, so that a fifo without a writer cannot hang the program,
// then switched back to blocking reads and writes. A file it creates changes its
// folder's listing.
File::File(std::string_view dosPath, OpenMode mode)
    : hostPath_(CreatesFile(mode) ? ResolveForCreate(dosPath) : ResolveExisting(dosPath)),
      dosPath_(dosPath) {
  struct stat st;
  // Asked before open, because O_CREAT would make the entry and hide that it was new. lstat counts
  // a link as an entry even when it leads nowhere.
  const bool creates = CreatesFile(mode) && lstat(hostPath_.c_str(), &st) != 0;
  int fd;
  do {
    fd = open(hostPath_.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw detail::HostFault(errno, dosPath_, hostPath_);
  if (creates) detail::ForgetListingOfParent(hostPath_);
  // Failures from here on are gathered in err: the destructor does not run for a constructor that
  // throws, so the descriptor must be closed by hand, and errno is copied before close can change
  // it.
  int err = 0;
  if (fstat(fd, &st) != 0) {
    err = errno;
  } else if (S_ISDIR(st.st_mode)) {
    // The host lets a folder be opened read-only, so it is refused here.
    err = EISDIR;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    err = errno;
  }
  if (err != 0) {
    close(fd);
    throw detail::HostFault(err, dosPath_, hostPath_);
  }
  fd_ = fd;
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      hostPath_(std::move(other.hostPath_)),
      dosPath_(std::move(other.dosPath_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    hostPath_ = std::move(other.hostPath_);
    dosPath_ = std::move(other.dosPath_);
  }
  return *this;
}

// A failure here has nobody to go to: Close() is the call that reports one.
File::~File() {
  if (fd_ >= 0) close(fd_);
}

// One read may return less than asked, as a pipe does, so the loop goes on until size bytes are in
// or read returns 0. With 10 bytes left and size 16 it returns 10.
std::size_t File::Read(void* buffer, std::size_t size) {
  RequireOpen(fd_, dosPath_);
  char* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd_, bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw detail::HostFault(errno, dosPath_, hostPath_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void File::Write(std::string_view bytes) {
  RequireOpen(fd_, dosPath_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw detail::HostFault(errno, dosPath_, hostPath_);
    if (put == 0) throw DosFault(kDiskFull, dosPath_ + ": the disk took no more bytes");
    done += static_cast<std::size_t>(put);
  }
}

void File::Seek(std::uint64_t offset) {
  RequireOpen(fd_, dosPath_);
  if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    throw detail::HostFault(errno, dosPath_, hostPath_);
  }
}

std::uint64_t File::Tell() const {
  RequireOpen(fd_, dosPath_);
  const off_t at = lseek(fd_, 0, SEEK_CUR);
  if (at < 0) throw detail::HostFault(errno, dosPath_, hostPath_);
  return static_cast<std::uint64_t>(at);
}

std::uint64_t File::Size() const {
  RequireOpen(fd_, dosPath_);
  struct stat st;
  if (fstat(fd_, &st) != 0) throw detail::HostFault(errno, dosPath_, hostPath_);
  return static_cast<std::uint64_t>(st.st_size);
}

// Checks the opened descriptor, not the path, so the file measured is the one returned. The size
// of a device or pipe does not tell how much it yields, hence the regular-file test first. With
// maxBytes 100, a file of 100 bytes passes and one of 101 is refused.
File OpenForBoundedRead(std::string_view dosPath, std::uint64_t maxBytes) {
  File file(dosPath, OpenMode::Read);
  struct stat st;
  if (fstat(file.fd_, &st) != 0) throw detail::HostFault(errno, dosPath, file.hostPath_);
  if (!S_ISREG(st.st_mode))
    throw DosFault(kBadFileMode, std::string(dosPath) + ": a device or a pipe, not a file");
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
    throw DosFault(kBadFileMode, std::string(dosPath) + ": larger than the " +
                                     std::to_string(maxBytes) + " bytes it can hold");
  return file;
}

void File::Close() {
  if (fd_ < 0) return;
  // Given up before close, so that when close fails and this throws, the destructor does not close
  // the same number again, which another open may have taken.
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) throw detail::HostFault(errno, dosPath_, hostPath_);
}

}  // namespace dosfs
