// zekqwk's install-path record: the install directory written by setupzek into
// this program's file.
#pragma once

#include <string>

namespace qwk {

// ProgramDir as setupzek left it in this program's file (trailing spaces removed).
std::string RecordedProgramDir();

}  // namespace qwk
