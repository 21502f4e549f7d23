// Host file steps below the DOS services that a change surviving a crash needs: a
// file's exact state, flushes to the disk, cutting a file short, exact re-dating,
// renames that replace, the install's advisory lock, and termination signals held
// while the files are changed. Paths are host paths; failures raise DosFault.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace dosfs {

struct HostFileState {
  bool exists = false;
  std::uint64_t length = 0;
  std::int64_t seconds = 0;  // modification time, exactly as the host keeps it
  std::int64_t nanoseconds = 0;
  bool operator==(const HostFileState&) const = default;
};

HostFileState HostState(const std::string& hostPath);
std::string HostParentDir(const std::string& hostPath);

// Every byte of the file (or the entries of the folder) on the disk before returning.
void SyncHostFile(const std::string& hostPath);
// The file's bytes and length on the disk, not its times (fdatasync): enough for a
// file whose modification time nothing relies on.
void SyncHostData(const std::string& hostPath);
void SyncHostDir(const std::string& hostDir);
// Starts writing the file's dirty pages to the disk without waiting, so that the flushes
// of many files that follow wait for writes already under way together. Only a head
// start: the flush that follows reports what fails, so nothing is raised here.
void StartHostWriteback(const std::string& hostPath) noexcept;

// At most `most` bytes of the file from offset `from` (fewer at its end), so that a
// device that never ends is read no further; throws kFileNotFound when it is missing.
std::string ReadHostBytes(const std::string& hostPath, std::uint64_t from, std::uint64_t most);
// Writes bytes at the end of the file (created when missing) or as its whole content.
void AppendHostFile(const std::string& hostPath, std::string_view bytes);
void ReplaceHostFileContent(const std::string& hostPath, std::string_view bytes);
// Writes bytes over the first bytes of the file, keeping the rest.
void OverwriteHostFileStart(const std::string& hostPath, std::string_view bytes);
void CutHostFile(const std::string& hostPath, std::uint64_t length);
void SetHostTime(const std::string& hostPath, std::int64_t seconds, std::int64_t nanoseconds);
// rename(2): replaces an existing target.
void RenameHostFile(const std::string& from, const std::string& to);
// A missing file is no failure.
void RemoveHostFile(const std::string& hostPath);

// A file written whole beside its target and renamed over it, so that a kill or a full
// disk leaves the target as it was or as it became, never cut. The temporary is the
// hidden ".<name>.<pid>.zektmp" beside the target (a link's target, when it is one),
// which listings and searches skip.
std::string TemporaryBeside(const std::string& hostTarget);
// Removes what writers killed before their rename left beside hostTarget: every hidden
// name that begins ".<name>." (a temporary, or what a writer made from one). One of a
// writer still at work then fails its rename; nothing is lost.
void RemoveTemporariesOf(const std::string& hostTarget);
// Flushes a finished temporary and renames it over its target.
void ReplaceWithTemporary(const std::string& hostTemporary, const std::string& hostTarget);
// Copies hostSource over hostTarget through its temporary, with the source's
// modification time; a failure removes the temporary and leaves the target as it was.
void CopyHostFileReplacing(const std::string& hostSource, const std::string& hostTarget);

// A test's stand-in for a kill: called at each step of a replacing write (a copy half
// written, a temporary about to be renamed); it may end the process there.
using ReplaceStepHook = void (*)();
void SetReplaceStepHook(ReplaceStepHook hook);

// An exclusive flock on a folder, held until the object goes. Taken by every program
// that changes the install's files, for the length of its change.
class HostDirLock {
 public:
  HostDirLock() = default;
  HostDirLock(HostDirLock&& other) noexcept;
  HostDirLock& operator=(HostDirLock&& other) noexcept;
  HostDirLock(const HostDirLock&) = delete;
  HostDirLock& operator=(const HostDirLock&) = delete;
  ~HostDirLock();

  // Tries until the lock is free or wait has passed; an unheld lock when it stayed
  // taken. Throws DosFault when the folder cannot be opened.
  static HostDirLock Take(const std::string& hostDir, std::chrono::milliseconds wait);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// SIGHUP, SIGINT, SIGTERM and SIGQUIT blocked while the object lives; one that came
// meanwhile is delivered when it goes, so the program then ends as it would have.
class HeldTerminationSignals {
 public:
  HeldTerminationSignals();
  HeldTerminationSignals(const HeldTerminationSignals&) = delete;
  HeldTerminationSignals& operator=(const HeldTerminationSignals&) = delete;
  ~HeldTerminationSignals();

 private:
  sigset_t previous_{};
};

}  // namespace dosfs
