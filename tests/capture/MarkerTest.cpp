// The install-path record in the built program files: its marker occurs exactly once,
// so setupzek finds it, and setupzek's rewrite is what the installed program reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/datastore/InstallPathRecord.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/support/HostFiles.h"
#include "tests/support/ProgramRun.h"

namespace {

using zek_test::BuiltProgram;

namespace fs = std::filesystem;

int Occurrences(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

struct Program {
  const char* name;
  const char* marker;
  bool required;  // zekvsave is checked once it is part of the build
};
constexpr Program kPrograms[] = {{"zekrep", "This is unique no?", true},
                                 {"zekvsave", "This is something else", false},
                                 {"zekqwk", "This is the QWK one", true},
                                 {"zekfind", "This is the finder one", true}};

class InstalledRecord : public CaptureInstall {};

TEST_F(InstalledRecord, MarkerOccursOnceAndHoldsTheInstallPath) {
  std::string notBuilt;
  for (const Program& program : kPrograms) {
    const fs::path built = BuiltProgram(program.name);
    if (!fs::exists(built)) {
      if (program.required) ADD_FAILURE() << program.name << " is not built";
      notBuilt += std::string(" ") + program.name;
      continue;
    }
    const std::string builtBytes = zek_test::ReadHostFile(built);
    EXPECT_EQ(Occurrences(builtBytes, program.marker), 1) << program.name;
    EXPECT_EQ(datastore::ReadInstallPathFromFile(builtBytes, program.marker), "C:\\ZEK\\")
        << program.name;
    const std::string installed = zek_test::ReadHostFile(install_ / program.name);
    EXPECT_EQ(installed.size(), builtBytes.size()) << program.name;
    EXPECT_EQ(datastore::ReadInstallPathFromFile(installed, program.marker), "C:\\MAIL\\ZEKHOME\\")
        << program.name;
  }
  if (!notBuilt.empty()) GTEST_SKIP() << "not built:" << notBuilt;
}

TEST_F(InstalledRecord, InstalledZekrepWritesWhereItsRecordPoints) {
  // A second install elsewhere: the same built program, another path in its record.
  const fs::path other = root_ / "other";
  ASSERT_EQ(RunSetup(other).status, 0);
  WriteCurrentMsg(MakeMessage(8, "Where"));
  ASSERT_EQ(RunProgramAt((other / "zekrep").string(), {}).status, 0);
  EXPECT_TRUE(fs::exists(other / "$current.txt"));
  EXPECT_FALSE(fs::exists(install_ / "$current.txt"));
}

}  // namespace
