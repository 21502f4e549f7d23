// Alt+X: the parts tagged for merging printed as one document in message order, from
// the ordinary key loop and from the merge loop, and the notice for fewer than two tags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/merge/MergePrint.h"
#include "tests/output/OutputFixture.h"

namespace {

using namespace output_test;

const std::string kMarker(output::kContinuationMarker);

// Line n of a part named by its tag: its 8th, under the 7 header lines, is blank.
std::string PartLine(const std::string& tag, int n) {
  if (n == 1) return kSep;
  return n == 8 ? "" : tag + " " + std::to_string(n);
}

// A part of `lines` lines, the marker at markerLine (0: none).
std::string Part(const std::string& tag, int lines, int markerLine) {
  std::string text;
  for (int n = 1; n <= lines; ++n)
    text += (n == markerLine ? " " + kMarker + " (2)" : PartLine(tag, n)) + "\r\n";
  return text;
}

// Lines from..to of a part as printed.
std::string Lines(const std::string& tag, int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += PartLine(tag, n) + "\r\n";
  return text;
}

struct MergeCase {
  const char* name;
  std::vector<State> before;
  std::string printed;
};

// Parts: a 12 lines with the marker at 11; b 14 lines with the marker at 5; c 8 lines
// (shorter than nine); d 10 lines without a marker; e 12 lines with the marker's text
// in other capitals at 10; f 10 lines whose text begins right under the header, at
// line 8, as in the captures of zekrep and zekqwk.
std::string MergeFile() {
  std::string e = Part("e", 12, 0);
  e.replace(e.find("e 10"), 4, ">>> continued to next message");
  std::string f = Part("f", 10, 0);
  f.replace(f.find("\r\n\r\n"), 4, "\r\nCount me in\r\n");
  return Part("a", 12, 11) + Part("b", 14, 5) + Part("c", 8, 0) + Part("d", 10, 0) + e + f;
}

const MergeCase kMerges[] = {
    {"FirstPartUpToItsMarkerLaterPartsFromLineNine",
     {T, T, N, N, N, N},
     Lines("a", 1, 10) + Lines("b", 9, 14) + "\f"},
    {"APartShorterThanNineLinesGivesItsFormFeed", {T, N, T, N, N, N}, Lines("a", 1, 10) + "\f"},
    {"ALaterPartsTextRightUnderItsHeaderIsPrinted",
     {T, N, N, N, N, T},
     Lines("a", 1, 10) + "Count me in\r\n" + Lines("f", 9, 10) + "\f"},
    {"AFirstPartWithoutTheMarkerIsPrintedWhole",
     {N, N, N, T, T, N},
     Lines("d", 1, 10) + Lines("e", 9, 9) + ">>> continued to next message\r\n" +
         Lines("e", 11, 12) + "\f"},
    {"AMarkerAboveLineNineIsNotLookedFor",
     {N, T, N, T, N, N},
     Lines("b", 1, 4) + Lines("d", 9, 10) + "\f"},
};

class MergeTest : public OutputTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, PrintsThePartsAndEndsMergeMode) {
  const MergeCase& c = GetParam();
  Load(MergeFile());
  SetStates(c.before);
  session_.viewer.MergeMode = true;
  session_.current.CurrentMsg = 3;
  EXPECT_TRUE(RunWatched({kAltX}, 1)->Saw("Printing Merged Messages Ann :)"));
  EXPECT_EQ(Printed(), c.printed);
  EXPECT_EQ(States(), std::vector<State>(6, N));
  EXPECT_FALSE(session_.viewer.MergeMode);
  EXPECT_EQ(session_.current.CurrentMsg, 3);
  EXPECT_EQ(stopped_, viewer::Next::WaitKey);
}

INSTANTIATE_TEST_SUITE_P(Parts, MergeTest, ::testing::ValuesIn(kMerges),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OutputTest, MergedPartsComeOutInMessageOrderWhateverTheTaggingOrder) {
  Load(MergeFile());
  session_.current.CurrentMsg = 4;
  // Tagged 4, then 2, then 1 in the merge loop; Alt+X there.
  RunKeys({Char('X'), Char('-'), Char('-'), Char('X'), Char('-'), Char('X'), kAltX}, 7);
  EXPECT_EQ(Printed(), Lines("a", 1, 10) + Lines("b", 9, 14) + "\f" + Lines("d", 9, 10) + "\f");
  EXPECT_FALSE(session_.viewer.MergeMode);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
}

TEST_F(OutputTest, OneTagIsNothingToMergeAndMergeModeStays) {
  Load(MergeFile());
  EXPECT_TRUE(RunWatched({Char('X'), kAltX}, 2)->Saw("Nothing to Merge Ann :("));
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(States()[0], T);
  EXPECT_TRUE(session_.viewer.MergeMode);
  EXPECT_EQ(stopped_, viewer::Next::MergeLoop);
}

}  // namespace
