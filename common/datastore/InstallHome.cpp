// The home file in the data directory, and the comparison of the folder an
// install-path record leads to with the install the program belongs to.
#include "common/datastore/InstallHome.h"

#include "common/datastore/DataFiles.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace datastore {

namespace {

bool IsMissing(const dosfs::DosFault& fault) {
  return fault.code() == dosfs::kFileNotFound || fault.code() == dosfs::kPathNotFound;
}

// The host path that a DOS path leads to; empty when nothing is there.
std::optional<std::string> HostPathOf(std::string_view dosPath) {
  try {
    return dosfs::ResolveExisting(dosPath);
  } catch (const dosfs::DosFault& fault) {
    if (IsMissing(fault)) return std::nullopt;
    throw;
  }
}

// The home file in the data directory of programDir; empty when there is none.
std::optional<std::string> HomeFileOf(std::string_view programDir) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(DataDir(programDir) + std::string(kInstallHomeFile));
  } catch (const dosfs::DosFault& fault) {
    if (IsMissing(fault)) return std::nullopt;
    throw;
  }
  return lines.empty() ? std::string() : lines.front();
}

// The DOS form of a host folder with its trailing backslash; empty when it lies on
// no drive.
std::optional<std::string> DosFolderOf(std::string_view hostFolder) {
  std::string dos;
  try {
    dos = dosfs::HostToDos(std::string(hostFolder));
  } catch (const dosfs::DosFault& fault) {
    if (IsMissing(fault)) return std::nullopt;
    throw;
  }
  if (dos.empty() || dos.back() != '\\') dos += '\\';
  return dos;
}

// The host folder of the install the program belongs to; empty when unknown.
std::optional<std::string> OwnInstall(std::string_view programDir, std::string_view programFolder) {
  if (!programFolder.empty()) {
    const std::optional<std::string> dos = DosFolderOf(programFolder);
    if (dos && HomeFileOf(*dos)) return std::string(programFolder);
  }
  return HomeFileOf(programDir);
}

}  // namespace

std::string InstallHomeText(std::string_view hostFolder) {
  return std::string(hostFolder) + "\r\n";
}

std::optional<MisdirectedRecord> FindMisdirectedRecord(std::string_view programDir,
                                                       std::string_view programFolder) {
  const std::optional<std::string> install = OwnInstall(programDir, programFolder);
  if (!install) return std::nullopt;
  const std::optional<std::string> reached = HostPathOf(programDir);
  if (reached && dosfs::SameHostEntry(*reached, *install)) return std::nullopt;
  return MisdirectedRecord{std::string(programDir), *install};
}

std::vector<std::string> MisdirectedRecordLines(const MisdirectedRecord& record) {
  return {"You must run 'SETUPZEK' again for the install in", record.installFolder,
          "Its install path " + record.programDir + " no longer leads there."};
}

}  // namespace datastore
