// zekfind's install-path record: the install directory written by setupzek into this
// program's file, so the program finds the mail from any folder.
#pragma once

#include <string>

namespace finder {

// ProgramDir as setupzek left it in this program's file (trailing spaces removed).
std::string RecordedProgramDir();

}  // namespace finder
