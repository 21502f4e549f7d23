// zekrep's install-path record: the install directory written by setupzek into
// this program's file.
#pragma once

#include <string>
#include <string_view>

namespace capture {

// The field's value that means the setup program has not been run.
inline constexpr std::string_view kNotSetUpText = "This is an empty space";

// ProgramDir as setupzek left it in this program's file (trailing spaces removed).
std::string RecordedProgramDir();

}  // namespace capture
