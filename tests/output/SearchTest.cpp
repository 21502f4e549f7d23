// S and L: the matching of a word in a line, the message a search starts at, the four
// modes over a small file, the answers that search nothing, a key that stops the loop,
// and an advising search over thousands of real messages against a count of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output/search/SearchLoop.h"
#include "tests/output/OutputFixture.h"

namespace {

using namespace output_test;

struct MatchCase {
  std::string line;
  std::string word;  // as the prompt leaves it: upper case
  bool holds;
};

TEST(LineHoldsWord, MatchesAnywhereWithOnlyAsciiLettersFolded) {
  const MatchCase cases[] = {
      {"a swordfish swam", "ORD", true},
      {"Word", "ORD", true},
      {"or d", "ORD", false},
      {"to be or not", "TO BE", true},
      {"to  be", "TO BE", false},
      {"two  blanks", "  ", true},
      {"one blank", "  ", false},
      {std::string("nul\0 in the line ORD", 20), "ORD", true},
      {std::string("\0", 1), std::string("\0", 1), true},
      {"caf\x82", "CAF\x90", false},  // CP437 letters stay as they are
      {"caf\x82", "CAF\x82", true},
      {std::string(1 << 20, 'x') + "needle", "NEEDLE", true},
      {"", "A", false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(output::LineHoldsWord(c.line, c.word), c.holds) << c.line.substr(0, 40);
}

TEST(SearchStart, FromTheFirstOrLastMessageAtOneElseTheNext) {
  const int cases[][3] = {{1, 5, 1}, {2, 5, 3}, {4, 5, 5}, {5, 5, 1}, {9, 5, 1}, {1, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(output::SearchStart(c[0], c[1]), c[2]) << c[0];
}

// Five messages: the word only in line 7 of 1, only in line 8 of 2, in the marked 3, in
// line 2 of the three-line 4, nowhere in 5.
std::string SmallFile() {
  auto message = [](int lines, int wordLine) {
    std::string text = kSep + "\r\n";
    for (int n = 2; n <= lines; ++n)
      text += (n == wordLine ? "a Swordfish here" : "line " + std::to_string(n)) + "\r\n";
    return text;
  };
  return message(9, 7) + message(9, 8) + message(9, 4) + message(3, 2) + message(9, 0);
}

struct ModeCase {
  const char* name;
  int item;
  int current;               // the message the search starts from
  std::vector<State> after;  // message 3 is marked before
  int shown;
  int firstHit, lastHit;
  bool viewing;  // "Viewing Searched"
};

const ModeCase kModes[] = {
    {"FullAdvise", 1, 1, {H, H, M, H, N}, 5, 1, 4, true},
    {"HeaderAdviseStopsAtLineSeven", 2, 1, {H, N, M, H, N}, 5, 1, 4, true},
    {"FullAdviseFromTwoStartsAtThree", 1, 2, {N, N, M, H, N}, 5, 4, 4, true},
    {"FullFirstFromOneFindsOne", 3, 1, {N, N, M, N, N}, 1, 0, 0, false},
    {"FullFirstFromOneOfTheMiddleFindsTheNext", 3, 1 + 1, {N, N, M, N, N}, 3, 0, 0, false},
    {"HeaderFirstFromTwoFindsThree", 4, 2, {N, N, M, N, N}, 3, 0, 0, false},
    {"FullFirstFromTheLastWrapsToOne", 3, 5, {N, N, M, N, N}, 1, 0, 0, false},
};

class SearchModeTest : public OutputTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SearchModeTest, RecordsOrShowsWhatTheModeFinds) {
  const ModeCase& c = GetParam();
  Load(SmallFile());
  SetStates({N, N, M, N, N});
  session_.current.CurrentMsg = c.current;
  const Keys word = {Char('o'), Char('r'), Char('d'), kEnter};
  RunKeys(Keys{Char('S')} + Item(c.item) + word, 1);

  EXPECT_EQ(States(), c.after);
  EXPECT_EQ(session_.current.CurrentMsg, c.shown);
  EXPECT_EQ(session_.viewer.SearchWord, "ORD");
  EXPECT_EQ(session_.viewer.LastSearchWord, "ORD");
  if (c.item <= 2) {
    EXPECT_EQ(session_.viewer.FirstHit, c.firstHit);
    EXPECT_EQ(session_.viewer.LastHit, c.lastHit);
  }
  EXPECT_EQ(session_.viewer.SearchedView, c.viewing);
  EXPECT_EQ(RawRow(25).substr(59, 16), c.viewing ? "Viewing Searched" : std::string(16, ' '));
}

INSTANTIATE_TEST_SUITE_P(Modes, SearchModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OutputTest, AHeaderSearchOfAShortMessageStaysInItsLines) {
  // Two messages of two lines: a header scan of seven lines must not read into the next.
  Load(kSep + "\r\nplain\r\n" + kSep + "\r\nORD here\r\n");
  RunKeys(Keys{Char('S')} + Item(2) + Keys{Char('O'), Char('R'), Char('D'), kEnter}, 1);
  EXPECT_EQ(States(), (std::vector<State>{N, H}));
}

TEST_F(OutputTest, AMatchingLineIsShownGreenOnBlack) {
  Load(SmallFile());
  RunKeys(Keys{Char('S')} + Item(3) + Keys{Char('O'), Char('R'), Char('D'), kEnter}, 1);
  ASSERT_EQ(session_.current.CurrentMsg, 1);
  EXPECT_EQ(RowStart(8, 16), "a Swordfish here");
  EXPECT_EQ(AttrAt(8, 1), console::MakeAttr(2, 0));
  EXPECT_EQ(AttrAt(7, 1), console::MakeAttr(7, 1));
}

TEST_F(OutputTest, EmptyOrOneBlankAnswersAndReturnSearchNothing) {
  Load(SmallFile());
  SetStates({H, N, N, N, N});
  session_.viewer.LastSearchWord = "OLD";
  session_.viewer.SearchWord = "OLD";
  session_.viewer.SearchedView = true;
  struct Answer {
    const char* name;
    Keys keys;
    bool wordCleared;
  };
  const Answer answers[] = {
      // The prompt offers OLD: erased, then one blank.
      {"OneBlank", Item(1) + Keys{kBackspace, kBackspace, kBackspace, Char(' '), kEnter}, true},
      {"EscAtThePrompt", Item(1) + Keys{kEsc}, true},
      {"ReturnByEnter", Item(5), false},
      {"EscAtTheMenu", Keys{kEsc}, false},
  };
  for (const Answer& answer : answers) {
    session_.viewer.SearchWord = "OLD";
    RunKeys(Keys{Char('S')} + answer.keys, 1);
    EXPECT_EQ(session_.viewer.SearchWord, answer.wordCleared ? "" : "OLD") << answer.name;
    EXPECT_EQ(session_.viewer.LastSearchWord, "OLD") << answer.name;
    EXPECT_TRUE(session_.viewer.SearchedView) << answer.name;
    EXPECT_EQ(States()[0], H) << answer.name;
    EXPECT_FALSE(console::InGraphicsMode()) << answer.name;
  }
}

TEST_F(OutputTest, NulBytesAndAVeryLongLineAreSearched) {
  const std::string nul("a\0\0ord\0b", 9);
  const std::string longLine = std::string(2 << 20, 'x') + "Ord";
  Load(kSep + "\r\n" + nul + "\r\n" + kSep + "\r\n" + longLine + "\r\n" + kSep + "\r\nnone\r\n" +
       kSep + "\r\n" + longLine + "\r\n");
  for (int item : {1, 2}) {
    SetStates({N, N, N, N});
    session_.viewer.LastSearchWord.clear();  // else the prompt offers it before the typing
    RunKeys(Keys{Char('S')} + Item(item) + Keys{Char('O'), Char('R'), Char('D'), kEnter}, 1);
    EXPECT_EQ(States(), (std::vector<State>{H, H, N, H})) << item;
  }
}

TEST_F(OutputTest, ThePromptOffersTheLatestWord) {
  Load(SmallFile());
  session_.viewer.LastSearchWord = "SWORD";
  RunKeys(Keys{Char('S')} + Item(1) + Keys{kEnter}, 1);
  EXPECT_EQ(session_.viewer.SearchWord, "SWORD");
  EXPECT_EQ(States(), (std::vector<State>{H, H, H, H, N}));
}

TEST_F(OutputTest, TwoBlanksAreAWord) {
  Load(kSep + "\r\none blank\r\n" + kSep + "\r\ntwo  blanks\r\n");
  RunKeys(Keys{Char('S')} + Item(1) + Keys{Char(' '), Char(' '), kEnter}, 1);
  EXPECT_EQ(States(), (std::vector<State>{N, H}));
}

TEST_F(OutputTest, AKeyDuringTheLoopStopsItAfterTheCurrentMessage) {
  Load(SmallFile());
  // Z waits when the loop polls after message 1.
  RunKeys(Keys{Char('S')} + Item(1) + Keys{Char('O'), Char('R'), Char('D'), kEnter, Char('Z')}, 1);
  EXPECT_EQ(States(), (std::vector<State>{H, N, N, N, N}));
  EXPECT_EQ(session_.viewer.FirstHit, 1);
  EXPECT_EQ(session_.viewer.LastHit, 1);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
}

TEST_F(OutputTest, LAndAltSTellOfTheLatestWordOrThatTheQueueIsEmpty) {
  Load(SmallFile());
  EXPECT_TRUE(RunWatched({Char('L')}, 1)->Saw("Sorry Ann, The Search Que is empty."));
  // Alt+S without a word: its notice, and "Viewing Marked" goes off with it.
  session_.viewer.MarkedView = true;
  EXPECT_TRUE(RunWatched({kAltS}, 1)->Saw("There were no messages found in the Search Que."));
  EXPECT_FALSE(session_.viewer.MarkedView);
  EXPECT_FALSE(session_.viewer.SearchedView);
  session_.viewer.LastSearchWord = "MODEM";
  EXPECT_TRUE(RunWatched({Char('L')}, 1)->Saw("The Latest Search Word is MODEM"));
  EXPECT_EQ(RowStart(2, 10), kSep.substr(0, 10));  // the screen given back
}

// The real mail of the fixtures cut at their separator lines, each with its line ends.
std::vector<std::string> RealMessages() {
  std::vector<std::string> messages;
  for (const auto& entry : std::filesystem::directory_iterator(ZEK_MAIL_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::size_t before = messages.size();
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find("\n", at);
      end = end == std::string::npos ? text.size() : end + 1;
      const std::string line = text.substr(at, end - at);
      if (line == kSep + "\r\n") messages.emplace_back();
      // Whatever stands before a file's first separator line is no message.
      if (messages.size() > before) messages.back() += line;
      at = end;
    }
    // A file's last line may lack its end; the next message must still begin a line.
    if (messages.size() > before && messages.back().back() != '\n') messages.back() += "\r\n";
  }
  return messages;
}

// Whether a line of the message holds the word, compared in small letters.
bool HoldsFolded(const std::string& message, const std::string& word) {
  std::size_t at = 0;
  while (at < message.size()) {
    std::size_t end = message.find('\n', at);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (char& c : line)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (line.find(word) != std::string::npos) return true;
    at = end + 1;
  }
  return false;
}

TEST_F(OutputTest, AnAdvisingSearchOfThousandsOfRealMessagesCountsEveryHit) {
  const std::vector<std::string> real = RealMessages();
  ASSERT_GT(real.size(), 50u);
  constexpr int kCount = 3000;
  std::string file;
  std::vector<int> expected;
  for (int i = 1; i <= kCount; ++i) {
    const std::string& message = real[static_cast<std::size_t>(i - 1) % real.size()];
    file += message;
    // Every seventh message is marked and never counted.
    if (i % 7 != 0 && HoldsFolded(message, "modem")) expected.push_back(i);
  }
  Load(file);
  ASSERT_EQ(session_.index.MessageCount, kCount);
  for (int i = 7; i <= kCount; i += 7) session_.index.MsgState[i] = M;
  ASSERT_GT(expected.size(), 10u);

  // The search, then Right through the first hits in "Viewing Searched".
  constexpr std::size_t kSteps = 5;
  const auto watch =
      RunWatched(Keys{Char('S')} + Item(1) +
                     Keys{Char('m'), Char('O'), Char('d'), Char('E'), Char('m'), kEnter},
                 1);
  // The graphics screen's progress lines, held a moment before the text screen returns.
  EXPECT_TRUE(watch->ScreenSaw("Search Word Found in"));
  EXPECT_TRUE(watch->ScreenSaw(" " + std::to_string(expected.size()) + " Messages"));
  EXPECT_TRUE(watch->ScreenSaw("Looking for MODEM"));
  EXPECT_TRUE(watch->ScreenSaw("Searching message # " + std::to_string(kCount)));
  std::vector<int> hits;
  for (int i = 1; i <= kCount; ++i)
    if (session_.index.MsgState[i] == H) hits.push_back(i);
  EXPECT_EQ(hits, expected);
  EXPECT_EQ(session_.viewer.FirstHit, expected.front());
  EXPECT_EQ(session_.viewer.LastHit, expected.back());
  EXPECT_EQ(session_.current.CurrentMsg, kCount);

  std::vector<int> visited;
  for (std::size_t n = 0; n < kSteps; ++n) {
    stopped_ = Continue(0, viewer::DispatchKey(session_, console::KeyText(kRight)));
    visited.push_back(session_.current.CurrentMsg);
  }
  EXPECT_EQ(visited, std::vector<int>(expected.begin(), expected.begin() + kSteps));
}

}  // namespace
