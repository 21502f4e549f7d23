// The session record of zekview: who the user is and where the files are, the
// message index of the loaded file, and the message being shown or processed. One
// record, owned by main and passed by reference; nothing here is program-wide, so a
// test builds a session, drives it and reads it back.
//
// The per-message arrays and MsgLines count from 1, as message and line numbers do
// everywhere in the program: element 0 exists and is never used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "platform/dosfs/dosfs.h"
#include "session/Timers.h"

namespace viewer {

// The largest message count and line count a message file's index can hold.
inline constexpr int kMaxMessages = datastore::kMostMessages;
inline constexpr int kMaxMessageLines = datastore::kMostMessageLines;

// Whether the next pass through the start shows the title picture (SkipSplash, "A"
// when skipped).
enum class TitlePicture { Show, Skip };

// Where the P and W menus send their batch (WriteMode: 0 prints, 1 writes to disk).
enum class WriteTarget { Printer, Disk };

// The session state: lives for the whole process; a full restart starts from a
// fresh record.
struct SessionState {
  std::string UserName;        // first name, proper-cased, from "zekview.dat"
  std::string StartDrive;      // one letter: the drive current at start
  std::string StartDirectory;  // "C:\ZEK": drive, colon, directory; "C:\" at a root
  std::string ProgramDir;      // StartDirectory + "\" ("C:\" at a root)
  std::string FileDir;         // where CurrentFile is opened, trailing backslash
  std::string DataDir;         // ProgramDir + "Zekdat\"
  std::string DataDirBare;     // DataDir without its trailing backslash
  std::string CurrentFile;     // bare name of the loaded file; "(" begins a conference
  std::string PreviousFile;    // CurrentFile when the last load began
  TitlePicture SkipSplash = TitlePicture::Show;
  bool DirectLoad = false;       // the start loads CurrentFile without the picker
  bool NoFileYet = false;        // the chooser was reached before any file was loaded
  bool ReadOnlyNoticed = false;  // the user was told the install's folder is read-only
  console::ScreenBuffer ScreenSaveA{};
  console::ScreenBuffer ScreenSaveB{};
};

// The selection state of one message.
enum class MsgStateValue : std::uint8_t {
  Nothing = 0,
  Marked = 1,
  SearchHit = 2,
  MarkedAndHit = 3,
  TaggedForMerge = 10,
};

// A marked message can be a search hit as well: each test looks at its own half.
inline bool IsMarked(MsgStateValue state) {
  return state == MsgStateValue::Marked || state == MsgStateValue::MarkedAndHit;
}
inline bool IsFound(MsgStateValue state) {
  return state == MsgStateValue::SearchHit || state == MsgStateValue::MarkedAndHit;
}

// Where each message of CurrentFile lies; rebuilt by every load.
struct MessageIndex {
  int MessageCount = 0;
  std::vector<std::uint32_t> MsgStart;  // 1-based byte position of the message's first line
  std::vector<int> MsgLineCount;        // lines of the message, its first line included
  std::vector<MsgStateValue> MsgState;  // all Nothing after a load
  // The file holds more than the index reaches: text beyond the last indexed message
  // (a file of more messages than an index can count).
  bool Partial = false;
};

// The message being shown or processed.
struct CurrentMessage {
  int CurrentMsg = 0;                 // 1..MessageCount
  dosfs::File MsgFile;                // FileDir + CurrentFile while the viewer runs
  std::vector<std::string> MsgLines;  // lines 1..LineCount, as stored, without line ends
  int LineCount = 0;
};

// The viewer's state: where the page stands, the views and the selection cursors.
// Lives for the whole session; only a full restart starts it afresh (a load keeps the
// cursors, as a user stepping through marks expects them where they were).
struct ViewerState {
  int LineCursor = 0;    // last line of MsgLines put on the screen; 0 = none yet
  int PageRow = 0;       // lines put on the current page, 0..23
  bool HitFlag = false;  // the hit marker at the next title drawing
  int SavedMsg = 0;      // CurrentMsg at the last jump to the first or last message
  WriteTarget WriteMode = WriteTarget::Printer;
  bool ClockOn = false;        // the title bar's clock runs
  std::string SearchWord;      // active search word, upper-cased; empty = no highlight
  std::string LastSearchWord;  // latest search word
  // zekview FILE N WORD...: every word in capitals, lit up beside SearchWord while
  // SearchWord is still the first of them (a search for another word ends that).
  std::vector<std::string> StartWords;
  int FirstHit = 0;  // lowest and highest found message; 0 = none
  int LastHit = 0;
  bool SearchedView = false;  // "Viewing Searched"
  int SearchedCursor = 0;
  bool MarkedView = false;   // "Viewing Marked"
  bool MarkedExist = false;  // set once a message was marked; cleared only by the marked check
  int MarkedCursor = 0;
  bool MergeMode = false;   // a message carries the merge tag; the merge key loop runs
  bool ForcedExit = false;  // the end question was asked by ESC from a key loop
};

// zekview FILE N [WORD...]: the file the first start loads without the picker, the
// message it shows and the words it lights up. Used once, then cleared.
struct OpenRequest {
  std::string file;                // a bare name in the program directory, or a conference's
  int message = 0;                 // 1-based; brought into the file's messages when shown
  std::vector<std::string> words;  // in capitals; the first becomes the search word
};

struct Session {
  // Kept over a full restart (the first-run question) until a start has used it.
  std::optional<OpenRequest> openAtStart;
  SessionState state;
  MessageIndex index;
  CurrentMessage current;
  ViewerState viewer;
  ProgressState progress;  // the progress figure of the batches and the idle display
};

}  // namespace viewer
