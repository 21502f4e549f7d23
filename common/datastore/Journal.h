// One change of the shared files that lands whole or not at all, with a rollback
// journal. Before a file is first changed, the journal "zekjrnl.dat" in the data
// directory records how to put it back (its length and time; its whole content when
// it is rewritten; that it did not exist; or where it was set aside when it is
// removed) and is flushed to the disk. An operation that knows its files declares
// them first, so that one write and one flush of the journal record them all.
// Commit flushes the changed files and deletes the journal. A journal found later
// means an operation died: it is rolled back before anything else touches the files.
//
// Every program that changes the files takes the install's lock (an flock on the
// data directory) for the length of its change, and holds SIGHUP, SIGINT, SIGTERM
// and SIGQUIT until the change is committed or rolled back.
//
//   datastore::Journal journal(dataDir, wait);
//   if (journal.Started() != datastore::JournalStart::Ready) ...;  // busy, or stuck
//   try { journal.Declare({...}); journal.Append(...); ...; journal.Commit(); }
//   catch (const dosfs::DosFault&) { const bool putBack = journal.Rollback(); ... }
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/JournalFormat.h"
#include "platform/dosfs/HostSteps.h"
#include "platform/dosfs/dosfs.h"

namespace datastore {

inline constexpr std::string_view kJournalFile = "zekjrnl.dat";
// How long a program that is about to change the files waits for another to finish.
inline constexpr std::chrono::milliseconds kLockWait{3000};

enum class JournalStart {
  Ready,  // the lock is held and no journal is left over
  Busy,   // another program kept the lock for the whole wait
  Stuck,  // a journal left by an operation that died could not be rolled back
};

// The kind of a file's first change in an operation, which says what its record keeps.
enum class JournalChange {
  Append,   // appended to or re-dated: its length and time
  Rewrite,  // rewritten: its whole content and time
  Remove,   // removed: set aside until the operation is done
};

struct JournalIntent {
  std::string dosPath;
  JournalChange change;
};

enum class Recovery {
  Clean,       // there was no journal
  RolledBack,  // an operation that died was undone (or a finished one tidied up)
  Busy,        // another program is changing the files; its journal is its own
  Stuck,       // the rollback could not complete; the journal stays for the next run
};

// Rolls back a journal left in dataDir (a DOS folder with its trailing backslash),
// under the lock, waiting at most lockWait for it. A missing data directory is
// Clean. Never throws.
Recovery RecoverJournal(std::string_view dataDir, std::chrono::milliseconds lockWait) noexcept;

class Journal {
 public:
  // Takes the lock, holds the signals, and rolls back a leftover journal. Throws
  // dosfs::DosFault when the data directory cannot be opened.
  Journal(std::string_view dataDir, std::chrono::milliseconds lockWait);
  // An operation neither committed nor rolled back is rolled back.
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  JournalStart Started() const { return start_; }

  // Records every file of the list, each for the kind of its first change, in one
  // write and one flush of the journal. A file already recorded is passed over. A
  // change that the declaration does not cover (or a file not declared) is recorded
  // when it comes, so a declaration only saves flushes. Throws dosfs::DosFault.
  void Declare(const std::vector<JournalIntent>& intents);

  // The changes. Each records the file first and throws dosfs::DosFault on failure.
  void Append(std::string_view dosPath, std::string_view bytes);
  // Appends text and CR LF, ending a last line left without its CR LF first.
  void AppendLine(std::string_view dosPath, std::string_view text);
  void Rewrite(std::string_view dosPath, std::string_view bytes);
  // Nothing happens when the file does not exist.
  void Remove(std::string_view dosPath);
  void SetTime(std::string_view dosPath, const dosfs::DateTime& time);
  // dest becomes a byte-for-byte copy of source with source's date and time.
  void Copy(std::string_view source, std::string_view dest);

  // Flushes the changed files and deletes the journal. Throws dosfs::DosFault when
  // the changes cannot be flushed; the operation is then still open for Rollback.
  void Commit();
  // Puts every changed file back. False when some could not be: the journal then
  // stays for the next program to finish the rollback.
  bool Rollback() noexcept;

 private:
  // One host file the operation has met.
  struct FileUse {
    bool changed = false;  // a change step has been taken on it
    bool timeSet = false;  // re-dated: its flush must carry its time too
    bool removed = false;  // removed or set aside, so its folder's entries changed
    std::string parkedAt;  // where it was set aside, once it was
  };
  // What the records so far put back of one file.
  struct Cover {
    bool append = false;     // a change that only appends or re-dates
    bool any = false;        // any change: from its content, its absence or its set-aside self
    std::string unusedPark;  // a place to set it aside, recorded while it is unchanged
  };

  // The host path of dosPath as this operation first met it.
  const std::string& HostPath(std::string_view dosPath);
  Cover CoverOf(const std::string& host) const;
  JournalRecord RecordFor(const std::string& host, JournalChange change, std::size_t index) const;
  // The host path of dosPath, recorded for a change of this kind, and marked changed.
  const std::string& Protect(std::string_view dosPath, JournalChange change);
  void WriteRecords(std::vector<JournalRecord> records);
  void Release();

  JournalStart start_ = JournalStart::Ready;
  std::string hostDataDir_;
  std::string journalPath_;
  dosfs::HostDirLock lock_;
  std::optional<dosfs::HeldTerminationSignals> held_;
  std::map<std::string, std::string> hostPaths_;  // upper-cased DOS path -> host path
  std::map<std::string, FileUse> uses_;           // host path -> what was done to it
  std::vector<JournalRecord> records_;
  std::string nonce_;  // in the names of the files set aside
  bool open_ = false;
};

// A test's stand-in for a crash or a full disk: called before each file-changing
// step of an operation (numbered from 1, rollbacks not counted). Fail makes that step
// fail as on a full disk, Stop ends the process there with status kJournalStopStatus;
// both after half of the bytes when the step is a write.
enum class JournalFault { None, Fail, Stop };
using JournalStepHook = JournalFault (*)(int step);
inline constexpr int kJournalStopStatus = 86;
void SetJournalStepHook(JournalStepHook hook);

}  // namespace datastore
