// An install holding the demo mail, captured as scripts/run.sh captures it: the
// reader's messages one by one through CURRENT.MSG and zekrep, then the packet with
// zekqwk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"

namespace demo_test {

const std::filesystem::path kMailDir = ZEK_DEMO_MAIL_DIR;
const std::string kSeparator(75, '=');

// The reader's message file cut before each separator line, line ends kept.
inline std::vector<std::string> ReaderMessages() {
  const std::string mail = zek_test::ReadHostFile(kMailDir / "demo-mail.txt");
  std::vector<std::string> messages;
  std::size_t at = 0;
  while (at < mail.size()) {
    std::size_t end = mail.find("\r\n", at);
    end = end == std::string::npos ? mail.size() : end + 2;
    if (mail.compare(at, end - at, kSeparator + "\r\n") == 0) messages.emplace_back();
    if (!messages.empty()) messages.back() += mail.substr(at, end - at);
    at = end;
  }
  return messages;
}

class DemoInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    const zek_test::ProgramResult setup = install_.Setup();
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  }
  zek_test::ProgramResult Run(const std::string& program, const std::vector<std::string>& args,
                              const std::filesystem::path& where) const {
    return zek_test::RunProgram(
        {install_.Host() / program, args, where, {"ZEK_DRIVES=C=/"}, std::nullopt});
  }
  // The script run.sh captures with, as a mail reader would: each message of mail in
  // turn written to CURRENT.MSG in the reader's folder, then zekrep started there.
  zek_test::ProgramResult DemoCapture(const std::filesystem::path& mail) const {
    return zek_test::RunProgram({"/bin/bash",
                                 {ZEK_DEMO_CAPTURE, install_.Host().string(), mail.string()},
                                 {},
                                 {"ZEK_DRIVES=C=/"},
                                 std::nullopt});
  }
  void CaptureReaderMessages() const {
    const zek_test::ProgramResult run = DemoCapture(kMailDir / "demo-mail.txt");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "Captured " + std::to_string(ReaderMessages().size()) + " messages into " +
                           install_.Host().string() + "\n");
  }
  zek_test::ProgramResult Zekqwk(std::vector<std::string> conferences) const {
    conferences.insert(conferences.begin(), (kMailDir / "DEMO.QWK").string());
    return Run("zekqwk", conferences, install_.Host());
  }
  std::string Read(const std::string& name) const {
    return zek_test::ReadHostFile(install_.Host() / name);
  }

  zek_test::InstallDir install_;
};

}  // namespace demo_test
