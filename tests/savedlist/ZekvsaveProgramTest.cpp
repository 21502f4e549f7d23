// The built zekvsave: its install-path record in the executable file, read back
// at run time, and the program run from another directory without a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/datastore/InstallPathRecord.h"
#include "tests/savedlist/ProgramRun.h"
#include "tests/savedlist/TempInstall.h"

namespace {

using savedlist_test::BuiltProgram;
using savedlist_test::ProgramRun;
using savedlist_test::RunProgram;
using savedlist_test::TempInstall;

constexpr std::string_view kMarker = "This is something else";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Occurrences(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

// A copy of the built program in the install, its record set to path.
std::filesystem::path InstallCopy(const TempInstall& install, std::string_view path) {
  std::string bytes = ReadBytes(BuiltProgram("zekvsave"));
  EXPECT_EQ(datastore::RewriteInstallPath(bytes, kMarker, path), datastore::RecordEdit::Done);
  const std::filesystem::path copy = install.Host() / "zekvsave";
  std::ofstream(copy, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  return copy;
}

TEST(ZekvsaveProgram, CarriesItsRecordOnceAsDelivered) {
  const std::string bytes = ReadBytes(BuiltProgram("zekvsave"));
  ASSERT_FALSE(bytes.empty()) << BuiltProgram("zekvsave");
  EXPECT_EQ(Occurrences(bytes, kMarker), 1u);
  EXPECT_EQ(datastore::ReadInstallPathFromFile(bytes, kMarker), "C:\\ZEK\\");
}

TEST(ZekvsaveProgram, FindsItsFilesThroughTheRecordSetupzekWrote) {
  TempInstall install;
  const ProgramRun setup = RunProgram(BuiltProgram("setupzek"), "/", "C=/", install.Host().c_str());
  ASSERT_EQ(setup.status, 0) << setup.out;
  install.WriteData("$zeksave.$$$", "\r\nfirst header line\r\nsecond header line\r\n");
  install.WriteData("$zeksave.con", " 1 \r\n");
  const ProgramRun run = RunProgram(install.Host() / "zekvsave", "/", "C=/");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\nfirst header line\nsecond header line\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" ZEKVSAVE.EXE  Saved this session 1 messages"), std::string::npos);
}

TEST(ZekvsaveProgram, DeliveredPathIsTheDefaultInstallDirectory) {
  TempInstall drive;  // mapped as drive C:, so C:\ZEK\ lies inside it
  std::filesystem::create_directories(drive.Host() / "ZEK" / "zekdat");
  std::ofstream(drive.Host() / "ZEK" / "zekdat" / "$zeksave.$$$", std::ios::binary)
      << "\r\ndefault install header\r\n";
  std::ofstream(drive.Host() / "ZEK" / "zekdat" / "$zeksave.con", std::ios::binary) << " 1 \r\n";
  const ProgramRun run =
      RunProgram(BuiltProgram("zekvsave"), drive.Host(), "C=" + drive.Host().string());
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
    TempInstall install;
    const ProgramRun run = RunProgram(InstallCopy(install, c.path), install.Host(), "C=/");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.path << "\n" << run.out;
  }
}

}  // namespace
