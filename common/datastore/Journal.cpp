// The rollback journal: recording, changing, committing, rolling back, and the
// recovery of a journal that an operation left behind when it died.
#include "common/datastore/Journal.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/text/Ascii.h"

namespace datastore {
namespace {

JournalStepHook g_stepHook = nullptr;
int g_step = 0;

// The host folder of a DOS folder named with its trailing backslash.
std::string HostFolder(std::string_view dosDir) {
  while (dosDir.size() > 1 && dosDir.back() == '\\' && dosDir[dosDir.size() - 2] != ':')
    dosDir.remove_suffix(1);
  return dosfs::ResolveExisting(dosDir.empty() ? "." : dosDir);
}

std::string JournalPathIn(const std::string& hostDataDir) {
  return hostDataDir + "/" + std::string(kJournalFile);
}

JournalFault NextStep() {
  ++g_step;
  return g_stepHook == nullptr ? JournalFault::None : g_stepHook(g_step);
}

[[noreturn]] void StopHere() {
  _exit(kJournalStopStatus);
}

// One file-changing step of an operation: the hook may stop or fail it first.
void Step(const std::function<void()>& action) {
  switch (NextStep()) {
    case JournalFault::None:
      break;
    case JournalFault::Stop:
      StopHere();
    case JournalFault::Fail:
      throw dosfs::DosFault(dosfs::kDiskFull, "the disk is full");
  }
  action();
}

// A writing step: a stop or a failure comes after half of the bytes, as a kill or a
// full disk in the middle of a write leaves them.
void WriteStep(const std::string& hostPath, std::string_view bytes, bool append) {
  auto write = [&](std::string_view part) {
    if (append)
      dosfs::AppendHostFile(hostPath, part);
    else
      dosfs::ReplaceHostFileContent(hostPath, part);
  };
  const JournalFault fault = NextStep();
  if (fault == JournalFault::None) return write(bytes);
  write(bytes.substr(0, bytes.size() / 2));
  if (fault == JournalFault::Stop) StopHere();
  throw dosfs::DosFault(dosfs::kDiskFull, "the disk is full");
}

void SetTimeIfChanged(const std::string& hostPath, const JournalRecord& record) {
  const dosfs::HostFileState now = dosfs::HostState(hostPath);
  if (now.seconds != record.seconds || now.nanoseconds != record.nanoseconds)
    dosfs::SetHostTime(hostPath, record.seconds, record.nanoseconds);
}

// Puts one file back as its record found it; only what differs is changed, so a
// file the operation never reached is left alone (it may be read-only).
void Restore(const JournalRecord& record) {
  const std::string& path = record.hostPath;
  switch (record.keep) {
    case JournalKeep::Length: {
      const dosfs::HostFileState now = dosfs::HostState(path);
      if (!now.exists) return;  // nothing of it is left to cut back
      if (now.length > record.length) dosfs::CutHostFile(path, record.length);
      SetTimeIfChanged(path, record);
      return;
    }
    case JournalKeep::Content:
      if (!dosfs::HostState(path).exists ||
          dosfs::ReadHostBytes(path, 0, record.content.size() + 1) != record.content)
        dosfs::ReplaceHostFileContent(path, record.content);
      SetTimeIfChanged(path, record);
      return;
    case JournalKeep::Absent:
      dosfs::RemoveHostFile(path);
      return;
    case JournalKeep::Parked:
      if (dosfs::HostState(record.parkedPath).exists)
        dosfs::RenameHostFile(record.parkedPath, path);
      return;
  }
}

// Every folder whose entries the records' files live in, the data directory too.
std::set<std::string> FoldersOf(const std::vector<JournalRecord>& records,
                                const std::string& hostDataDir) {
  std::set<std::string> folders{hostDataDir};
  for (const JournalRecord& record : records) folders.insert(dosfs::HostParentDir(record.hostPath));
  return folders;
}

// After a rollback every file a record names is flushed, time and all, and every
// folder: the records do not tell which of them the operation had reached.
void SyncRestored(const std::vector<JournalRecord>& records, const std::string& hostDataDir) {
  std::set<std::string> files;
  for (const JournalRecord& record : records) files.insert(record.hostPath);
  for (const std::string& file : files) {
    if (dosfs::HostState(file).exists) dosfs::SyncHostFile(file);
  }
  for (const std::string& folder : FoldersOf(records, hostDataDir)) dosfs::SyncHostDir(folder);
}

bool HasRecord(const std::vector<JournalRecord>& records, const std::string& hostPath,
               std::optional<JournalKeep> keep = std::nullopt) {
  return std::any_of(records.begin(), records.end(), [&](const JournalRecord& record) {
    return record.hostPath == hostPath && (!keep || record.keep == *keep);
  });
}

// Undoes the records, last first (each describes its file just before its own
// change), flushes the result, then deletes the journal. Never throws.
bool RollBack(const std::vector<JournalRecord>& records, const std::string& hostDataDir) noexcept {
  // A restore can need what one later in this order gives back: on a full disk, the
  // space of a file the operation made. Restores can be run again, so a pass that left
  // some undone is repeated while each pass leaves fewer.
  std::size_t undone = records.size() + 1;
  for (;;) {
    std::size_t failed = 0;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
      try {
        Restore(*record);
      } catch (const std::exception&) {
        ++failed;  // the others are still put back; the journal stays for the rest
      }
    }
    if (failed == 0) break;
    if (failed >= undone) return false;
    undone = failed;
  }
  try {
    SyncRestored(records, hostDataDir);
    dosfs::RemoveHostFile(JournalPathIn(hostDataDir));
    dosfs::SyncHostDir(hostDataDir);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The parked files of a finished operation are deleted, then its journal.
void TidyFinished(const JournalContents& contents, const std::string& hostDataDir) {
  for (const JournalRecord& record : contents.records) {
    if (record.keep == JournalKeep::Parked) dosfs::RemoveHostFile(record.parkedPath);
  }
  dosfs::RemoveHostFile(JournalPathIn(hostDataDir));
  dosfs::SyncHostDir(hostDataDir);
}

// With the lock held: the journal left in the data directory, if any, dealt with.
Recovery RecoverLocked(const std::string& hostDataDir) noexcept {
  try {
    const std::string journal = JournalPathIn(hostDataDir);
    if (!dosfs::HostState(journal).exists) return Recovery::Clean;
    const std::optional<JournalContents> contents =
        DecodeJournal(dosfs::ReadHostBytes(journal, 0, dosfs::HostState(journal).length));
    if (!contents) {
      // Never written out whole, so no file had been touched yet.
      dosfs::RemoveHostFile(journal);
      dosfs::SyncHostDir(hostDataDir);
      return Recovery::RolledBack;
    }
    if (contents->complete) {
      TidyFinished(*contents, hostDataDir);
      return Recovery::RolledBack;
    }
    return RollBack(contents->records, hostDataDir) ? Recovery::RolledBack : Recovery::Stuck;
  } catch (const std::exception&) {
    return Recovery::Stuck;
  }
}

// Host fault texts name host paths; the screens name the file as the program does.
dosfs::DosFault Reworded(const dosfs::DosFault& fault, const std::string& hostPath,
                         std::string_view dosPath) {
  std::string text = fault.what();
  if (text.rfind(hostPath, 0) == 0) text.replace(0, hostPath.size(), dosPath);
  return dosfs::DosFault(fault.code(), text);
}

// A writing step on a file the screens know as dosPath.
void WriteNamed(const std::string& hostPath, std::string_view dosPath, std::string_view bytes,
                bool append) {
  try {
    WriteStep(hostPath, bytes, append);
  } catch (const dosfs::DosFault& fault) {
    throw Reworded(fault, hostPath, dosPath);
  }
}

}  // namespace

void SetJournalStepHook(JournalStepHook hook) {
  g_stepHook = hook;
}

Recovery RecoverJournal(std::string_view dataDir, std::chrono::milliseconds lockWait) noexcept {
  std::string hostDataDir;
  try {
    hostDataDir = HostFolder(dataDir);
  } catch (const std::exception&) {
    return Recovery::Clean;  // no data directory, so no journal in it
  }
  try {
    const dosfs::HostDirLock lock = dosfs::HostDirLock::Take(hostDataDir, lockWait);
    if (!lock.Held()) return Recovery::Busy;
    const dosfs::HeldTerminationSignals held;
    return RecoverLocked(hostDataDir);
  } catch (const std::exception&) {
    return Recovery::Stuck;
  }
}

Journal::Journal(std::string_view dataDir, std::chrono::milliseconds lockWait)
    : hostDataDir_(HostFolder(dataDir)), journalPath_(JournalPathIn(hostDataDir_)) {
  lock_ = dosfs::HostDirLock::Take(hostDataDir_, lockWait);
  if (!lock_.Held()) {
    start_ = JournalStart::Busy;
    return;
  }
  held_.emplace();
  if (RecoverLocked(hostDataDir_) == Recovery::Stuck) {
    start_ = JournalStart::Stuck;
    Release();
    return;
  }
  // Names set-aside files apart from any an earlier operation may have left.
  nonce_ = std::to_string(getpid()) + "-" +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
  g_step = 0;
  open_ = true;
}

Journal::~Journal() {
  if (open_) Rollback();
}

void Journal::Release() {
  held_.reset();
  lock_ = dosfs::HostDirLock();
}

void Journal::WriteRecords(std::vector<JournalRecord> records) {
  const bool first = records_.empty();
  std::string bytes(first ? kJournalUnderWay : std::string_view());
  for (const JournalRecord& record : records) bytes += EncodeJournalRecord(record);
  WriteStep(journalPath_, bytes, true);
  records_.insert(records_.end(), std::make_move_iterator(records.begin()),
                  std::make_move_iterator(records.end()));
  // The journal's new length is data to fdatasync; its name, when new, is its folder's.
  Step([&] { dosfs::SyncHostData(journalPath_); });
  if (first) Step([&] { dosfs::SyncHostDir(hostDataDir_); });
}

const std::string& Journal::HostPath(std::string_view dosPath) {
  if (!open_) throw std::logic_error("the journal holds no operation");
  const std::string key = ascii::UpperCased(dosPath);
  auto found = hostPaths_.find(key);
  if (found == hostPaths_.end())
    found = hostPaths_.emplace(key, dosfs::ResolveForCreate(dosPath)).first;
  return found->second;
}

Journal::Cover Journal::CoverOf(const std::string& host) const {
  const auto use = uses_.find(host);
  const bool changed = use != uses_.end() && use->second.changed;
  const std::string parkedAt = use != uses_.end() ? use->second.parkedAt : std::string();
  Cover cover;
  for (const JournalRecord& record : records_) {
    if (record.hostPath != host) continue;
    switch (record.keep) {
      case JournalKeep::Length:
        cover.append = true;
        break;
      case JournalKeep::Content:
      case JournalKeep::Absent:
        cover.append = cover.any = true;
        break;
      case JournalKeep::Parked:
        // Until the file is set aside the record puts nothing back; once the file has
        // changed otherwise, setting it aside there would keep the change.
        if (!parkedAt.empty() && record.parkedPath == parkedAt)
          cover.append = cover.any = true;
        else if (!changed)
          cover.unusedPark = record.parkedPath;
        break;
    }
  }
  return cover;
}

JournalRecord Journal::RecordFor(const std::string& host, JournalChange change,
                                 std::size_t index) const {
  const dosfs::HostFileState state = dosfs::HostState(host);
  JournalRecord record;
  record.hostPath = host;
  record.length = state.length;
  record.seconds = state.seconds;
  record.nanoseconds = state.nanoseconds;
  if (!state.exists) {
    record.keep = JournalKeep::Absent;
    return record;
  }
  switch (change) {
    case JournalChange::Append:
      record.keep = JournalKeep::Length;
      break;
    case JournalChange::Rewrite:
      record.keep = JournalKeep::Content;
      record.content = dosfs::ReadHostBytes(host, 0, state.length);
      break;
    case JournalChange::Remove:
      // Set aside rather than copied: the files an operation removes can be large.
      record.keep = JournalKeep::Parked;
      record.parkedPath =
          dosfs::HostParentDir(host) + "/.zekjrnl." + nonce_ + "." + std::to_string(index);
      break;
  }
  return record;
}

void Journal::Declare(const std::vector<JournalIntent>& intents) {
  std::vector<JournalRecord> records;
  for (const JournalIntent& intent : intents) {
    const std::string& host = HostPath(intent.dosPath);
    if (HasRecord(records_, host) || HasRecord(records, host)) continue;
    records.push_back(RecordFor(host, intent.change, records_.size() + records.size()));
  }
  if (!records.empty()) WriteRecords(std::move(records));
}

const std::string& Journal::Protect(std::string_view dosPath, JournalChange change) {
  const std::string& host = HostPath(dosPath);
  const Cover cover = CoverOf(host);
  if (!(change == JournalChange::Append ? cover.append : cover.any))
    WriteRecords({RecordFor(host, change, records_.size())});
  uses_[host].changed = true;
  return host;
}

void Journal::Append(std::string_view dosPath, std::string_view bytes) {
  const std::string& host = Protect(dosPath, JournalChange::Append);
  WriteNamed(host, dosPath, bytes, true);
}

void Journal::AppendLine(std::string_view dosPath, std::string_view text) {
  const std::string& host = Protect(dosPath, JournalChange::Append);
  std::string bytes;
  const std::uint64_t length = dosfs::HostState(host).length;
  if (length > 0 && dosfs::ReadHostBytes(host, length - 1, 1) != "\n") bytes = "\r\n";
  bytes += text;
  bytes += "\r\n";
  WriteNamed(host, dosPath, bytes, true);
}

void Journal::Rewrite(std::string_view dosPath, std::string_view bytes) {
  const std::string& host = Protect(dosPath, JournalChange::Rewrite);
  WriteNamed(host, dosPath, bytes, false);
}

void Journal::Remove(std::string_view dosPath) {
  const auto known = hostPaths_.find(ascii::UpperCased(dosPath));
  if (known != hostPaths_.end() ? !dosfs::HostState(known->second).exists : !dosfs::Exists(dosPath))
    return;
  const std::string& host = HostPath(dosPath);
  const Cover cover = CoverOf(host);
  // A file whose records already put it back whole is simply deleted (one made anew
  // in this operation among them); otherwise it is set aside, the first time only.
  std::string parkAt;
  if (!cover.any) {
    parkAt = cover.unusedPark;
    if (parkAt.empty()) {
      WriteRecords({RecordFor(host, JournalChange::Remove, records_.size())});
      parkAt = records_.back().parkedPath;
    }
  }
  FileUse& use = uses_[host];
  use.changed = use.removed = true;
  try {
    if (parkAt.empty()) {
      Step([&] { dosfs::RemoveHostFile(host); });
    } else {
      Step([&] { dosfs::RenameHostFile(host, parkAt); });
      use.parkedAt = parkAt;
    }
  } catch (const dosfs::DosFault& fault) {
    throw Reworded(fault, host, dosPath);
  }
}

void Journal::SetTime(std::string_view dosPath, const dosfs::DateTime& time) {
  const std::string& host = Protect(dosPath, JournalChange::Append);
  uses_[host].timeSet = true;
  Step([&] { dosfs::SetFileTime(dosPath, time); });
}

void Journal::Copy(std::string_view source, std::string_view dest) {
  const std::string bytes = dosfs::ReadWholeFile(source);
  const dosfs::HostFileState from = dosfs::HostState(dosfs::ResolveExisting(source));
  Rewrite(dest, bytes);
  const std::string& host = Protect(dest, JournalChange::Append);
  uses_[host].timeSet = true;
  try {
    Step([&] { dosfs::SetHostTime(host, from.seconds, from.nanoseconds); });
  } catch (const dosfs::DosFault& fault) {
    throw Reworded(fault, host, dest);
  }
}

void Journal::Commit() {
  if (!open_) throw std::logic_error("the journal holds no operation");
  // Each changed file once, without its times unless it was re-dated; a folder only
  // where a file was made, removed or set aside.
  std::set<std::string> folders;
  std::vector<std::string> parked;
  for (const auto& [host, use] : uses_)
    if (use.changed) dosfs::StartHostWriteback(host);
  for (const auto& entry : uses_) {
    const std::string& host = entry.first;
    const FileUse& use = entry.second;
    if (!use.changed) continue;
    if (dosfs::HostState(host).exists)
      Step([&] { use.timeSet ? dosfs::SyncHostFile(host) : dosfs::SyncHostData(host); });
    if (use.removed || HasRecord(records_, host, JournalKeep::Absent))
      folders.insert(dosfs::HostParentDir(host));
    if (!use.parkedAt.empty()) parked.push_back(use.parkedAt);
  }
  for (const std::string& folder : folders) Step([&] { dosfs::SyncHostDir(folder); });
  if (parked.empty()) {
    // Deleting the journal is the moment the operation is done. The deletion is
    // flushed: a journal that came back after a power loss would undo the operation.
    if (!records_.empty()) {
      Step([&] { dosfs::RemoveHostFile(journalPath_); });
      Step([&] { dosfs::SyncHostDir(hostDataDir_); });
    }
  } else {
    // The set-aside files must go too: the journal first says that the operation is
    // done (its header, one small write in place, flushed), so that a crash while deleting
    // them cannot undo it. Their deletion needs no flush: a journal that came back
    // would say done and name them.
    Step([&] { dosfs::OverwriteHostFileStart(journalPath_, kJournalComplete); });
    Step([&] { dosfs::SyncHostData(journalPath_); });
    open_ = false;
    try {
      for (const std::string& path : parked) Step([&] { dosfs::RemoveHostFile(path); });
      Step([&] { dosfs::RemoveHostFile(journalPath_); });
    } catch (const dosfs::DosFault&) {
      // The journal says done and names them: the next program deletes them.
    }
  }
  open_ = false;
  Release();
}

bool Journal::Rollback() noexcept {
  if (!open_) return true;
  open_ = false;
  const bool complete = RollBack(records_, hostDataDir_);
  Release();
  return complete;
}

}  // namespace datastore
