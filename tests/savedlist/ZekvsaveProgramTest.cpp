// The built zekvsave: its install-path record in the executable file, read back
// at run time, and the program run from another directory without a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/datastore/InstallPathRecord.h"
#include "tests/savedlist/TempInstall.h"

namespace {

using savedlist_test::TempInstall;

constexpr std::string_view kMarker = "This is something else";

std::filesystem::path BuiltProgram(const char* name = "zekvsave") {
  const char* bin = std::getenv("ZEK_BIN");
  return std::filesystem::path(bin ? bin : "") / name;
}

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

struct ProgramRun {
  int status = -1;
  std::string out;
};

// Runs program in cwd with stdin from /dev/null and stdout into a pipe, so the
// console runs headless and prints its final screen.
ProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& cwd,
                      const std::string& drives, const char* argument = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    setenv("ZEK_DRIVES", drives.c_str(), 1);
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.out.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A copy of the built program in the install, its record set to path.
std::filesystem::path InstallCopy(const TempInstall& install, std::string_view path) {
  std::string bytes = ReadBytes(BuiltProgram());
  EXPECT_EQ(datastore::RewriteInstallPath(bytes, kMarker, path), datastore::RecordEdit::Done);
  const std::filesystem::path copy = install.Host() / "zekvsave";
  std::ofstream(copy, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  return copy;
}

TEST(ZekvsaveProgram, CarriesItsRecordOnceAsDelivered) {
  const std::string bytes = ReadBytes(BuiltProgram());
  ASSERT_FALSE(bytes.empty()) << BuiltProgram();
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
  const ProgramRun run = RunProgram(BuiltProgram(), drive.Host(), "C=" + drive.Host().string());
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
