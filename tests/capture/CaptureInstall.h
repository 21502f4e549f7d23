// A temporary install made by the real setupzek, with drive C: mapped to a fresh
// folder, a mail reader's working directory beside it, and zekrep run from there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempTree.h"

class CaptureInstall : public ::testing::Test {
 public:
  // treePrefix names the temporary folder; one under /dev/shm keeps flushes cheap.
  explicit CaptureInstall(std::string_view treePrefix = "zekcap.") : tree_(treePrefix) {}
  void SetUp() override;

  // Runs setupzek DIR with drive C: mapped to the temporary root.
  zek_test::ProgramResult RunSetup(const std::filesystem::path& dir);
  // Runs the installed zekrep in the reader's directory.
  zek_test::ProgramResult RunZekrep(const std::vector<std::string>& args = {},
                                    std::optional<rlim_t> fileSizeLimit = std::nullopt);
  zek_test::ProgramResult RunProgramAt(const std::filesystem::path& program,
                                       const std::vector<std::string>& args,
                                       std::optional<rlim_t> fileSizeLimit = std::nullopt);

  void WriteCurrentMsg(const std::string& bytes);
  // Bytes of a file in the install directory ("zekdat/..." for the data directory);
  // empty when missing.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void Write(const std::string& relative, const std::string& bytes) const;
  // Every file under the install directory: its bytes and modification time.
  struct FileState {
    std::string bytes;
    std::filesystem::file_time_type time;
    bool operator==(const FileState&) const = default;
  };
  using FileStates = std::map<std::string, FileState>;
  FileStates Files() const;
  // The names of the files that differ between two listings (added, removed, changed).
  static std::vector<std::string> Changed(const FileStates& before, const FileStates& after);

  zek_test::TempTree tree_;
  const std::filesystem::path root_ = tree_.Root();                   // drive C:
  const std::filesystem::path install_ = root_ / "mail" / "zekhome";  // C:\MAIL\ZEKHOME
  const std::filesystem::path reader_ = root_ / "reader";  // the mail reader's working directory
};

// A message in the mail reader's layout: a 7-line HeaderBlock and body lines, CR LF
// ended, lineCount lines in all; when totalBytes is given the last line is padded so
// the message is exactly that long. tag marks the message's lines apart.
std::string MakeMessage(int lineCount, const std::string& tag,
                        std::optional<std::size_t> totalBytes = std::nullopt);
// The first n CR LF lines of a message, each with its CR LF.
std::string FirstLines(const std::string& message, int n);
int CountLines(const std::string& bytes);
