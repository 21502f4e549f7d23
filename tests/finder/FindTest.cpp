// zekfind over a small install the test writes: a table of queries (words, several
// words, the header only, sender, subject, conference, no hit, a file without an
// index, one whose index does not fit), the hit line's columns, unreadable files and
// the exit statuses of the installed program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "finder/FindAll.h"
#include "finder/FindQuery.h"
#include "finder/HeaderFields.h"
#include "tests/finder/MailFixture.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Unprivileged.h"

namespace {

using namespace finder_test;

// Runs searches over a small install on disk and checks the hits, the messages and the exit
// status. Find parses the arguments and calls FindAll in this process with memory streams in place
// of the standard ones, and Hits boils the output down to file and message number. The fixture
// writes four files whose indexes differ: fitting, absent or wrong. Two tests need no install, as
// they check header parsing and bad command lines directly, and the last one starts the installed
// program itself.
struct FindResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs one search in-process, the way zekfind does after its install check.
FindResult Find(const zek_test::InstallDir& install, const std::vector<std::string>& args) {
  // The views point into args, which therefore has to outlive the parsed command.
  const std::vector<std::string_view> views(args.begin(), args.end());
  const finder::ParsedCommand command = finder::ParseCommand(views);
  // A command that does not parse ends here, before any stream is opened that would need closing.
  if (!command.error.empty()) return {finder::kFault, "", command.error};
  char* outBytes = nullptr;
  char* errBytes = nullptr;
  std::size_t outSize = 0;
  std::size_t errSize = 0;
  std::FILE* out = open_memstream(&outBytes, &outSize);
  std::FILE* err = open_memstream(&errBytes, &errSize);
  FindResult result;
  result.status = finder::FindAll(finder::InstallTargets(install.ProgramDir(), command.query),
                                  command.query, {}, out, err);
  // The buffer pointers and sizes of a memory stream are valid only after a flush or close, so
  // both streams are closed before they are read. The buffers then belong to the caller and are
  // freed below.
  std::fclose(out);
  std::fclose(err);
  result.out.assign(outBytes, outSize);
  result.err.assign(errBytes, errSize);
  std::free(outBytes);
  std::free(errBytes);
  return result;
}

// "file number" of each hit line, in order; the count line is left out.
std::vector<std::string> Hits(const std::string& out) {
  std::vector<std::string> hits;
  std::size_t from = 0;
  while (from < out.size()) {
    const std::size_t end = out.find('\n', from);
    const std::string line = out.substr(from, end - from);
    // Without this test a last line lacking its newline would make end + 1 wrap round to 0, and
    // the loop would start over for ever.
    from = end == std::string::npos ? out.size() : end + 1;
    if (line.find(" found in ") != std::string::npos) continue;
    // The file label fills the first 12 columns, padded with spaces that are trimmed here.
    std::string label = line.substr(0, 12);
    label.erase(label.find_last_not_of(' ') + 1);
    // The number is right-aligned in six columns, after the label, one space and 16 columns of
    // conference name. In a line for "(05)0" and message 2, the digit is at offset 34, the last of
    // 29 to 34.
    std::string number = line.substr(12 + 1 + 16, 6);
    number.erase(0, number.find_first_not_of(' '));
    hits.push_back(label + " " + number);
  }
  return hits;
}

class FindTest : public ::testing::Test {
 protected:
  // The same words turn up in subjects, senders and bodies of different messages, so a query that
  // looks in the wrong place gives a different list. In (05)0, for example, message 2 has "init"
  // in its subject but not in its body.
  void SetUp() override {
    WriteConference(
        install_, "(05)0",
        MakeMessageFile({
            {"12-01-26",
             "John Smith",
             "Modem init",
             "5",
             {"the modem init string is AT&F", "regards"}},
            {"12-02-26", "Ann Lee", "Re: Modem init", "5", {"I use ATZ", "Jos\x82 says hi"}},
            {"12-03-26", "Bob Ray", "Printers", "5", {"a laser printer", "and a modem"}},
        }));
    WriteConference(install_, "(07)0",
                    MakeMessageFile({
                        {"12-04-26", "Carl", "Modems at night", "7", {"the init string of Carl"}},
                        {"12-05-26", "Ann Lee", "Weather", "7", {"rain"}},
                    }),
                    /*indexed=*/false);
    WriteCapture(install_, MakeMessageFile({{"12-06-26", "Dee", "Init strings", "9", {"ATZ"}}}));
    MessageFile spoilt = MakeMessageFile({
        {"12-07-26", "Eve", "Spoilt one", "12", {"modem"}},
        {"12-08-26", "Fay", "Spoilt two", "12", {"nothing"}},
    });
    spoilt.rec = " 1 \r\n 99999 \r\n";  // the second position lies past the end
    WriteConference(install_, "(12)0", spoilt);
  }

  zek_test::InstallDir install_;
};

// Every word must occur in the same message, but on any line and in any order: "string carl night"
// takes "night" from the subject and the rest from the body. A conference number matches with or
// without its leading zero. The capture file comes first, as "$" sorts before "(".
TEST_F(FindTest, QueriesFindTheirMessagesInFileOrder) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> hits;
  } cases[] = {
      {{"init"}, {"$current.txt 1", "(05)0 1", "(05)0 2", "(07)0 1"}},
      {{"INIT"}, {"$current.txt 1", "(05)0 1", "(05)0 2", "(07)0 1"}},
      {{"modem", "string"}, {"(05)0 1", "(07)0 1"}},  // the words on different lines too
      {{"string", "carl", "night"}, {"(07)0 1"}},
      {{"--header", "modem"}, {"(05)0 1", "(05)0 2", "(07)0 1"}},
      {{"--from", "ann lee"}, {"(05)0 2", "(07)0 2"}},
      {{"--subject", "init"}, {"$current.txt 1", "(05)0 1", "(05)0 2"}},
      {{"--conf", "5", "modem"}, {"(05)0 1", "(05)0 2", "(05)0 3"}},
      {{"--conf", "07"}, {"(07)0 1", "(07)0 2"}},
      {{"--from", "ann", "--subject", "weather", "rain"}, {"(07)0 2"}},
      {{"rain"}, {"(07)0 2"}},               // the file without an index
      {{"spoilt"}, {"(12)0 1", "(12)0 2"}},  // the index that does not fit
      {{"jos\xc3\xa9"}, {"(05)0 2"}},        // typed as UTF-8, stored as 130
      {{"JOS\xc3\x89"}, {}},                 // only A-Z fold: É is not é
      {{"--", "--header"}, {}},              // a word, not the option
      {{"nowhere"}, {}},
  };
  for (const Case& c : cases) {
    const FindResult result = Find(install_, c.args);
    std::string name;
    for (const std::string& arg : c.args) name += arg + " ";
    EXPECT_EQ(Hits(result.out), c.hits) << name;
    // The status follows from the hits alone: files that had to be scanned for want of a fitting
    // index do not turn it into a fault.
    EXPECT_EQ(result.status, c.hits.empty() ? finder::kNothingFound : finder::kFound) << name;
  }
}

TEST_F(FindTest, LinesAreAlignedAndEndInTheCount) {
  const FindResult result = Find(install_, {"ann"});
  // The count names all the files searched, not just the two with hits.
  EXPECT_EQ(result.out,
            "(05)0        Talk 5               2  12-02-26  Ann Lee               Re: Modem init\n"
            "(07)0        Talk 7               2  12-05-26  Ann Lee               Weather\n"
            "2 messages found in 4 files\n");
  // With --count the number stands alone, without hit lines or the closing sentence.
  EXPECT_EQ(Find(install_, {"--count", "init"}).out, "4\n");
}

TEST_F(FindTest, FilesWithoutAFittingIndexAreScannedAndSaidSo) {
  const FindResult result = Find(install_, {"modem"});
  // Notes about indexes go to the error stream, so the hit lines stay clean for other programs to
  // read.
  EXPECT_NE(result.err.find("zekfind: (07)0: it has no index files, so its separators were "
                            "scanned instead\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("zekfind: (12)0: its index does not fit the file"), std::string::npos)
      << result.err;
  // A file whose index fits gets no note, although it has hits for this word.
  EXPECT_EQ(result.err.find("(05)0"), std::string::npos) << result.err;
  EXPECT_EQ(result.status, finder::kFound);
  // Searching must not create the index it found missing.
  EXPECT_FALSE(std::filesystem::exists(install_.DataHost() / "(07)0.rec")) << "nothing written";
}

TEST_F(FindTest, AnUnreadableFileIsNamedAndSkippedAndTheStatusIsTwo) {
  // Root can read a file whatever its mode, so the search below has to run as an ordinary user for
  // this to have an effect.
  std::filesystem::permissions(install_.DataHost() / "(05)0.txt", std::filesystem::perms::none);
  // That user may not own the install, so everything else in it is opened to all; otherwise other
  // files would fail too and hide the one being tested.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(install_.Host())) {
    if (entry.path().filename() != "(05)0.txt")
      std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
  }
  // The loop visits what lies below the install folder but not the folder itself, so that one is
  // handled separately.
  zek_test::OpenToOthers(install_.Host());
  const int status = zek_test::RunUnprivileged([&] {
    const FindResult result = Find(install_, {"modem"});
    const bool named = result.err.find("zekfind: (05)0: ") != std::string::npos;
    const bool othersFound = Hits(result.out) == std::vector<std::string>{"(07)0 1", "(12)0 1"};
    // The check can hand back just one small integer, so three results are packed into it: the
    // status times ten, plus 1 if the file was named and 2 if the others were still searched. With
    // status 2 and both true that makes 23.
    return result.status * 10 + (named ? 1 : 0) + (othersFound ? 2 : 0);
  });
  EXPECT_EQ(status, finder::kFault * 10 + 3);
}

// The conference a hit names is the one the parse files the message in: the first
// "(" at column 40 or later, whatever label stands before it.
TEST(HeaderFields, TheConferenceIsTheOneTheParseFilesBy) {
  // Padding to 39 puts the "(" exactly at column 40, the first place that counts. A conference
  // without a name uses its number as the name, and one without a closing parenthesis has no
  // number and keeps the whole rest as its name.
  struct Case {
    std::string line;
    std::string number, name;
  } const cases[] = {
      {Padded("Subj: Hi", 37) + "Conf: (5) Talk 5", "5", "Talk 5"},
      {Padded("Subj: Hi", 37) + "Conf: (5)", "5", "5"},
      {Padded("Subj: Hi", 39) + "(05) Talk", "05", "Talk"},  // no label
      {Padded("Subj: Hi", 37) + "Conf: (12 Talk", "", "(12 Talk"},
  };
  for (const Case& c : cases) {
    // The subject and conference share the sixth line of the header; the other lines can stay
    // blank for this check.
    const std::vector<std::string> lines = {"", "", "", "", "", c.line, ""};
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const finder::HeaderFields fields = finder::ReadHeaderFields(views);
    EXPECT_EQ(fields.conferenceNumber, c.number) << c.line;
    EXPECT_EQ(fields.conferenceName, c.name) << c.line;
    EXPECT_EQ(fields.subject, "Hi") << c.line;
  }
}

TEST(FindCommand, BadCommandLinesAreUsageErrors) {
  // A query needs a word or a filter with a value. --header only says where words are looked for,
  // so alone it is an error, while --from with a name is enough by itself.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"--header"}, {"--from"}, {"--conf", ""}, {"--colour", "x"}, {""}, {"  "}, {"a\nb"},
  };
  for (const auto& args : bad) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_FALSE(finder::ParseCommand(views).error.empty()) << args.size();
  }
}

TEST_F(FindTest, TheInstalledProgramWorksFromAnyFolderWithGrepsStatuses) {
  // The cases below run the installed program, so the test stops here if the setup fails.
  ASSERT_EQ(install_.Setup().status, 0);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outHolds;
  } cases[] = {
      {{"laser"}, 0, "(05)0        Talk 5               3"},
      {{"nowhere"}, 1, "0 messages found in 4 files"},
      {{}, 2, ""},
      {{"--bogus", "x"}, 2, ""},
      {{"--help"}, 0, "  --subject TEXT  only messages whose subject holds TEXT"},
  };
  for (const Case& c : cases) {
    // The program starts in "/" with drive C: mapped to the host's root, so it must find its data
    // from its own location and not from the current folder.
    const zek_test::ProgramResult run = zek_test::RunProgram(
        {install_.Host() / "zekfind", c.args, "/", {"ZEK_DRIVES=C=/"}, std::nullopt});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.outHolds), std::string::npos) << run.out;
    // A bad command line prints its usage on the error stream with status 2; an explicit --help
    // goes to standard output with status 0.
    if (c.status == 2) {
      EXPECT_NE(run.err.find("usage: zekfind"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
