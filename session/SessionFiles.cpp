// Paths of the loaded file and its companions.
#include "session/SessionFiles.h"

#include "platform/dosfs/dosfs.h"

namespace viewer {

bool IsConference(std::string_view fileName) {
  // The empty name must be ruled out first: front() on an empty string is undefined.
  return !fileName.empty() && fileName.front() == '(';
}

std::string MessageFilePath(const SessionState& state) {
  return state.FileDir + state.CurrentFile;
}

datastore::IndexFiles IndexFilesOf(const SessionState& state) {
  // The index is looked for in DataDir even when FileDir, where the message file is opened, is
  // another directory.
  return datastore::IndexFilesFor(state.DataDir, datastore::MessageFileBase(state.CurrentFile));
}

std::string OriginalZekPath(const SessionState& state) {
  return state.DataDir + std::string(datastore::kOriginalZek);
}

bool InstallIsWritable(const SessionState& state) {
  // ProgramDir is asked first; when it refuses, DataDir is not tried.
  return dosfs::IsWritableFolder(state.ProgramDir) && dosfs::IsWritableFolder(state.DataDir);
}

std::string ReadOnlyInstallText(const SessionState& state) {
  return "The install folder is read-only " + state.UserName + ".";
}

}  // namespace viewer
