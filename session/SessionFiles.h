// The files a session works on, named from its state: the loaded message file, its
// index files in the data directory, and the stamp list "ORIGINAL.ZEK".
#pragma once

#include <string>
#include <string_view>

#include "common/datastore/DataFiles.h"
#include "session/Session.h"

namespace viewer {

// A name beginning with "(" is a conference of the data directory.
bool IsConference(std::string_view fileName);

// FileDir + CurrentFile.
std::string MessageFilePath(const SessionState& state);
// The IndexFiles in DataDir named after CurrentFile without its extension.
datastore::IndexFiles IndexFilesOf(const SessionState& state);
// DataDir + "ORIGINAL.ZEK".
std::string OriginalZekPath(const SessionState& state);

// True when files can be made in ProgramDir and DataDir: the parse, the zip and the
// save need both.
bool InstallIsWritable(const SessionState& state);
// "The install folder is read-only Ann.": the notice of a read-only install, and the
// refusal of what would write to it.
std::string ReadOnlyInstallText(const SessionState& state);

}  // namespace viewer
