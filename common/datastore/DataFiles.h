// The names of the files the four programs share, where they live, and the fixed
// texts of their layouts. File names are spelled as the programs create them; the
// file services match them without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace datastore {

// ---- Directories ------------------------------------------------------------

inline constexpr std::string_view kDataDirName = "zekdat";
// The delivered install directory and the path field's value before setup.
inline constexpr std::string_view kDefaultProgramDir = "C:\\ZEK\\";

// ProgramDir + "zekdat\" (ProgramDir is used as a plain prefix: it carries its
// trailing backslash, or the names run into the directory name).
std::string DataDir(std::string_view programDir);

// ---- Message files ----------------------------------------------------------

// Written by the mail reader in its working directory, read by zekrep.
inline constexpr std::string_view kCurrentMsg = "CURRENT.MSG";
// The CaptureFile in ProgramDir and its base name for the IndexFiles.
inline constexpr std::string_view kCaptureFile = "$current.txt";
inline constexpr std::string_view kCaptureBase = "$current";
// First line of a capture file started anew because its index files survived it.
inline constexpr std::string_view kOrphanLine = "Ouch!";
inline constexpr std::string_view kMyZekFile = "MYZEK.TXT";
inline constexpr std::string_view kMessageFileExtension = ".txt";

// The SeparatorLine (exactly 75 "=") that begins every HeaderBlock of 7 lines.
inline constexpr std::size_t kSeparatorLength = 75;
inline constexpr std::string_view kSeparatorLine =
    "===========================================================================";
static_assert(kSeparatorLine.size() == kSeparatorLength);
inline constexpr int kHeaderLines = 7;
inline constexpr int kBbsLineNumber = 2;         // line of the HeaderBlock naming the BBS
inline constexpr int kConferenceLineNumber = 6;  // line carrying "Conf:" and "(number)"

// ---- Data directory files ---------------------------------------------------

inline constexpr std::string_view kOriginalZek = "ORIGINAL.ZEK";
inline constexpr std::string_view kConfDate = "CONFDATE.DAT";
// The SavedList (8 lines per capture) and the SavedCount (one NumberLine).
inline constexpr std::string_view kSavedList = "$zeksave.$$$";
inline constexpr std::string_view kSavedCount = "$zeksave.con";
inline constexpr int kSavedListLinesPerMessage = 8;
// The largest count of the index files, the capture file and the saved list: every
// program reads their counts as 16-bit integers. The most messages a file holds, and
// the most lines a message holds, are both this.
inline constexpr int kMostCount = 32767;
inline constexpr int kMostMessages = kMostCount;
inline constexpr int kMostMessageLines = kMostCount;

// ---- Bounds of the files read whole or line by line ---------------------------

// One message as the mail reader hands it over: more than a mail packet carries for
// one message (99,999 blocks of 128 bytes).
inline constexpr std::uint64_t kMaxMessageBytes = 16u << 20;
// A list, index, count or stamp file: the largest of them, the saved list of
// kMostMessages captures with header lines of 255 characters, stays below it.
inline constexpr std::uint64_t kMaxDataFileBytes = 80u << 20;
static_assert(std::uint64_t{kMostMessages} * kSavedListLinesPerMessage * (255 + 2) <
              kMaxDataFileBytes);

// ---- Program directory files ------------------------------------------------

inline constexpr std::string_view kBbsRegistry = "zekbbs.dat";
inline constexpr std::string_view kBbsRegistryBackup = "zekbbs.bak";
inline constexpr std::string_view kBbsRegistryFirstLine =
    "**** DO NOT FOR *ANY* REASON CHANGE OR ERASE THIS FILE! **** ^";
inline constexpr std::string_view kParseBbsFile = "zekpbbs.dat";
inline constexpr std::string_view kListBbsFile = "zeksbbs.dat";
inline constexpr std::string_view kUserNameFile = "zekview.dat";
inline constexpr std::string_view kOnlineFile = "online.dat";
inline constexpr std::string_view kOnlineNo = "NO";
inline constexpr std::string_view kOnlineYes = "YES";
inline constexpr std::string_view kTitlePicture = "zekview.pic";
inline constexpr std::string_view kBackgroundImage = "zekview.bsv";
inline constexpr std::string_view kHelpScreen = "zekhelp.001";
inline constexpr std::string_view kConferenceArchive = "(ZEKCON).ZIP";

// ---- IndexFiles -------------------------------------------------------------

// The three index files of a message file, full DOS paths in DataDir.
struct IndexFiles {
  std::string rec;  // 1-based start offset of each message
  std::string num;  // line count of each message
  std::string mes;  // the message count
};

// The base name of a message file: its name without the 4-character extension.
std::string MessageFileBase(std::string_view fileName);
// base + ".rec", ".num", ".mes" in dataDir (a DataDir with its trailing backslash).
IndexFiles IndexFilesFor(std::string_view dataDir, std::string_view baseName);

// A conference's four files, spelled as the parse creates them: ".txt", ".rec",
// ".NUM", ".MES".
struct ConferenceFiles {
  std::string txt;
  IndexFiles index;
};
ConferenceFiles ConferenceFilesFor(std::string_view dataDir, std::string_view conferenceBase);

}  // namespace datastore
