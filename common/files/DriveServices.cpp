// The current drive and directory, and the existence and directory tests.
#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"

namespace files {
namespace {

char DriveLetter(std::string_view drive) {
  return ascii::ToUpper(drive.front());
}

// "D:" or "D:\": a drive alone or its root.
bool IsDriveAlone(std::string_view path) {
  return (path.size() == 2 || (path.size() == 3 && path[2] == '\\')) && path[1] == ':';
}

}  // namespace

bool FileExists(std::string_view name) {
  return !name.empty() && dosfs::Exists(name);
}

std::string CurrentDrive() {
  return std::string(1, dosfs::CurrentDrive());
}

std::string CurrentDir(std::string_view drive) {
  try {
    return dosfs::CurrentDir(drive.empty() ? '\0' : DriveLetter(drive));
  } catch (const dosfs::DosFault&) {
    return {};  // the documented answer on error
  }
}

void SelectDrive(std::string_view drive) {
  if (!drive.empty()) dosfs::SelectDrive(DriveLetter(drive));
}

bool IsDirectory(std::string_view path) {
  if (path.empty() || path.find_first_of("*?") != std::string_view::npos) return false;
  if (path == "\\") return true;
  if (IsDriveAlone(path)) return dosfs::DriveExists(DriveLetter(path));
  EntryBuffer entry(kEntryBufferSize, ' ');
  if (FindFirst(entry, path, dosfs::kAttrDirectory) != kOk) return false;
  return (EntryAttr(entry) & dosfs::kAttrDirectory) != 0;
}

}  // namespace files
