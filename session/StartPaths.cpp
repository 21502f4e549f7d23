// The session's directories, taken from the file services' current directory.
#include "session/StartPaths.h"

#include <string>

#include "platform/dosfs/dosfs.h"

namespace viewer {

void SetStartPaths(SessionState& state) {
  const char drive = dosfs::CurrentDrive();
  state.StartDrive = std::string(1, drive);
  // "\" at the root, "\ZEK" below it.
  state.StartDirectory = state.StartDrive + ":" + dosfs::CurrentDir(drive);
  state.ProgramDir = state.StartDirectory;
  if (state.ProgramDir.back() != '\\') state.ProgramDir += '\\';
  state.FileDir = state.ProgramDir;
  state.DataDirBare = state.ProgramDir + "Zekdat";
  state.DataDir = state.DataDirBare + "\\";
}

bool ReturnToStartDirectory(const SessionState& state) {
  if (state.StartDrive.empty() || !dosfs::SelectDrive(state.StartDrive[0])) return false;
  try {
    dosfs::ChangeDir(state.StartDirectory);
  } catch (const dosfs::DosFault&) {
    return false;
  }
  return true;
}

}  // namespace viewer
