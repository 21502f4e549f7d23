// The greeting of the loading screen: which text for which "online.dat", DirectLoad
// and hour, and what the load then leaves in "online.dat" and DirectLoad.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "session/Greeting.h"
#include "tests/session/SessionFixture.h"

namespace {

// The first three fields set up a load; the other three are the text and the state expected after
// it.
struct Case {
  std::optional<std::string> online;  // none: no "online.dat"
  bool directLoad;
  int hour;
  std::string text;
  std::string onlineAfter;  // the file's bytes afterwards
  bool directLoadAfter;
};

// The hours sit on both sides of each change: 11 and 12, 17 and 18, with 0 and 23 as the ends of
// the day. "NO", or no file, greets by the hour and leaves "YES"; with "NO", a set DirectLoad
// stays set. Otherwise DirectLoad gives the loading text and is cleared. Text that is neither word
// is left in the file as it was.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"NO\r\n", false, 0, "Good morning Ann :)", "YES\r\n", false},
      {"NO\r\n", false, 11, "Good morning Ann :)", "YES\r\n", false},
      {"NO\r\n", false, 12, "Good afternoon Ann :)", "YES\r\n", false},
      {"NO\r\n", false, 17, "Good afternoon Ann :)", "YES\r\n", false},
      {"NO\r\n", false, 18, "Good evening Ann :)", "YES\r\n", false},
      {"NO\r\n", false, 23, "Good evening Ann :)", "YES\r\n", false},
      {"NO\r\n", true, 9, "Good morning Ann :)", "YES\r\n", true},
      {"YES\r\n", true, 9, "Loading the conference Ann", "YES\r\n", false},
      {"YES\r\n", false, 9, "Per your request Ann.", "YES\r\n", false},
      {"maybe\r\n", false, 20, "Good evening Ann :)", "maybe\r\n", false},
      {"maybe\r\n", true, 20, "Loading the conference Ann", "maybe\r\n", false},
      {std::nullopt, false, 14, "Good afternoon Ann :)", "YES\r\n", false},
  };
  return cases;
}

class GreetingTest : public SessionTest {};

TEST_F(GreetingTest, TextAndWhatTheLoadNotes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.online.value_or("(none)") + " DirectLoad " + std::to_string(int{c.directLoad}) +
                 " hour " + std::to_string(c.hour));
    // Without this the case with no file would find the "maybe" left by the case before it.
    // Removing a file that is not there is no error.
    std::filesystem::remove(tree_.Root() / "online.dat");
    if (c.online) tree_.Write("online.dat", *c.online);
    session_.state.DirectLoad = c.directLoad;
    // The call returns the text and also changes the file and the flag, so both are checked after
    // it.
    EXPECT_EQ(viewer::GreetOnLoad(session_.state, c.hour), c.text);
    EXPECT_EQ(tree_.Read("online.dat"), c.onlineAfter);
    EXPECT_EQ(session_.state.DirectLoad, c.directLoadAfter);
  }
}

}  // namespace
