// Files: open, read, write, seek and close over POSIX descriptors, and the
// whole-file operations built on them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosfs/DosInternal.h"

namespace dosfs {

// A File owns one POSIX descriptor, and fd_ at -1 means it holds none. The constructor resolves
// the DOS path once and opens it; reading, writing and seeking then share that descriptor's
// position, and host errors come out as DosFault. The whole-file functions at the end call Close
// themselves, so that an error on closing is raised instead of being lost in the destructor.
File::File(std::string_view dosPath, OpenMode mode) {
  int flags = O_RDONLY;
  switch (mode) {
    case OpenMode::Read: flags = O_RDONLY; break;
    case OpenMode::Write: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::Append: flags = O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::Update: flags = O_RDWR; break;
  }
  // Write and Append accept a missing name; Read and Update need an existing file.
  const bool creates = mode == OpenMode::Write || mode == OpenMode::Append;
  hostPath_ = creates ? ResolveForCreate(dosPath) : ResolveExisting(dosPath);
  fd_ = ::open(hostPath_.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) detail::ThrowErrno(errno, dosPath, "cannot open");
  struct stat st{};
  // The host lets a directory be opened for reading, so the kind is checked afterwards. The
  // descriptor is closed by hand because the destructor does not run when a constructor throws.
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw DosFault(kPathFileAccess, "a directory, not a file: " + std::string(dosPath));
  }
}

File::File(File&& other) noexcept : fd_(other.fd_), hostPath_(std::move(other.hostPath_)) {
  // The emptied source must not close the descriptor it gave away.
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    hostPath_ = std::move(other.hostPath_);
    other.fd_ = -1;
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

// Keeps reading until the buffer is full or the file ends, so a count below size means the end of
// the file. A call interrupted by a signal is repeated.
std::size_t File::Read(void* buffer, std::size_t size) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd_, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) detail::ThrowErrno(errno, hostPath_, "cannot read");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void File::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // The host may take only part of the bytes; the loop goes on from the first unwritten one.
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) detail::ThrowErrno(errno, hostPath_, "cannot write");
    if (n == 0) throw DosFault(kDiskFull, "disk full writing " + hostPath_);
    done += static_cast<std::size_t>(n);
  }
}

void File::Seek(std::uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) detail::ThrowErrno(errno, hostPath_, "cannot seek in");
}

std::uint64_t File::Tell() const {
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) detail::ThrowErrno(errno, hostPath_, "cannot tell the position in");
  return static_cast<std::uint64_t>(at);
}

std::uint64_t File::Size() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) detail::ThrowErrno(errno, hostPath_, "cannot read the size of");
  return static_cast<std::uint64_t>(st.st_size);
}

void File::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared before closing, so neither a second Close nor the destructor closes the number again
  // after a failure.
  fd_ = -1;
  if (::close(fd) != 0) detail::ThrowErrno(errno, hostPath_, "cannot close");
}

std::string ReadWholeFile(std::string_view dosPath) {
  File file(dosPath, OpenMode::Read);
  std::string bytes(file.Size(), '\0');
  // Cut to what was read, in case the file shrank after Size.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  file.Close();
  return bytes;
}

void WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
  File file(dosPath, OpenMode::Write);
  file.Write(bytes);
  file.Close();
}

void AppendToFile(std::string_view dosPath, std::string_view bytes) {
  File file(dosPath, OpenMode::Append);
  file.Write(bytes);
  file.Close();
}

bool Exists(std::string_view dosPath) noexcept {
  try {
    const std::string host = ResolveExisting(dosPath);
    // Opening also tests access: a file that cannot be read counts as absent, and so does a
    // directory.
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    const bool file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return file;
  } catch (...) {
    return false;  // an existence test never raises: any failure means absent
  }
}

void Delete(std::string_view dosPath) {
  const std::string host = ResolveExisting(dosPath);
  if (::unlink(host.c_str()) != 0) detail::ThrowErrno(errno == EISDIR ? EACCES : errno, dosPath, "cannot delete");
}

void Rename(std::string_view from, std::string_view to) {
  const std::string source = ResolveExisting(from);
  const std::string target = ResolveForCreate(to);
  struct stat st{};
  // The host's rename would silently replace an existing target, so a taken name is refused first.
  if (::lstat(target.c_str(), &st) == 0) throw DosFault(kFileExists, "already exists: " + std::string(to));
  if (::rename(source.c_str(), target.c_str()) != 0) detail::ThrowErrno(errno, from, "cannot rename");
}

}  // namespace dosfs
