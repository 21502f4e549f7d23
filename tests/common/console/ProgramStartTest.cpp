// Every program of the suite that takes the console meets a drive map it cannot use
// before its screen: it says so, naming itself, and ends as a fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

TEST(ProgramStart, AMalformedDriveMapEndsEveryProgramAsAFault) {
  // zekqwk's argument is a packet it never opens: the start fails first.
  const struct {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {{"zekview", {}},
               {"zekcheck", {}},
               {"zekvsave", {}},
               {"zekrep", {}},
               {"zekqwk", {"MAIL.QWK"}}};
  for (const auto& c : cases) {
    const zek_test::ProgramResult run = zek_test::RunProgram(
        {zek_test::BuiltProgram(c.program), c.args, {}, {"ZEK_DRIVES=nonsense"}, std::nullopt});
    EXPECT_EQ(run.status, 1) << c.program << ": " << run.err;
    EXPECT_EQ(run.err.rfind(std::string(c.program) + ": ZEK_DRIVES", 0), 0u)
        << c.program << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.program;
  }
}

}  // namespace
