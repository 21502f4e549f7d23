// Scanning the messages for the word: each line read in place from the message file,
// folded to capitals in a buffer kept for the whole loop.
#include "output/search/SearchLoop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "platform/text/Ascii.h"
#include "session/ReadIndex.h"
#include "session/SessionFiles.h"
#include "session/ViewerRows.h"

namespace output {
namespace {

using namespace console::colours;
using viewer::IsFound;
using viewer::IsMarked;
using viewer::MsgStateValue;
using viewer::Session;

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::uint64_t kFoldBlock = 1024 * 1024;
constexpr int kFoundPause = 18;
constexpr int kKeyFlushes = 5;

bool Advising(SearchMode mode) {
  return mode == SearchMode::FullAdvise || mode == SearchMode::HeaderAdvise;
}
bool HeaderOnly(SearchMode mode) {
  return mode == SearchMode::HeaderAdvise || mode == SearchMode::HeaderFirst;
}

std::string NumberText(int n) {
  return " " + std::to_string(n) + " ";
}

// The line folded into the buffer, then the word looked for in it.
bool HoldsWord(std::string_view line, std::string_view word, std::string& upper) {
  if (line.size() < word.size()) return false;
  upper.assign(line);
  for (char& c : upper) c = ascii::ToUpper(c);
  return upper.find(word) != std::string::npos;
}

// Reads the messages in file order with one reader while they follow each other, as
// they do in a file the loader indexed; a message elsewhere gets a reader of its own.
struct MessageLines {
  dosfs::File& file;
  std::optional<datastore::LineReader> reader;
  std::uint64_t readerBase = 0;

  void StartAt(std::uint64_t offset) {
    if (reader && readerBase + reader->Offset() == offset) return;
    file.Seek(offset);
    reader.emplace(file, kReadBlock);
    readerBase = offset;
  }
};

// The message file folded to capitals a block at a time. A whole message's bytes can be
// searched at once: the word holds no line end, so a match never spans two lines.
struct FoldedBlocks {
  dosfs::File& file;
  std::string block;
  std::uint64_t blockStart = 0;

  // The bytes [from, to) of the file in capitals; they hold until the next call.
  std::string_view Range(const Session& session, std::uint64_t from, std::uint64_t to) {
    if (from < blockStart || to > blockStart + block.size()) Load(session, from, to);
    return std::string_view(block).substr(from - blockStart, to - from);
  }

  void Load(const Session& session, std::uint64_t from, std::uint64_t to) {
    block.resize(std::max<std::uint64_t>(kFoldBlock, to - from));
    file.Seek(from);
    block.resize(file.Read(block.data(), block.size()));
    blockStart = from;
    if (block.size() < to - from) {
      viewer::ThrowIndexMismatch(viewer::MessageFilePath(session.state),
                                 "the file ends inside a message");
    }
    for (char& c : block) c = ascii::ToUpper(c);
  }
};

// Whether message i, which ends where message i + 1 begins, holds the word.
bool WholeMessageHoldsWord(const Session& session, FoldedBlocks& blocks, int i,
                           std::string_view word) {
  const std::uint64_t from = session.index.MsgStart[i] - 1;
  const std::uint64_t to = session.index.MsgStart[i + 1] - 1;
  return blocks.Range(session, from, to).find(word) != std::string_view::npos;
}

// Scans the first `lines` lines of message i; true at the first that holds the word.
// The lines after the scanned ones are left unread.
bool MessageHoldsWord(Session& session, MessageLines& source, int i, int lines,
                      std::string_view word, std::string& upper) {
  source.StartAt(session.index.MsgStart[i] - 1);
  std::string_view line;
  for (int n = 1; n <= lines; ++n) {
    if (!source.reader->NextView(line)) {
      viewer::ThrowIndexMismatch(viewer::MessageFilePath(session.state),
                                 "the file ends inside a message");
    }
    if (HoldsWord(line, word, upper)) {
      // The reader stands inside the message now: the next message seeks.
      source.reader.reset();
      return true;
    }
  }
  if (lines < session.index.MsgLineCount[i]) source.reader.reset();
  return false;
}

void ShowProgress(const Session& session, SearchMode mode, int i, int hits) {
  console::PrintAt(22, 2, "Looking for " + session.viewer.SearchWord);
  console::PrintAt(24, 2, "Searching message #" + NumberText(i));
  if (!Advising(mode)) return;
  console::PrintAt(20, 19, "Search Word Found in");
  console::PrintAt(21, 24, NumberText(hits) + "Messages");
}

void ForgetOldHits(Session& session) {
  for (int i = 1; i <= session.index.MessageCount; ++i) {
    if (session.index.MsgState[i] == MsgStateValue::SearchHit)
      session.index.MsgState[i] = MsgStateValue::Nothing;
  }
}

void FindFirstAndLastHit(Session& session) {
  session.viewer.FirstHit = 0;
  session.viewer.LastHit = 0;
  for (int i = 1; i <= session.index.MessageCount; ++i) {
    if (!IsFound(session.index.MsgState[i])) continue;
    if (session.viewer.FirstHit == 0) session.viewer.FirstHit = i;
    session.viewer.LastHit = i;
  }
}

}  // namespace

bool LineHoldsWord(std::string_view line, std::string_view upperWord) {
  std::string upper;
  return HoldsWord(line, upperWord, upper);
}

int SearchStart(int currentMsg, int messageCount) {
  if (currentMsg >= messageCount || currentMsg == 1) return 1;
  return currentMsg + 1;
}

viewer::Next SearchLoop(Session& session, SearchMode mode) {
  console::ClockShow(0);
  session.viewer.ClockOn = false;
  console::SetGraphicsMode();
  console::LoadScreenImageOrBlank(session.state.FileDir + std::string(datastore::kTitlePicture));
  ForgetOldHits(session);

  viewer::CurrentMessage& current = session.current;
  viewer::ViewerState& view = session.viewer;
  if (!current.MsgFile.IsOpen()) {
    current.MsgFile = dosfs::File(viewer::MessageFilePath(session.state), dosfs::OpenMode::Read);
  }
  MessageLines source{current.MsgFile, std::nullopt, 0};
  FoldedBlocks blocks{current.MsgFile, {}, 0};
  const std::string word = view.SearchWord;
  std::string upper;
  int hits = 0;
  std::uint64_t shownAt = console::TickCount();
  for (int i = SearchStart(current.CurrentMsg, session.index.MessageCount);
       i <= session.index.MessageCount; ++i) {
    current.CurrentMsg = i;
    view.LineCursor = 0;
    view.PageRow = 0;
    MsgStateValue& state = session.index.MsgState[i];
    const int lineCount = session.index.MsgLineCount[i];
    const int lines = HeaderOnly(mode) ? std::min(kHeaderLines, lineCount) : lineCount;
    // A marked message is never a hit, so an advising search need not read it.
    const bool scanned = !(Advising(mode) && IsMarked(state));
    // The last message (and a header) is read line by line: its end is its last line's.
    const bool whole = !HeaderOnly(mode) && i < session.index.MessageCount;
    const bool holds =
        scanned && (whole ? WholeMessageHoldsWord(session, blocks, i, word)
                          : MessageHoldsWord(session, source, i, lines, word, upper));
    if (holds) {
      view.HitFlag = true;
      if (!Advising(mode)) {
        return viewer::Next::ShowMessage;
      }
      state = MsgStateValue::SearchHit;
      ++hits;
      view.SearchedView = true;
    }
    ShowProgress(session, mode, i, hits);
    if (console::TickCount() != shownAt) {
      shownAt = console::TickCount();
      console::PresentFrame();
    }
    const term::KeyPair key = console::PollKeyUnpresented();
    if (key.ascii != 0 || key.scan != 0) break;
  }
  for (int n = 0; n < kKeyFlushes; ++n) console::FlushKeys();
  view.LineCursor = 0;
  view.PageRow = 0;
  if (Advising(mode)) {
    FindFirstAndLastHit(session);
    if (view.FirstHit > 0) {
      console::Pause(kFoundPause);
      console::SetTextMode();
      console::PrintAt(viewer::kStatusRow, viewer::kViewStatusCol, kBrown + kBlink, kBlack,
                       "Viewing Searched");
      console::SetColor(kLightGrey, kBlue);
    }
  }
  return viewer::Next::ShowMessage;
}

}  // namespace output
