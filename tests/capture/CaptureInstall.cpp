// The temporary install of the program tests.
#include "tests/capture/CaptureInstall.h"

#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"

namespace fs = std::filesystem;

// Gives each test a fresh install made by the real setup program, and helpers to feed it messages
// and inspect its files. A test writes CURRENT.MSG into the reader folder, runs a program that is
// handed that folder, and reads the results relative to the install. Files and Changed compare the
// install before and after a run. The free functions at the end build and measure messages with CR
// LF line ends.
void CaptureInstall::SetUp() {
  fs::create_directories(reader_);
  const zek_test::ProgramResult setup = RunSetup(install_);
  ASSERT_EQ(setup.status, 0) << setup.err;
}

zek_test::ProgramResult CaptureInstall::RunSetup(const fs::path& dir) {
  return zek_test::RunSetupZek(dir, root_);
}

// The size limit lets a test make a write fail part of the way through a capture.
zek_test::ProgramResult CaptureInstall::RunZekrep(const std::vector<std::string>& args,
                                                  std::optional<rlim_t> fileSizeLimit) {
  return RunProgramAt(install_ / "zekrep", args, fileSizeLimit);
}

zek_test::ProgramResult CaptureInstall::RunProgramAt(const fs::path& program,
                                                     const std::vector<std::string>& args,
                                                     std::optional<rlim_t> fileSizeLimit) {
  return zek_test::RunProgram({program,
                               args,
                               reader_,
                               {"ZEK_DRIVES=C=" + root_.string(), "ZEK_TICK_RATE=100000"},
                               fileSizeLimit});
}

void CaptureInstall::WriteCurrentMsg(const std::string& bytes) {
  zek_test::WriteHostFile(reader_ / "CURRENT.MSG", bytes);
}

std::string CaptureInstall::Read(const std::string& relative) const {
  return zek_test::ReadHostFile(install_ / relative);
}

bool CaptureInstall::Exists(const std::string& relative) const {
  return fs::exists(install_ / relative);
}

void CaptureInstall::Write(const std::string& relative, const std::string& bytes) const {
  zek_test::WriteHostFile(install_ / relative, bytes);
}

CaptureInstall::FileStates CaptureInstall::Files() const {
  FileStates files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(install_)) {
    // Skips folders, and also a FIFO that a test has put in a file's place, since reading one
    // could block.
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), install_).string();
    // The time is kept beside the bytes, so a file rewritten with the same contents can still be
    // noticed.
    files[name] = {Read(name), entry.last_write_time()};
  }
  return files;
}

// Compares by name in two passes: the first finds files removed or altered, the second those
// added. An empty result means that nothing changed, and the labels make a failed test readable.
std::vector<std::string> CaptureInstall::Changed(const FileStates& before,
                                                 const FileStates& after) {
  std::vector<std::string> changed;
  for (const auto& [name, state] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      changed.push_back(name + " (removed)");
    } else if (!(found->second == state)) {
      // "(time)" means the bytes are equal and the file was merely written again or touched.
      changed.push_back(name + (found->second.bytes == state.bytes ? " (time)" : " (bytes)"));
    }
  }
  for (const auto& [name, state] : after) {
    if (before.count(name) == 0) changed.push_back(name + " (added)");
  }
  return changed;
}

std::string MakeMessage(int lineCount, const std::string& tag,
                        std::optional<std::size_t> totalBytes) {
  std::vector<std::string> lines = {
      std::string(75, '='),
      " BBS: The " + tag + " Board",
      " Date: 12-05-93 (21:48)             Number: 12",
      " From: Ann Example                  Refer#: NONE",
      " To: All                            Recvd: NO",
      " Subj: About " + tag + "              Conf: (5) TEST",
      std::string(75, '-'),
  };
  for (int i = 7; i < lineCount; ++i)
    lines.push_back("Body line " + std::to_string(i) + " of " + tag);
  // Cuts the header short when fewer than 7 lines are asked for.
  lines.resize(static_cast<std::size_t>(lineCount));
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  if (totalBytes && bytes.size() < *totalBytes) {
    // The filler goes in before the final CR LF, so it lengthens the last line and leaves the line
    // count as it was. A message already long enough is not cut.
    bytes.insert(bytes.size() - 2, std::string(*totalBytes - bytes.size(), 'x'));
  }
  return bytes;
}

// Moves past one CR LF at a time and keeps the last one found. The message must hold at least n
// line ends; n = 0 gives an empty string.
std::string FirstLines(const std::string& message, int n) {
  std::size_t end = 0;
  for (int i = 0; i < n; ++i) end = message.find("\r\n", end) + 2;
  return message.substr(0, end);
}

// Counts CR LF pairs, so text after the last pair, or a lone LF, adds nothing.
int CountLines(const std::string& bytes) {
  int count = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2)) {
    ++count;
  }
  return count;
}
