// The heart of the parse: each unmarked message of the loaded file appended to its
// conference's four files, as one change of the journal. Where a message goes is
// read from its header: the BBS line's place in the registry and the number in
// parentheses on the conference line.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/datastore/Journal.h"
#include "session/Session.h"

namespace output {

// Looked up by the lines of a message as they lie in the read buffer, without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// The BbsNumber text of each BBS line of the registry (all its lines, the warning line
// first, which names no BBS); a line standing twice counts at its last place.
using BbsNumbers = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
BbsNumbers BbsNumbersOf(const std::vector<std::string>& registryLines);

// The ConferenceBaseName of the message of these lines: none when it has fewer than six
// lines, its conference line carries no safe number in parentheses from column 40, or
// its BBS line is not registered.
std::optional<std::string> ConferenceOf(std::span<const std::string_view> lines,
                                        const BbsNumbers& bbsNumbers);

struct FilingCount {
  int filed = 0;
  int leftOut = 0;  // unmarked messages with no conference
};

// Reads every message whose state is 0, in file order, and appends it through the
// journal to its conference's ".txt", ".rec", ".NUM" and ".MES" in DataDir, byte for
// byte what appending message by message gives. Messages with no conference are
// appended whole to leftOverFile, when one is named. A conference's text goes out when
// its batch is full (and every batch when all of them together are), so the memory
// the filing takes does not grow with the file. The journal is told every file before
// the first write, the files of `alsoChanged` with them (what the caller changes after
// the filing). The conference of the last message filed is shown at row 24, column
// 21. Throws dosfs::DosFault.
FilingCount FileMessages(viewer::Session& session, const BbsNumbers& bbsNumbers,
                         datastore::Journal& journal, std::string_view leftOverFile,
                         const std::vector<datastore::JournalIntent>& alsoChanged = {});

}  // namespace output
