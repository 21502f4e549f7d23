// A packet's life: captured by the installed zekqwk, loaded in a zekview session,
// parsed with the real zekcheck, and each message found in the conference file of
// the number its "Conf: (n)" line gives.
#include <gtest/gtest.h>

#include <string>

#include "common/console/Keys.h"
#include "output/file/ParseCurrentFile.h"
#include "tests/output/ParseTest.h"
#include "tests/qwk/Packets.h"

namespace {

using qwk_test::MessageBlocks;

class RoundTrip : public file_test::InstalledSessionTest {};

TEST_F(RoundTrip, CapturedMessagesAreFiledUnderTheirConferences) {
  const std::string packet = (install_.Host() / "beta.qwk").string();
  qwk_test::WriteZip(
      packet,
      {{"CONTROL.DAT", qwk_test::ControlDat("Beta BBS", {{"5", "PASCAL"}, {"123", "Tools"}})},
       {"MESSAGES.DAT",
        qwk_test::MessagesDat({MessageBlocks({.number = "1", .conference = 5}, "one"),
                               MessageBlocks({.number = "2", .conference = 123}, "two"),
                               MessageBlocks({.number = "3", .conference = 5}, "three")})}});
  const zek_test::ProgramResult run = zek_test::RunProgram(
      {install_.Host() / "zekqwk", {packet}, install_.Host(), {"ZEK_DRIVES=C=/"}, std::nullopt});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string captured = Home("$current.txt");
  auto message = [&](const std::string& body) {
    const std::size_t end = captured.find(body + "\r\n") + body.size() + 2;
    const std::size_t start = captured.rfind(std::string(75, '='), end - 1);
    return captured.substr(start, end - start);
  };

  session_.state.CurrentFile = "$current.txt";
  (void)viewer::LoadIndex(session_);
  ASSERT_EQ(session_.index.MsgState.size(), 4u);  // the messages from 1
  Keys({{'Y', 0}, console::keys::kEnter});
  EXPECT_EQ(output::ParseCurrentFile(session_), viewer::Next::LoadFile);

  EXPECT_EQ(Data("(05)0.txt"), message("one") + message("three"));
  EXPECT_EQ(Data("(05)0.MES"), " 2 \r\n");
  EXPECT_EQ(Data("(123)0.txt"), message("two"));
  EXPECT_EQ(Data("(123)0.MES"), " 1 \r\n");
  EXPECT_FALSE(std::filesystem::exists(install_.Host() / "ZEKLEFT.TXT"));
}

}  // namespace
