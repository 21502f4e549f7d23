// What zekfind looks for, from its command line, and whether a message matches it.
// Matching is the viewer's: ASCII letters fold case, every other byte (a code-page
// letter) is compared as it is, and a word matches as a substring of one line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace finder {

struct FindQuery {
  std::vector<std::string> words;         // in capitals and code page 437; all must occur
  bool headerOnly = false;                // the words looked for in header lines 2-7 only
  std::optional<std::string> from;        // in the sender field, in capitals
  std::optional<std::string> subject;     // in the subject field, in capitals
  std::optional<std::string> conference;  // only this conference number
  bool countOnly = false;
  std::vector<std::string> typedWords;  // the words as given, for zekview's command line
};

// The command line's arguments after the program name; the text of a usage error.
struct ParsedCommand {
  FindQuery query;
  std::string error;  // empty when the command line is sound
  bool help = false;  // --help: the usage is wanted, nothing is searched
};
ParsedCommand ParseCommand(std::span<const std::string_view> args);

// Whether a message (its lines without their ends) matches. The scratch buffer is
// reused from message to message so a run allocates nothing per message.
bool MessageMatches(std::span<const std::string_view> lines, const FindQuery& query,
                    std::string& scratch);

}  // namespace finder
