// Snapshots of the capture run's files and their restoration after a failure.
#include "capture/FileSnapshot.h"

#include <filesystem>
#include <system_error>

#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

FileSnapshot Snapshot(std::string_view dosPath, bool keepBytes) {
  FileSnapshot snapshot;
  snapshot.path = std::string(dosPath);
  snapshot.keepsBytes = keepBytes;
  dosfs::File file;
  try {
    file = dosfs::File(dosPath, dosfs::OpenMode::Read);
  } catch (const dosfs::DosFault& fault) {
    if (fault.code() == dosfs::kFileNotFound) return snapshot;
    throw;
  }
  snapshot.existed = true;
  snapshot.length = file.Size();
  std::error_code error;
  snapshot.time = std::filesystem::last_write_time(file.HostPath(), error);
  if (error) {
    throw dosfs::DosFault(dosfs::FaultCodeForErrno(error.value()), std::string(dosPath));
  }
  if (keepBytes) {
    snapshot.bytes.resize(snapshot.length);
    snapshot.bytes.resize(file.Read(snapshot.bytes.data(), snapshot.bytes.size()));
  }
  file.Close();
  return snapshot;
}

}  // namespace

FileSnapshot SnapshotForAppend(std::string_view dosPath) {
  return Snapshot(dosPath, false);
}

FileSnapshot SnapshotForRewrite(std::string_view dosPath) {
  return Snapshot(dosPath, true);
}

bool RestoreSnapshot(const FileSnapshot& snapshot) noexcept {
  try {
    if (!snapshot.existed) {
      if (dosfs::Exists(snapshot.path)) dosfs::Delete(snapshot.path);
      return true;
    }
    // Only what changed is put back: a file the failed write never reached may be
    // read-only, and rewriting it would fail for nothing.
    if (snapshot.keepsBytes && dosfs::ReadWholeFile(snapshot.path) != snapshot.bytes)
      dosfs::WriteWholeFile(snapshot.path, snapshot.bytes);
    // The file services can neither shorten a file nor keep its time to the
    // nanosecond; the host file is cut and re-dated itself. The capture file's date
    // is its CaptureStamp, by which the viewer trusts its index.
    const std::string host = dosfs::ResolveExisting(snapshot.path);
    std::error_code error;
    if (!snapshot.keepsBytes) {
      const std::uintmax_t length = std::filesystem::file_size(host, error);
      if (!error && length != snapshot.length)
        std::filesystem::resize_file(host, snapshot.length, error);
    }
    if (error) return false;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(host, error);
    if (!error && time != snapshot.time)
      std::filesystem::last_write_time(host, snapshot.time, error);
    return !error;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace capture
