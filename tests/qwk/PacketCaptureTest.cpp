// zekqwk installed by setupzek: the packets of the fixtures captured byte for byte
// into the capture file, its index files, the saved list and count; the conference
// filter, the reset after a parse, and bad packets that change no file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/datastore/FileStamp.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/qwk/Packets.h"
#include "tests/support/HostFiles.h"
#include "tests/support/SharedFixtures.h"

namespace {

namespace fs = std::filesystem;
using qwk_test::Header;
using qwk_test::Member;
using Lines = std::vector<std::string>;

// The path comes from the build. Tests that read from it begin with
// ZEK_SKIP_WITHOUT_SHARED_FIXTURE, so they are skipped where the folder is absent.
const fs::path kFixtures = ZEK_QWK_FIXTURES;
const std::string kRule(75, '-');
const std::string kSeparator(75, '=');

// Messages follow one another with nothing between them; the row of '=' that opens each one is the
// only divider.
std::string Bytes(const std::vector<Lines>& messages) {
  std::string bytes;
  for (const Lines& message : messages)
    for (const std::string& line : message) bytes += line + "\r\n";
  return bytes;
}

// The saved list's entry of each message: its 7 header lines each after a CR LF.
std::string SavedEntries(const std::vector<Lines>& messages) {
  std::string bytes;
  for (const Lines& message : messages) {
    // Only the first 7 lines are taken, so the message's text never enters the list. The CR LF
    // after the loop closes the last header line, and the next entry then opens with its own,
    // which leaves an empty line between two entries.
    for (int i = 0; i < 7; ++i) bytes += "\r\n" + message[static_cast<std::size_t>(i)];
    bytes += "\r\n";
  }
  return bytes;
}

// One number to a line with a blank on either side, so 3 is written as " 3 \r\n". The index files
// and both counts share this form.
std::string NumberLines(const std::vector<std::size_t>& values) {
  std::string bytes;
  for (const std::size_t value : values) bytes += " " + std::to_string(value) + " \r\n";
  return bytes;
}

// The packet's conference list is damaged, so the Conf: column of its three messages shows the
// number with no name after it.
const Lines kMulticnf1 = {kSeparator,
                          " BBS: MultiConf Demo BBS",
                          "Date: 01-11-26 (10:00)             Number: 1",
                          "From: SYSOP                        Refer#: NONE",
                          "  To: ALL                           Recvd: YES (PVT)",
                          "Subj: Welcome                        Conf: (0)",
                          kRule,
                          "Welcome to MULTICNF.QWK",
                          "This packet contains multiple conferences and indices."};
const Lines kMulticnf2 = {kSeparator,
                          " BBS: MultiConf Demo BBS",
                          "Date: 01-11-26 (10:03)             Number: 2",
                          "From: ALICE                        Refer#: NONE",
                          "  To: DEMO USER                     Recvd: YES (PVT)",
                          "Subj: Hello                          Conf: (1)",
                          kRule,
                          "Hi Demo User!",
                          "This is conference 1.",
                          "Testing multi-conf parsing."};
const Lines kMulticnf3 = {kSeparator,
                          " BBS: MultiConf Demo BBS",
                          "Date: 01-11-26 (10:07)             Number: 3",
                          "From: DEMO USER                    Refer#: NONE",
                          "  To: ALICE                         Recvd: YES (PVT)",
                          "Subj: Re: Hello                      Conf: (1)",
                          kRule,
                          "Thanks!",
                          "Replying in the same conference.",
                          "End."};
const Lines kDemo1 = {kSeparator,
                      " BBS: Demo BBS",
                      "Date: 01-11-26 (09:00)             Number: 1",
                      "From: SYSOP                        Refer#: NONE",
                      "  To: DEMO USER                     Recvd: YES (PVT)",
                      "Subj: TEST MESSAGE                   Conf: (0)",
                      kRule,
                      "Hello from DEMO1!",
                      "This is a single test message."};
// The escape sequences belong to the expected text: they must reach the capture file byte for
// byte.
const Lines kAnsiDemo = {kSeparator,
                         " BBS: ANSI Demo BBS",
                         "Date: 01-11-26 (12:00)             Number: 1",
                         "From: SYSOP                        Refer#: NONE",
                         "  To: ALL                           Recvd: YES (PVT)",
                         "Subj: ANSI in body                   Conf: (0)",
                         kRule,
                         "\x1b[32mGreen\x1b[0m and \x1b[31mRed\x1b[0m inside message body.",
                         "Second line.",
                         "\x1b[1mBold-ish\x1b[0m end."};
// The BBS name holds bytes above 0x7F, which must pass through unchanged. This packet's conference
// list is sound, so "Main Board" follows the number.
const Lines kPcboard = {
    kSeparator, " BBS: \xAE\xAE PCBoard Professional Bulletin Board \xAF\xAF",
    "Date: 04-07-24 (10:59)             Number: 5",
    "From: SYSOP                        Refer#: NONE",
    "  To: ALL                           Recvd: NO",
    "Subj: test                           Conf: (0) Main Board", kRule, "dwedfwefwe",
    // An 80-column word, cut at column 79.
    "fwehujiowefhuiofqwheioufhqqioupehfipweouqhfioweqhfiqweuhfiwequhfweiufhweuifhweu", "i"};
const std::string kDamagedNames = "CONTROL.DAT's conference list is damaged: no names.";

// Each test runs the installed zekqwk on packets written under root_ and then compares the
// install's files. Files() taken before a run and Changed() after it show that a refused or failed
// run left everything alone.
class PacketCapture : public CaptureInstall {
 protected:
  // The base class sets up the install first; the packets folder is added to what it made.
  void SetUp() override {
    CaptureInstall::SetUp();
    fs::create_directories(packets_);
  }
  // The pcboard fixture's two files, zipped as a packet.
  fs::path PcboardPacket() const {
    // The member names are in lower case here and in capitals in the other packets, so the program
    // has to find them in either case.
    const fs::path packet = packets_ / "pcboard.qwk";
    qwk_test::WriteZip(
        packet, {{"control.dat", zek_test::ReadHostFile(kFixtures / "pcboard" / "control.dat")},
                 {"messages.dat", zek_test::ReadHostFile(kFixtures / "pcboard" / "messages.dat")}});
    return packet;
  }
  // A packet made here, beside the packets folder: count short messages of Beta BBS
  // in its conferences 0 and 1.
  fs::path MadePacket(const std::string& name, int count) const {
    // Odd message numbers go to conference 1 and even ones to 0, so three messages put two in
    // conference 1 and one in conference 0.
    std::vector<std::string> messages;
    for (int i = 1; i <= count; ++i)
      messages.push_back(qwk_test::MessageBlocks({.number = std::to_string(i), .conference = i % 2},
                                                 "text " + std::to_string(i)));
    // Written to root_ and not to packets_: the test of bad packets counts the entries of
    // packets_, and one more file there would upset it.
    const fs::path packet = root_ / name;
    qwk_test::WriteZip(
        packet, {{"CONTROL.DAT", qwk_test::ControlDat("Beta BBS", {{"0", "Main"}, {"1", "Chat"}})},
                 {"MESSAGES.DAT", qwk_test::MessagesDat(messages)}});
    return packet;
  }
  fs::path Packet(const std::string& name, const std::vector<Member>& members) const {
    qwk_test::WriteZip(packets_ / name, members);
    return packets_ / name;
  }
  // Without a limit the program writes freely. With one, no file it writes can grow past that many
  // bytes, which stands in for a full disk.
  zek_test::ProgramResult RunZekqwk(const std::vector<std::string>& args,
                                    std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    return RunProgramAt(install_ / "zekqwk", args, fileSizeLimit);
  }
  // The capture files as after a parse has reset them: none left.
  void ClearCapture() const {
    // fs::remove only returns false for a file that is not there, so this also works before the
    // first capture. CONFDATE.DAT is not touched.
    for (const char* name :
         {"$current.txt", "zekdat/$current.rec", "zekdat/$current.num", "zekdat/$current.mes",
          "zekdat/$zeksave.$$$", "zekdat/$zeksave.con", "zekdat/ORIGINAL.ZEK"})
      fs::remove(install_ / name);
  }
  // Every file the capture writes holds exactly these messages.
  void ExpectCaptured(const std::vector<Lines>& messages, const std::string& context) const {
    // Works out the index from the messages themselves. Offsets count bytes from 1: if the first
    // message takes 400 bytes, the second starts at 401. Line counts include the 7 header lines,
    // so kDemo1 with its two lines of text counts 9.
    std::vector<std::size_t> offsets;
    std::vector<std::size_t> lineCounts;
    std::size_t offset = 1;
    for (const Lines& message : messages) {
      offsets.push_back(offset);
      lineCounts.push_back(message.size());
      offset += Bytes({message}).size();
    }
    EXPECT_EQ(Read("$current.txt"), Bytes(messages)) << context;
    EXPECT_EQ(Read("zekdat/$current.rec"), NumberLines(offsets)) << context;
    EXPECT_EQ(Read("zekdat/$current.num"), NumberLines(lineCounts)) << context;
    // Expects the same number in $current.mes and $zeksave.con, which holds only while the capture
    // file and the saved list began together. A test that writes its own saved count has to read
    // the two files itself.
    EXPECT_EQ(Read("zekdat/$current.mes"), NumberLines({messages.size()})) << context;
    EXPECT_EQ(Read("zekdat/$zeksave.$$$"), SavedEntries(messages)) << context;
    EXPECT_EQ(Read("zekdat/$zeksave.con"), NumberLines({messages.size()})) << context;
    EXPECT_EQ(Read("zekdat/ORIGINAL.ZEK"), std::string(datastore::kCaptureStamp) + "\r\n")
        << context;
    // The capture stamp: 1 January 1980, 01:01, local time.
    struct stat info {};
    // A fatal assertion in a helper leaves only the helper, so the test that called it goes on.
    ASSERT_EQ(stat((install_ / "$current.txt").c_str(), &info), 0) << context;
    std::tm local{};
    // The stamp is compared as local time because that is how it is defined; the seconds are left
    // out of the comparison.
    localtime_r(&info.st_mtime, &local);
    EXPECT_EQ(std::vector<int>({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min}),
              std::vector<int>({1980, 1, 1, 1, 1}))
        << context;
  }
  // Each entry is looked for on its own, so their order is not checked. Where lines must follow
  // one another directly, the caller joins them with \n into one entry.
  static void ExpectSummary(const std::string& screen, const Lines& lines) {
    for (const std::string& line : lines) EXPECT_NE(screen.find(line), std::string::npos) << line;
  }

  // Initialised when the fixture is constructed, before SetUp runs, so root_ must already have its
  // value by then.
  const fs::path packets_ = root_ / "packets";
};

TEST_F(PacketCapture, FixturePacketsAreCapturedAsTheReaderWouldWriteThem) {
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(kFixtures);
  struct Case {
    std::function<fs::path()> packet;
    std::vector<Lines> messages;
    Lines summary;  // after the "Packet:" line
  };
  const fs::path qwknet = kFixtures / "qwknet";
  // The packet is a function so that the pcboard archive is built only when its turn comes. Only
  // MULTICNF is expected to report the damaged conference list in its summary.
  const Case cases[] = {
      {[&] { return qwknet / "MULTICNF.QWK"; },
       {kMulticnf1, kMulticnf2, kMulticnf3},
       {"   BBS: MultiConf Demo BBS", kDamagedNames, "Conference 0: 1 message",
        "Conference 1: 2 messages", "Captured 3 messages."}},
      {[&] { return qwknet / "DEMO1.QWK"; },
       {kDemo1},
       {"   BBS: Demo BBS", "Conference 0: 1 message", "Captured 1 message."}},
      {[&] { return qwknet / "ANSI_DEMO.QWK"; }, {kAnsiDemo}, {"Captured 1 message."}},
      {[&] { return PcboardPacket(); },
       {kPcboard},
       {"Conference 0 Main Board: 1 message", "Captured 1 message."}},
  };
  for (const Case& c : cases) {
    // Captures add up, so without this each case would find the messages of the ones before it in
    // every file.
    ClearCapture();
    const fs::path packet = c.packet();
    // The packet's bytes are kept so that the last check of the loop can show that it was only
    // read.
    const std::string before = zek_test::ReadHostFile(packet);
    const zek_test::ProgramResult run = RunZekqwk({packet.string()});
    ASSERT_EQ(run.status, 0) << packet << run.err;
    ExpectCaptured(c.messages, packet.string());
    ExpectSummary(run.out, {"Packet: " + packet.string()});
    ExpectSummary(run.out, c.summary);
    EXPECT_EQ(zek_test::ReadHostFile(packet), before) << packet;
  }
  // The pcboard packet's names are known, so the damage line is the qwknet ones' alone.
  EXPECT_EQ(RunZekqwk({PcboardPacket().string()}).out.find(kDamagedNames), std::string::npos);
}

TEST_F(PacketCapture, ConferenceNumbersChooseTheMessagesAndPacketsAddUp) {
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(kFixtures);
  const std::string multicnf = (kFixtures / "qwknet" / "MULTICNF.QWK").string();
  // Conference 4003 has no messages in this packet. That is no error as long as another conference
  // asked for has some.
  const zek_test::ProgramResult first = RunZekqwk({multicnf, "1", "4003"});
  ASSERT_EQ(first.status, 0) << first.err;
  ExpectSummary(first.out, {"Conference 1: 2 messages", "Captured 2 messages."});
  // A conference that was not asked for is left out of the summary as well as out of the capture
  // file.
  EXPECT_EQ(first.out.find("Conference 0"), std::string::npos);
  ExpectCaptured({kMulticnf2, kMulticnf3}, "conference 1");

  // The second packet is appended: its offset goes on from the end of the two earlier messages,
  // and both counts rise from 2 to 3.
  ASSERT_EQ(RunZekqwk({(kFixtures / "qwknet" / "DEMO1.QWK").string()}).status, 0);
  ExpectCaptured({kMulticnf2, kMulticnf3, kDemo1}, "then DEMO1");

  // No message of the conferences asked for: nothing is touched.
  const FileStates before = Files();
  // Finding nothing to capture is still a success with status 0, unlike a refused packet, which
  // gives 1.
  const zek_test::ProgramResult none = RunZekqwk({multicnf, "5"});
  EXPECT_EQ(none.status, 0);
  ExpectSummary(none.out, {"No messages captured."});
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});

  // A word in place of a number is a mistake in the command line, so the status is 2, and it must
  // be caught before any file is written.
  const zek_test::ProgramResult word = RunZekqwk({multicnf, "General"});
  EXPECT_EQ(word.status, 2);
  EXPECT_NE(word.err.find("\"General\" is not a conference number"), std::string::npos);
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

TEST_F(PacketCapture, KilledMessagesAreLeftOutAndAFiledCaptureStartsAfresh) {
  // No conference has been filed yet, so the first capture must not claim to replace an earlier
  // one.
  const zek_test::ProgramResult first = RunZekqwk({MadePacket("one.qwk", 1).string()});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out.find("begins anew"), std::string::npos) << first.out;
  // The viewer has filed the capture: its stamp stands in CONFDATE.DAT.
  Write("zekdat/CONFDATE.DAT",
        "03-04-199305:06:08\r\n" + std::string(datastore::kCaptureStamp) + "\r\n");
  // Two messages, of which the second carries the killed flag 0xE2. Only "kept" may reach the
  // capture file and the total.
  const fs::path packet = Packet(
      "killed.qwk",
      {{"CONTROL.DAT", qwk_test::ControlDat("Beta BBS", {{"7", "PASCAL"}})},
       {"MESSAGES.DAT",
        qwk_test::MessagesDat({qwk_test::MessageBlocks({.number = "1", .conference = 7}, "kept"),
                               qwk_test::MessageBlocks({.number = "2", .flag = 0xE2}, "gone")})}});
  const zek_test::ProgramResult run = RunZekqwk({packet.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // One string with \n in it, so the notice must stand directly between the conference lines and
  // the total.
  ExpectSummary(run.out, {"Conference 7 PASCAL: 1 message\nThe capture file begins anew: the "
                          "last one was filed into conferences.\nCaptured 1 message."});
  const Lines kept = {kSeparator,
                      " BBS: Beta BBS",
                      "Date: 12-24-93 (10:00)             Number: 1",
                      "From: ANN READER                   Refer#: NONE",
                      "  To: ALL                           Recvd: NO",
                      "Subj: Hello                          Conf: (7) PASCAL",
                      kRule,
                      "kept"};
  // The offset is 1 again and both counts are 1, so the reset has emptied the index files and the
  // saved list along with the capture file.
  ExpectCaptured({kept}, "after the reset");
  // Only the line with the capture's stamp is taken out. The other line must survive, and the new
  // capture no longer counts as filed.
  EXPECT_EQ(Read("zekdat/CONFDATE.DAT"), "03-04-199305:06:08\r\n");
}

TEST_F(PacketCapture, BadPacketsAreRefusedAndChangeNoFile) {
  const std::string control = qwk_test::ControlDat("Beta BBS", {{"0", "Main"}});
  const std::string good = qwk_test::MessageBlocks({}, "fine");
  // Pairs the given MESSAGES.DAT with a sound CONTROL.DAT, so that the messages are the only
  // possible reason for the refusal.
  auto zipped = [&](const std::string& messagesDat) {
    return std::vector<Member>{{"CONTROL.DAT", control}, {"MESSAGES.DAT", messagesDat}};
  };
  struct Case {
    const char* name;
    std::vector<Member> members;  // empty: a file that is not a ZIP archive
    std::string reason;
  };
  // In the last three cases the fault is in message 2, after a good message 1. Refusing them must
  // therefore not leave the first message behind. The good one takes two blocks after the opening
  // block, which puts the bad header at block 4.
  const Case cases[] = {
      {"text.qwk", {}, "it is not a ZIP archive"},
      {"nocontrol.qwk",
       {{"MESSAGES.DAT", qwk_test::MessagesDat({good})}},
       "it holds no CONTROL.DAT"},
      {"nomessages.qwk", {{"CONTROL.DAT", control}}, "it holds no MESSAGES.DAT"},
      {"zero.qwk",
       zipped(qwk_test::MessagesDat({good, qwk_test::MessageBlocks({.blocks = "0"}, "")})),
       "the header of message 2 (block 4) counts 0 blocks"},
      {"past.qwk",
       zipped(qwk_test::MessagesDat({good, qwk_test::MessageBlocks({.blocks = "9"}, "")})),
       "the header of message 2 (block 4) counts blocks past the end of MESSAGES.DAT"},
      {"garbage.qwk",
       zipped(qwk_test::MessagesDat({good, std::string(128, '\x7F') + std::string(128, ' ')})),
       "the header of message 2 (block 4) has no block count"},
  };
  // Makes a real capture first, so the refused packets have existing files that they could spoil.
  ASSERT_EQ(RunZekqwk({MadePacket("one.qwk", 1).string()}).status, 0);
  const FileStates before = Files();
  for (const Case& c : cases) {
    const fs::path packet = packets_ / c.name;
    if (c.members.empty())
      zek_test::WriteHostFile(packet, "Not an archive at all, only some text.\r\n");
    else
      qwk_test::WriteZip(packet, c.members);
    const std::string packetBytes = zek_test::ReadHostFile(packet);
    const zek_test::ProgramResult run = RunZekqwk({packet.string()});
    EXPECT_EQ(run.status, 1) << c.name;
    // The reason is expected to be followed at once by a full stop, so nothing may be added to it
    // unnoticed.
    EXPECT_NE(run.err.find(packet.string() + ": " + c.reason + "."), std::string::npos)
        << c.name << ": " << run.err;
    EXPECT_NE(run.err.find("Nothing was captured."), std::string::npos) << c.name;
    // Compared with the state before the first bad packet, so a change made by any of them would
    // show.
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(zek_test::ReadHostFile(packet), packetBytes) << c.name;
  }
  // Nothing was made beside the packets either.
  EXPECT_EQ(std::distance(fs::directory_iterator(packets_), fs::directory_iterator()),
            std::ssize(cases));
}

// Members whose bytes are not what the archive says, and packets larger than any
// capture file: each is refused with its reason, and every file is left as it was.
TEST_F(PacketCapture, DamagedAndLyingMembersAreRefused) {
  const std::string control = qwk_test::ControlDat("Beta BBS", {{"0", "Main"}});
  // An opening block and two messages of two blocks each: 5 blocks, 640 bytes in all. The cases
  // that falsify the size claim far more than this, and less.
  const std::string messages = qwk_test::MessagesDat(
      {qwk_test::MessageBlocks({}, "first text"), qwk_test::MessageBlocks({}, "second text")});
  // A fault found while filing comes before a CRC that is wrong further on.
  const std::string longThenDamaged = qwk_test::MessagesDat(
      {qwk_test::MessageBlocks({}, "first text"),
       qwk_test::MessageBlocks({.number = "7"}, std::string(32761, '\xE3') + "last"),
       qwk_test::MessageBlocks({}, std::string(200000, 'y'))});
  std::string tooMany(128, ' ');
  // The loop includes both 0 and 32767, so it adds 32768 messages, one more than a capture file
  // can hold.
  for (int i = 0; i <= 32767; ++i) tooMany += qwk_test::MessageBlocks({}, "");
  struct Case {
    const char* name;
    std::vector<Member> members;
    // Called with the path once the archive has been written; nullptr leaves the archive as it is.
    std::function<void(const fs::path&)> spoil;
    std::string reason;
  };
  // The claimed size 0xFFFFFF00 is the 4294967040 of the message. The 64 MB of zeros are refused
  // at the very first header, which has no block count. In longcrc both faults are present, and
  // the one in message 7 must be the one reported.
  const Case cases[] = {
      {"crc.qwk",
       {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messages, true}},
       [&](const fs::path& p) { qwk_test::DamageStoredBytes(p, messages); },
       "its MESSAGES.DAT is damaged: its CRC does not match"},
      {"controlcrc.qwk",
       {{"CONTROL.DAT", control, true}, {"MESSAGES.DAT", messages}},
       [&](const fs::path& p) { qwk_test::DamageStoredBytes(p, control); },
       "its CONTROL.DAT is damaged: its CRC does not match"},
      {"claims4g.qwk",
       {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messages}},
       [](const fs::path& p) { qwk_test::ClaimSize(p, "MESSAGES.DAT", 0xFFFFFF00U); },
       "its MESSAGES.DAT does not hold the 4294967040 bytes its archive claims"},
      {"claimsless.qwk",
       {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messages}},
       [](const fs::path& p) { qwk_test::ClaimSize(p, "MESSAGES.DAT", 256); },
       "its MESSAGES.DAT does not hold the 256 bytes its archive claims"},
      {"zeros.qwk",
       {{"CONTROL.DAT", control}, {"MESSAGES.DAT", std::string(64 << 20, '\0')}},
       nullptr,
       "the header of message 1 (block 2) has no block count"},
      {"longest.qwk",
       {{"CONTROL.DAT", control},
        {"MESSAGES.DAT", qwk_test::MessagesDat({qwk_test::MessageBlocks(
                             {.number = "7"}, std::string(32761, '\xE3') + "last")})}},
       nullptr,
       "message 7 has more than 32767 lines"},
      {"longcrc.qwk",
       {{"CONTROL.DAT", control}, {"MESSAGES.DAT", longThenDamaged, true}},
       [&](const fs::path& p) { qwk_test::DamageStoredBytes(p, longThenDamaged); },
       "message 7 has more than 32767 lines"},
      {"toomany.qwk",
       {{"CONTROL.DAT", control}, {"MESSAGES.DAT", tooMany}},
       nullptr,
       "it holds more messages than a capture file can (32767)"},
  };
  ASSERT_EQ(
      RunZekqwk(
          {Packet("first.qwk", {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messages}}).string()})
          .status,
      0);
  const FileStates before = Files();
  for (const Case& c : cases) {
    const fs::path packet = Packet(c.name, c.members);
    // An empty std::function tests false, and calling it would throw, so the cases without damage
    // must skip this call.
    if (c.spoil) c.spoil(packet);
    const zek_test::ProgramResult run = RunZekqwk({packet.string()});
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
    // Unlike the test above, this asks for no full stop after the reason, so the program's message
    // may go on beyond it.
    EXPECT_NE(run.err.find(packet.string() + ": " + c.reason), std::string::npos)
        << c.name << ": " << run.err;
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << c.name;
  }
}

// HEADERS.DAT says which texts are flowed and UTF-8; VOTING.DAT holds the polls'
// answers. Ballots are counted, not captured; a section at an offset where no message
// starts changes nothing.
TEST_F(PacketCapture, HeadersAndVotesShapeTheMessages) {
  // 70 + 1 + 20 = 91 columns, too long for one captured line. The blank between the words is where
  // it must break.
  const std::string longLine = std::string(70, 'a') + " " + std::string(20, 'b');
  // Message 1 has a blank before its 0xE3, which in flowed text joins the next line to it. Number
  // 2 becomes a poll through VOTING.DAT, 3 and 4 are empty ballots in reply to it, and 5 has the
  // same status but words of its own. The literals are split where the next letter would be read
  // as part of the hex escape.
  const std::vector<std::string> messages = {
      qwk_test::MessageBlocks({.subject = "Ma\xC3\xB1"
                                          "ana"},
                              "Jos\xC3\xA9 wrote a soft \xE3"
                              "broken line.\xE3"),
      qwk_test::MessageBlocks({.status = 'V', .subject = "Editors"}, ""),
      qwk_test::MessageBlocks({.status = 'V', .replyTo = "2"}, ""),
      qwk_test::MessageBlocks({.status = 'V', .replyTo = "2"}, ""),
      qwk_test::MessageBlocks({.status = 'V'}, "A vote with words"),
      qwk_test::MessageBlocks({}, longLine + "\xE3\xE2\x80\x9Cquoted\xE2\x80\x9D"),
  };
  // Each message above is a header block and one text block, so message n starts at
  // block 2n - 1.
  const auto offset = [](int n) { return (2 * n - 1) * 128; };
  // offset(1) is 128, so the first section is [80] and describes message 1. [7] and [581], one
  // byte past the start of message 6 at 1408, match no message and must be passed over.
  char sections[256];
  std::snprintf(sections, sizeof sections,
                "[%x]\r\nUtf8 = true\r\nFormat = flowed\r\n[7]\r\nFormat = flowed\r\n"
                "[%X]\r\nFormat = flowed\r\n",
                offset(1), offset(6) + 1);
  // The section is [180], the offset 384 of message 2. The answers are given out of order, and
  // must come out as 1, 2, 10: sorted as numbers, since sorting them as text would put 10 before
  // 2.
  char voting[256];
  std::snprintf(voting, sizeof voting,
                "[%x]\r\nQuestion = Which editor is the best one of all?\r\n"
                "Answer2 = ed\r\nAnswer1 = vi\r\nAnswer10 = none\r\n",
                offset(2));
  const fs::path packet =
      Packet("extended.qwk", {{"CONTROL.DAT", qwk_test::ControlDat("Beta BBS", {{"0", "Main"}})},
                              {"MESSAGES.DAT", qwk_test::MessagesDat(messages)},
                              {"HEADERS.DAT", sections},
                              {"VOTING.DAT", voting}});
  const zek_test::ProgramResult run = RunZekqwk({packet.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // Messages 1, 2, 5 and 6 are captured and 3 and 4 are counted as votes. The status 'V' alone
  // does not make a message a ballot: the poll and the vote with words are kept.
  ExpectSummary(run.out, {"Conference 0 Main: 4 messages\n2 votes not captured\n"
                          "Captured 4 messages."});
  const std::string captured = Read("$current.txt");
  const std::string rule = kRule + "\r\n";
  // The subject in UTF-8 shrinks to 6 bytes, and 25 blanks bring Conf: to column 37. The question
  // is cut to 30 characters in the subject line but stands whole in the text. The curly quotes of
  // message 6 turn into plain ones, though no section describes that message.
  for (const std::string& expected : {
           "Subj: Ma\xA4"
           "ana" +
               std::string(25, ' ') + "Conf: (0) Main\r\n" + rule +
               "Jos\x82 wrote a soft broken line.\r\n",
           "Subj: Which editor is the best one o Conf: (0) Main\r\n" + rule +
               "Which editor is the best one of all?\r\n\r\n1. vi\r\n2. ed\r\n10. none\r\n",
           rule + "A vote with words\r\n",
           rule + std::string(70, 'a') + "\r\n" + std::string(20, 'b') + "\r\n\"quoted\"\r\n",
       }) {
    EXPECT_NE(captured.find(expected), std::string::npos) << expected << "\nin\n" << captured;
  }
}

// HEADERS.DAT and VOTING.DAT that are cut, hold garbage or name no message: the
// messages are captured as without them.
TEST_F(PacketCapture, DamagedSectionFilesAreIgnored) {
  // The blank before 0xE3 makes the result visible: if a damaged section were taken as flowed, the
  // two lines would be captured as one.
  const std::string text = "A soft \xE3line";
  const std::string messagesDat = qwk_test::MessagesDat(
      {qwk_test::MessageBlocks({}, text), qwk_test::MessageBlocks({.status = 'V'}, "")});
  // A fixed seed gives the same 2 MB of garbage on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string garbage(2 << 20, '\0');
  for (char& ch : garbage) ch = static_cast<char>(random());
  // [80] is the offset of message 1, so the second entry does reach a message; it has no effect
  // only because "flo" is not "flowed".
  const std::string sections[] = {
      "[8",                                            // cut inside the section's name
      "[80]\r\nFormat = flo",                          // cut inside a value: not flowed
      "[zz]\r\nFormat = flowed\r\n[]\r\nUtf8 = true",  // names that are no offsets
      std::string(100000, '[') + "\r\n" + std::string(100000, '='),
      garbage,
  };
  for (const std::string& damaged : sections) {
    ClearCapture();
    // The same damage goes into both files, so each case tries the reader of headers and the
    // reader of votes at once.
    const fs::path packet =
        Packet("damaged.qwk", {{"CONTROL.DAT", qwk_test::ControlDat("Beta BBS", {{"0", "Main"}})},
                               {"MESSAGES.DAT", messagesDat},
                               {"HEADERS.DAT", damaged},
                               {"VOTING.DAT", damaged}});
    const zek_test::ProgramResult run = RunZekqwk({packet.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Message 2 has no text and gets no question from the damaged VOTING.DAT, so it is counted as
    // a vote.
    ExpectSummary(run.out, {"1 vote not captured\nCaptured 1 message."});
    // Both lines are still separate, and the first keeps its blank at the end.
    EXPECT_NE(Read("$current.txt").find(kRule + "\r\nA soft \r\nline\r\n"), std::string::npos)
        << damaged.substr(0, 40);
  }
}

TEST_F(PacketCapture, AFullDiskPartWayPutsEveryFileBack) {
  ASSERT_EQ(RunZekqwk({MadePacket("one.qwk", 1).string()}).status, 0);
  const FileStates before = Files();
  // Room for the small files' journal records but not for the packet's messages.
  const auto limit = static_cast<rlim_t>(Read("$current.txt").size() + 200);
  // The two rules of a message alone take 154 bytes with their line ends, so three messages need
  // at least 462 more bytes where only 200 are left.
  const zek_test::ProgramResult run = RunZekqwk({MadePacket("three.qwk", 3).string()}, limit);
  EXPECT_EQ(run.status, 1);
  // This wording differs from the "Nothing was captured." of a refused packet: here writing had
  // begun and had to be undone.
  EXPECT_NE(run.err.find("The packet was NOT captured: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Every file was put back as it was."), std::string::npos) << run.err;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

// A packet filed in several batches that fails in a later one, by a full disk or by
// a CRC found wrong at the member's end: the batches already written are taken back
// with everything else.
TEST_F(PacketCapture, AFaultInALaterBatchPutsEveryFileBack) {
  std::vector<std::string> messages;
  const std::string line = std::string(70, 'x') + "\xE3";
  // Each text is 150 lines of 70 characters. Captured with CR LF that is 10800 bytes, so 300
  // messages come to 3240000 bytes before their headers are added.
  for (int i = 0; i < 300; ++i) {
    std::string text;
    for (int j = 0; j < 150; ++j) text += line;
    messages.push_back(qwk_test::MessageBlocks({.number = std::to_string(i + 1)}, text));
  }
  const std::string control = qwk_test::ControlDat("Beta BBS", {{"0", "Main"}});
  const std::string messagesDat = qwk_test::MessagesDat(messages);
  const fs::path packet =
      Packet("large.qwk", {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messagesDat}});
  const fs::path damaged =
      Packet("damaged.qwk", {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messagesDat, true}});
  qwk_test::DamageStoredBytes(damaged, messagesDat);
  // The capture file exists but is empty, so putting it back means it must be there again with no
  // bytes, not merely be gone.
  Write("$current.txt", "");
  const FileStates before = Files();
  const zek_test::ProgramResult crc = RunZekqwk({damaged.string()});
  EXPECT_EQ(crc.status, 1);
  EXPECT_NE(
      crc.err.find(damaged.string() + ": its MESSAGES.DAT is damaged: its CRC does not match."),
      std::string::npos)
      << crc.err;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
  // About 3.2 MB of capture, batches of 1 MB: the limit stops the third.
  const zek_test::ProgramResult run = RunZekqwk({packet.string()}, 2500000);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The packet was NOT captured: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Every file was put back as it was."), std::string::npos) << run.err;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
  // The same packet without the limit goes through, so the limit was what stopped it, and the two
  // failed runs left nothing that hinders a later one.
  ASSERT_EQ(RunZekqwk({packet.string()}).status, 0);
  EXPECT_EQ(Read("zekdat/$current.mes"), " 300 \r\n");
}

TEST_F(PacketCapture, APacketPastTheMostMessagesSavesNothing) {
  // The packet is made once and used for both runs, so only the saved count differs between the
  // refusal and the success.
  const std::string three = MadePacket("three.qwk", 3).string();
  ASSERT_EQ(RunZekqwk({MadePacket("one.qwk", 1).string()}).status, 0);
  // Three more messages would pass the 32767 the saved count can hold.
  Write("zekdat/$zeksave.con", " 32765 \r\n");
  const FileStates before = Files();
  // 32765 + 3 = 32768, one too many. The packet is refused as a whole; the two messages that would
  // still fit are not captured.
  const zek_test::ProgramResult full = RunZekqwk({three});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("The capture file is full: 3 more messages would pass the 32767"),
            std::string::npos)
      << full.err;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});

  // 32764 + 3 = 32767, exactly the most allowed, so this run must succeed.
  Write("zekdat/$zeksave.con", " 32764 \r\n");
  ASSERT_EQ(RunZekqwk({three}).status, 0);
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 32767 \r\n");
  // The capture file holds 1 + 3 messages. Its own count is far from the limit, so it was the
  // saved list's count that refused the run before.
  EXPECT_EQ(Read("zekdat/$current.mes"), " 4 \r\n");
}

TEST_F(PacketCapture, ARecordThatLeadsToAnotherInstallIsRefused) {
  // "my inst2" sorts before "my install": made later, it takes the alias MYINST~1 that
  // the first install's record holds.
  const fs::path aliased = root_ / "my install";
  const fs::path sibling = root_ / "my inst2";
  // The order matters: the second setup is what makes the first install's record lead to the wrong
  // folder.
  ASSERT_EQ(RunSetup(aliased).status, 0);
  ASSERT_EQ(RunSetup(sibling).status, 0);
  const zek_test::ProgramResult run =
      RunProgramAt(aliased / "zekqwk", {MadePacket("one.qwk", 1).string()}, std::nullopt);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("You must run 'SETUPZEK' again for the install in\n" + aliased.string() +
                         "\nIts install path C:\\MYINST~1\\ no longer leads there.\n"
                         "Nothing was captured."),
            std::string::npos)
      << run.err;
  // Neither folder may receive a capture: not the one the program was started in, nor the one its
  // record now leads to.
  EXPECT_FALSE(fs::exists(aliased / "$current.txt"));
  EXPECT_FALSE(fs::exists(sibling / "$current.txt"));
}

TEST_F(PacketCapture, ASummaryOfManyConferencesKeepsItsTotalOnTheScreen) {
  std::vector<std::pair<std::string, std::string>> conferences;
  std::vector<std::string> messages;
  // One message in each of 30 conferences, so the number of conferences and the total of messages
  // are both 30.
  for (int i = 0; i < 30; ++i) {
    conferences.emplace_back(std::to_string(i), "Area " + std::to_string(i));
    messages.push_back(qwk_test::MessageBlocks({.conference = i}, "text"));
  }
  const std::string control = qwk_test::ControlDat("Beta BBS", conferences);
  const fs::path packet = Packet(
      "many.qwk", {{"CONTROL.DAT", control}, {"MESSAGES.DAT", qwk_test::MessagesDat(messages)}});
  const zek_test::ProgramResult run = RunZekqwk({packet.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // Rows 5 to 22 list conferences 0 to 17; row 23 counts the rest, row 24 the total.
  ExpectSummary(run.out, {"Conference 17 Area 17: 1 message\n... and 12 more conferences\n"
                          "Captured 30 messages."});
  EXPECT_EQ(run.out.find("Conference 18 "), std::string::npos);

  // With ballots, their line stays too, above the total.
  messages.push_back(qwk_test::MessageBlocks({.status = 'V'}, ""));
  // Two messages with status 'V' and no text are ballots. They add a line to the summary but
  // nothing to the total of 30.
  messages.push_back(qwk_test::MessageBlocks({.status = 'V'}, ""));
  const fs::path voted = Packet(
      "voted.qwk", {{"CONTROL.DAT", control}, {"MESSAGES.DAT", qwk_test::MessagesDat(messages)}});
  const zek_test::ProgramResult votes = RunZekqwk({voted.string()});
  ASSERT_EQ(votes.status, 0) << votes.err;
  // The votes line takes one row from the list: 17 conferences are shown, 0 to 16, and 13 are
  // counted, where it was 18 and 12 before. Both make 30.
  ExpectSummary(votes.out, {"Conference 16 Area 16: 1 message\n... and 13 more conferences\n"
                            "2 votes not captured\nCaptured 30 messages."});
  EXPECT_EQ(votes.out.find("Conference 17 "), std::string::npos);
}

}  // namespace
