// zekcheck's start-up and the choice between its two modes.
#include "checker/ZekCheck.h"

#include <string>

#include "checker/CheckMode.h"
#include "checker/CheckerStart.h"
#include "checker/ListMode.h"
#include "common/files/StringHelpers.h"

namespace checker {

// Runs the program from title picture to its last screen, with this test of the argument choosing
// between list and check mode. Trailing blanks count: " print" selects the list, "print " does
// not.
bool IsListArgument(std::string_view argument) {
  const std::size_t start = argument.find_first_not_of(' ');
  std::string word(start == std::string_view::npos ? std::string_view() : argument.substr(start));
  files::UpperCase(word);
  return word == "PRINT";
}

void RunZekCheck(std::string_view argument, std::string_view programDir) {
  ShowTitlePicture(programDir);
  RecoverInterruptedChange(programDir);
  // Both modes come after this step, so neither starts when the registry cannot be provided.
  if (!EnsureBbsRegistry(programDir)) {
    NothingToSee();
    return;
  }
  const ModeEnd end = IsListArgument(argument) ? ListMode(programDir) : CheckMode(programDir);
  if (end == ModeEnd::NothingToSee) NothingToSee();
}

}  // namespace checker
