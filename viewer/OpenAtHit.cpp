// The start at one message: the request from the command line, taken at the start's
// screens and used up by the first load after them.
#include "viewer/OpenAtHit.h"

#include <algorithm>
#include <charconv>

#include "common/datastore/DataFiles.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/text/Ascii.h"
#include "session/SessionFiles.h"

namespace viewer {

std::optional<OpenRequest> ParseOpenRequest(std::span<const std::string_view> args,
                                            std::string& error) {
  if (args.size() < 2) {
    error = "give a file and a message number";
    return std::nullopt;
  }
  const std::string_view file = args[0];
  if (file.empty() || file.find_first_of("\\/:") != std::string_view::npos) {
    error = "the file is a name as zekfind shows it, without a folder";
    return std::nullopt;
  }
  int message = 0;
  const std::string_view number = args[1];
  const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), message);
  if (failed != std::errc() || end != number.data() + number.size() || message < 1 ||
      message > kMaxMessages) {
    error = "the message number is a number from 1 to 32767";
    return std::nullopt;
  }
  OpenRequest request;
  request.file = std::string(file);
  if (request.file.find('.') == std::string::npos) request.file += ".TXT";
  request.message = message;
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::string word = ascii::UpperCased(term::TypedTextToCp437(args[i]));
    if (word.find_first_not_of(' ') != std::string::npos) request.words.push_back(std::move(word));
  }
  return request;
}

std::string RequestedFilePath(const OpenRequest& request) {
  if (IsConference(request.file)) return std::string(datastore::kDataDirName) + "\\" + request.file;
  return request.file;
}

bool TakeOpenRequest(Session& session) {
  if (!session.openAtStart) return false;
  SessionState& state = session.state;
  state.CurrentFile = session.openAtStart->file;
  const bool conference = IsConference(state.CurrentFile);
  state.FileDir = conference ? state.DataDir : state.ProgramDir;
  // A conference greets as the chooser's direct load does.
  state.DirectLoad = conference;
  return true;
}

Next OpenLoadedFile(Session& session) {
  if (!session.openAtStart) return Next::ReopenFirst;
  const OpenRequest request = std::move(*session.openAtStart);
  session.openAtStart.reset();
  const int message = std::min(request.message, session.index.MessageCount);
  session.current.CurrentMsg = message;
  if (request.words.empty()) return Next::ReopenKeep;
  ViewerState& view = session.viewer;
  view.SearchWord = request.words.front();
  view.LastSearchWord = view.SearchWord;
  view.StartWords = request.words;
  if (message >= 1) {
    session.index.MsgState[message] = MsgStateValue::SearchHit;
    view.FirstHit = message;
    view.LastHit = message;
  }
  return Next::ReopenKeep;
}

}  // namespace viewer
