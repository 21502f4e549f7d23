// A program directory for one test: a fresh temporary folder with its "zekdat" data
// directory, seen as DOS paths through drive C: mapped to the host root, and filled
// by the built setupzek when a test needs the installed programs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempTree.h"

namespace zek_test {

// Runs the built setupzek on dir (a host path) from driveC, with drive C: mapped to it.
inline ProgramResult RunSetupZek(const std::filesystem::path& dir,
                                 const std::filesystem::path& driveC = "/") {
  return RunProgram({BuiltProgram("setupzek"),
                     {dir.string()},
                     driveC,
                     {"ZEK_DRIVES=C=" + driveC.string()},
                     std::nullopt});
}

class InstallDir {
 public:
  // The folder's name is eight characters, a DOS name as it stands: a longer one
  // would be reached through an alias, and aliases change as other tests' folders
  // come and go beside it.
  InstallDir() : tree_("zi") {
    tree_.MakeDir("zekdat");
    dosfs::ConfigureDrives("C=/");
    programDir_ = dosfs::HostToDos(tree_.Host()) + "\\";
  }

  const std::filesystem::path& Host() const { return tree_.Root(); }
  std::filesystem::path DataHost() const { return tree_.Root() / "zekdat"; }
  // ProgramDir: the DOS form with its trailing backslash.
  const std::string& ProgramDir() const { return programDir_; }

  void Write(std::string_view name, std::string_view bytes) const { tree_.Write(name, bytes); }
  void WriteData(std::string_view name, std::string_view bytes) const {
    tree_.Write(std::filesystem::path("zekdat") / name, bytes);
  }
  // Installs the programs here with setupzek.
  ProgramResult Setup() const { return RunSetupZek(Host()); }

 private:
  TempTree tree_;
  std::string programDir_;
};

}  // namespace zek_test
