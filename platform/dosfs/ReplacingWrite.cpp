// Writes that replace a file whole: a temporary beside the target, renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/HostSteps.h"

namespace dosfs {
namespace {

constexpr std::size_t kCopyBlock = 16384;
ReplaceStepHook g_replaceStepHook = nullptr;

void ReplaceStep() {
  if (g_replaceStepHook != nullptr) g_replaceStepHook();
}

// The path a write for hostTarget goes to: a link's target (followed to its end, also
// when it dangles), so that the link stays and the write lands where it leads.
std::filesystem::path WrittenPath(const std::string& hostTarget) {
  constexpr int kMostLinks = 40;
  std::filesystem::path path = hostTarget;
  std::error_code error;
  for (int hop = 0; hop < kMostLinks && std::filesystem::is_symlink(path, error); ++hop) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

std::string TemporaryPrefix(const std::filesystem::path& written) {
  return "." + written.filename().string() + ".";
}

// Every byte of the source into the open temporary; the host errno of a failure, or 0.
int CopyBytes(int from, int to) {
  std::vector<char> block(kCopyBlock);
  bool halfWay = false;
  for (;;) {
    const ssize_t got = read(from, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, block.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return errno;
      done += put;
    }
    if (!halfWay) {
      halfWay = true;
      ReplaceStep();
    }
  }
}

}  // namespace

std::string TemporaryBeside(const std::string& hostTarget) {
  const std::filesystem::path written = WrittenPath(hostTarget);
  return (written.parent_path() / (TemporaryPrefix(written) + std::to_string(getpid()) + ".zektmp"))
      .string();
}

void RemoveTemporariesOf(const std::string& hostTarget) {
  const std::filesystem::path written = WrittenPath(hostTarget);
  const std::string prefix = TemporaryPrefix(written);
  std::error_code error;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(written.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !entry.is_directory(error)) left.push_back(entry.path());
  }
  for (const std::string& path : left) RemoveHostFile(path);
}

void ReplaceWithTemporary(const std::string& hostTemporary, const std::string& hostTarget) {
  SyncHostData(hostTemporary);
  ReplaceStep();
  const std::string written = WrittenPath(hostTarget).string();
  RenameHostFile(hostTemporary, written);
  // The rename itself on the disk: what follows (an erase) may rely on the new file.
  SyncHostDir(HostParentDir(written));
}

void CopyHostFileReplacing(const std::string& hostSource, const std::string& hostTarget) {
  const std::string temporary = TemporaryBeside(hostTarget);
  const int from = open(hostSource.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) throw detail::HostFault(errno, hostSource, hostSource);
  struct stat st;
  const int to = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int err = to < 0 ? errno : fstat(from, &st) != 0 ? errno : CopyBytes(from, to);
  close(from);
  if (to >= 0 && close(to) != 0 && err == 0) err = errno;
  try {
    if (err != 0) throw detail::HostFault(err, hostTarget, temporary);
    SetHostTime(temporary, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    ReplaceWithTemporary(temporary, hostTarget);
  } catch (const DosFault&) {
    if (to >= 0) unlink(temporary.c_str());
    throw;
  }
}

void SetReplaceStepHook(ReplaceStepHook hook) {
  g_replaceStepHook = hook;
}

}  // namespace dosfs
