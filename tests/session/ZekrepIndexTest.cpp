// The capture file as the real zekrep leaves it: the viewer takes zekrep's index by
// the capture stamp and reads each captured message back, and its own scan of the
// same file writes index files byte for byte like zekrep's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "session/BuildIndex.h"
#include "session/LoadIndex.h"
#include "session/ReadMessage.h"
#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The first messages of the sample mail, each from its separator line on.
std::vector<Lines> SampleMessages(std::size_t count) {
  const std::string mail = zek_test::ReadHostFile(ZEK_SAMPLE_MAIL);
  std::vector<Lines> messages;
  datastore::LineReader reader(mail);
  std::string line;
  while (reader.Next(line)) {
    if (line == datastore::kSeparatorLine) {
      if (messages.size() == count) break;
      messages.emplace_back();
    }
    if (!messages.empty()) messages.back().push_back(line);
  }
  return messages;
}

std::string WithLineEnds(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(ZekrepIndex, ViewerReadsZekrepsIndexAndItsOwnScanIsTheSame) {
  zek_test::TempTree root("zekvz.");
  // The temporary root serves as drive C:, so this folder is C:\ZEK in the DOS paths below.
  const fs::path install = root.Root() / "zek";
  const fs::path reader = root.Root() / "reader";
  fs::create_directories(reader);
  const zek_test::ProgramResult setup = zek_test::RunSetupZek(install, root.Root());
  ASSERT_EQ(setup.status, 0) << setup.err;

  const std::vector<Lines> messages = SampleMessages(5);
  ASSERT_EQ(messages.size(), 5u) << ZEK_SAMPLE_MAIL;
  // One zekrep run per message, each finding only that message in CURRENT.MSG of its working
  // directory. The runs go in order, as the read-back below expects message n to be the nth one
  // captured.
  for (const Lines& message : messages) {
    zek_test::WriteHostFile(reader / "CURRENT.MSG", WithLineEnds(message));
    const zek_test::ProgramResult run =
        zek_test::RunProgram({install / "zekrep",
                              {},
                              reader,
                              {"ZEK_DRIVES=C=" + root.Host(), "ZEK_TICK_RATE=100000"},
                              std::nullopt});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // The same mapping the zekrep runs got through ZEK_DRIVES, now for the viewer code called in
  // this process.
  dosfs::ConfigureDrives("C=" + root.Host());
  viewer::Session session;
  session.state.FileDir = "C:\\ZEK\\";
  session.state.DataDir = "C:\\ZEK\\Zekdat\\";
  session.state.CurrentFile = "$current.txt";
  // StampFound is what proves that zekrep's index was taken: after a scan by the viewer the
  // messages could read back just as well.
  ASSERT_EQ(viewer::LoadIndex(session), viewer::IndexSource::StampFound);
  ASSERT_EQ(session.index.MessageCount, std::ssize(messages));
  for (int n = 1; n <= session.index.MessageCount; ++n) {
    session.current.CurrentMsg = n;
    viewer::ReadMessage(session);
    // Message numbers and MsgLines both start at 1, with element 0 of MsgLines unused, while
    // messages starts at 0: message 1 is compared with messages[0].
    EXPECT_EQ(Lines(session.current.MsgLines.begin() + 1, session.current.MsgLines.end()),
              messages[n - 1])
        << "message " << n;
  }

  const fs::path data = install / "zekdat";
  // zekrep's bytes are kept and its files removed before BuildIndex runs, so what is compared
  // afterwards can only be newly written; files left in place would match themselves.
  std::vector<std::string> zekreps;
  for (const char* name : {"$current.rec", "$current.num", "$current.mes"}) {
    zekreps.push_back(zek_test::ReadHostFile(data / name));
    fs::remove(data / name);
  }
  viewer::BuildIndex(session.state);
  EXPECT_EQ(zek_test::ReadHostFile(data / "$current.rec"), zekreps[0]);
  EXPECT_EQ(zek_test::ReadHostFile(data / "$current.num"), zekreps[1]);
  EXPECT_EQ(zek_test::ReadHostFile(data / "$current.mes"), zekreps[2]);
}

}  // namespace
