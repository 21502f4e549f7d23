// Reading HEADERS.DAT and VOTING.DAT: sections found wherever the reading window cuts
// them, damaged lines passed over without costing the sections around them.
#include <gtest/gtest.h>

#include <string>

#include "qwk/MessagesDat.h"
#include "qwk/PacketSections.h"

namespace {

TEST(PacketSections, TextFormsAreFoundByOffset) {
  // 65530 bytes of lines before: the next section straddles the first 64 KB window.
  std::string filler;
  while (filler.size() < 65530) filler += "Comment = nothing to see\r\n";
  filler.resize(65530, ' ');
  filler += "\r\n";
  const std::string headers = "[80]\r\nFORMAT = text/plain; format=flowed\r\nUtf8 = yes\r\n" +
                              std::string(20000, 'x') +
                              "\r\n[100]\nFormat = fixed\nUtf8 = false\n" + filler +
                              "[msg:180]\r\nUtf8 = TRUE\r\n[nothex]\r\nFormat = flowed\r\n";
  qwk::TextForms forms;
  forms.Read(qwk::MemorySource(headers));
  const struct {
    std::uint64_t offset;
    bool flowed, utf8;
  } cases[] = {
      {0x80, true, true}, {0x100, false, false}, {0x180, false, true}, {0x200, false, false}};
  for (const auto& c : cases) {
    const qwk::TextForm form = forms.Of(c.offset);
    EXPECT_EQ(form.flowed, c.flowed) << c.offset;
    EXPECT_EQ(form.utf8, c.utf8) << c.offset;
  }
}

TEST(PacketSections, PollsHoldTheirAnswersByNumber) {
  const std::string voting =
      "[80]\r\nQuestion = Lunch?\r\nAnswer3 = later\r\nOption1 = now\r\nchoice2 = never\r\n"
      "Answerx = not a number\r\n[100]\r\nQuestion = No answers, no poll\r\n[180]\r\nAnswer1";
  qwk::Polls polls;
  polls.Read(qwk::MemorySource(voting));
  const qwk::Poll* lunch = polls.Of(0x80);
  ASSERT_NE(lunch, nullptr);
  EXPECT_EQ(lunch->question, "Lunch?");
  EXPECT_EQ(lunch->answers, (std::map<int, std::string>{{1, "now"}, {2, "never"}, {3, "later"}}));
  EXPECT_EQ(polls.Of(0x100), nullptr);
  EXPECT_EQ(polls.Of(0x180), nullptr);  // cut before its value
}

}  // namespace
