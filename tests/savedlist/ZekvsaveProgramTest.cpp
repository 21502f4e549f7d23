// The built zekvsave: its install-path record in the executable file, read back
// at run time, and the program run from another directory without a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallPathRecord.h"
#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"

namespace {

using zek_test::BuiltProgram;
using zek_test::InstallDir;
using zek_test::ProgramResult;
using zek_test::ReadHostFile;

// The text that locates the record inside the executable's bytes. It has to match the marker built
// into zekvsave exactly, or neither the rewrite nor the read below finds the record.
constexpr std::string_view kMarker = "This is something else";

// Runs a zekvsave without a terminal from cwd, with drives as its ZEK_DRIVES.
ProgramResult RunZekvsave(const std::filesystem::path& program, const std::filesystem::path& cwd,
                          const std::string& drives) {
  return zek_test::RunProgram({program, {}, cwd, {"ZEK_DRIVES=" + drives}, std::nullopt});
}

std::size_t Occurrences(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  // Each search resumes one byte after the last hit, not after its end, so overlapping hits count
  // too: "aa" occurs twice in "aaa".
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

// A copy of the built program in the install, its record set to path.
std::filesystem::path InstallCopy(const InstallDir& install, std::string_view path) {
  std::string bytes = ReadHostFile(BuiltProgram("zekvsave"));
  // Only the bytes in memory change, so the built program keeps its delivered record for the other
  // tests. An EXPECT is used because ASSERT macros cannot stand in a function that returns a
  // value; after a failure the copy is still written.
  EXPECT_EQ(datastore::RewriteInstallPath(bytes, kMarker, path), datastore::RecordEdit::Done);
  const std::filesystem::path copy = install.Host() / "zekvsave";
  zek_test::WriteHostFile(copy, bytes);
  // The copy is written as plain data, so its owner needs execute permission before it can be run.
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  return copy;
}

TEST(ZekvsaveProgram, CarriesItsRecordOnceAsDelivered) {
  const std::string bytes = ReadHostFile(BuiltProgram("zekvsave"));
  ASSERT_FALSE(bytes.empty()) << BuiltProgram("zekvsave");
  // One occurrence only: with a second one in the file, the marker would no longer tell which
  // place holds the path.
  EXPECT_EQ(Occurrences(bytes, kMarker), 1u);
  EXPECT_EQ(datastore::ReadInstallPathFromFile(bytes, kMarker), "C:\\ZEK\\");
}

TEST(ZekvsaveProgram, FindsItsFilesThroughTheRecordSetupzekWrote) {
  InstallDir install;
  const ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  install.WriteData("$zeksave.$$$", "\r\nfirst header line\r\nsecond header line\r\n");
  install.WriteData("$zeksave.con", " 1 \r\n");
  // Started from "/", the program cannot come upon the data files through its current directory;
  // the path in its record has to lead there.
  const ProgramResult run = RunZekvsave(install.Host() / "zekvsave", "/", "C=/");
  EXPECT_EQ(run.status, 0);
  // The list is stored with CR LF, while the output is expected with bare LF line ends.
  EXPECT_NE(run.out.find("\nfirst header line\nsecond header line\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" ZEKVSAVE.EXE  Saved this session 1 messages"), std::string::npos);
}

TEST(ZekvsaveProgram, DeliveredPathIsTheDefaultInstallDirectory) {
  InstallDir drive;  // mapped as drive C:, so C:\ZEK\ lies inside it
  std::filesystem::create_directories(drive.Host() / "ZEK" / "zekdat");
  std::ofstream(drive.Host() / "ZEK" / "zekdat" / "$zeksave.$$$", std::ios::binary)
      << "\r\ndefault install header\r\n";
  std::ofstream(drive.Host() / "ZEK" / "zekdat" / "$zeksave.con", std::ios::binary) << " 1 \r\n";
  const ProgramResult run =
      RunZekvsave(BuiltProgram("zekvsave"), drive.Host(), "C=" + drive.Host().string());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("default install header"), std::string::npos) << run.out;
}

TEST(ZekvsaveProgram, ReportsAnUnsetOrWrongRecord) {
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {"This should be a path", "    You MUST run the 'SETUPZEK' program first!"},
      {"C:\\NO\\SUCH\\DIR\\", "If the same error occurs then please run 'SETUPZEK'."},
  };
  for (const Case& c : cases) {
    InstallDir install;
    const ProgramResult run = RunZekvsave(InstallCopy(install, c.path), install.Host(), "C=/");
    // The exit status is 0 even when the record is of no use, so only the printed text tells the
    // two cases apart.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.path << "\n" << run.out;
  }
}

// A list that never ends (a device) or is larger than any list can be is refused
// with its reason, not read until memory runs out.
TEST(ZekvsaveProgram, RefusesAListWithoutEnd) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& list)> arrange;
    const char* reason;
  } const cases[] = {
      {"a link to /dev/zero",
       [](const std::filesystem::path& list) {
         std::filesystem::create_symlink("/dev/zero", list);
       },
       "$zeksave.$$$: a device or a pipe, not a file"},
      {"larger than any list",
       [](const std::filesystem::path& list) {
         // resize_file needs an existing file, hence the empty write first. The size is one byte
         // over the limit, 83886081, the smallest that must be refused; the limit is also spelled
         // out in the expected reason.
         zek_test::WriteHostFile(list, "");
         std::filesystem::resize_file(list, datastore::kMaxDataFileBytes + 1);
       },
       "$zeksave.$$$: larger than the 83886080 bytes it can hold"},
  };
  for (const Case& c : cases) {
    InstallDir install;
    const ProgramResult setup = install.Setup();
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
    install.WriteData("$zeksave.con", " 1 \r\n");
    // Setup has to come first, as it prepares the install, and the list must not exist yet:
    // create_symlink throws when its path is taken.
    c.arrange(install.DataHost() / "$zeksave.$$$");
    const ProgramResult run = RunZekvsave(install.Host() / "zekvsave", "/", "C=/");
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
    // The general error text is the one a wrong record gives; the reason checked after it is what
    // names the fault of the list.
    EXPECT_NE(run.out.find("If the same error occurs then please run 'SETUPZEK'."),
              std::string::npos)
        << c.name << "\n"
        << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.name << "\n" << run.out;
  }
}

}  // namespace
