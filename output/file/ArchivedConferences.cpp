// Joining a conference's archived part and its new messages.
#include "output/file/ArchivedConferences.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "common/datastore/NumberLine.h"
#include "platform/dosfs/dosfs.h"
#include "platform/shell/ArchiveMembers.h"

namespace output {
namespace {

// Each NumberLine of a list, moved on by offset.
std::string MovedStarts(std::string_view starts, std::int64_t offset) {
  // Works line by line and accepts CR LF, LF or a last line with no ending. Blank lines vanish,
  // and a line that is no number counts as 0, so it comes out as the offset itself. With offset
  // 2000, the starts 1 and 501 become 2001 and 2501.
  std::string moved;
  std::size_t at = 0;
  while (at < starts.size()) {
    std::size_t end = starts.find('\n', at);
    if (end == std::string_view::npos) end = starts.size();
    std::string_view line = starts.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty())
      moved += datastore::NumberLine(datastore::ParseNumberLine(line).value_or(0) + offset);
    // When the last line has no newline, end is the size, so this steps past it and ends the loop.
    at = end + 1;
  }
  return moved;
}

// Reads only the text before the first CR, or all of it when there is none. Empty or unreadable
// text counts as 0, so a conference without a ".mes" file adds nothing to the sum.
std::int64_t CountIn(std::string_view countFile) {
  return datastore::ParseNumberLine(countFile.substr(0, countFile.find('\r'))).value_or(0);
}

struct Archived {
  std::string txt, rec, num, mes;
};

// All four members or none: a text without its matching positions and counts could not be joined
// consistently, so one missing member makes the caller leave that conference as it is.
std::optional<Archived> ArchivedPart(std::string_view archivePath, const std::string& base) {
  const auto txt = shell::ReadArchiveMember(archivePath, base + ".txt");
  const auto rec = shell::ReadArchiveMember(archivePath, base + ".rec");
  const auto num = shell::ReadArchiveMember(archivePath, base + ".NUM");
  const auto mes = shell::ReadArchiveMember(archivePath, base + ".MES");
  if (!txt || !rec || !num || !mes) return std::nullopt;
  return Archived{*txt, *rec, *num, *mes};
}

}  // namespace

std::string JoinArchivedConferences(const viewer::SessionState& state,
                                    std::string_view archivePath) {
  // Begun before the first file is read, because the new contents are computed from what is read
  // here and must not be based on files another program is still changing.
  datastore::Journal journal(state.DataDir, datastore::kLockWait);
  if (journal.Started() == datastore::JournalStart::Busy)
    return "another program is using the files";
  if (journal.Started() == datastore::JournalStart::Stuck)
    return "a change that died can't be undone";
  for (const dosfs::DirEntry& entry : dosfs::Search(state.DataDir + "(*.txt")) {
    const std::string base = datastore::MessageFileBase(entry.name);
    const std::optional<Archived> archived = ArchivedPart(archivePath, base);
    if (!archived) continue;
    const datastore::ConferenceFiles files = datastore::ConferenceFilesFor(state.DataDir, base);
    const std::string text = dosfs::ReadWholeFile(files.txt);
    // This also makes a second run harmless: after a join the text begins with the archived part,
    // so the messages are not put in front twice.
    if (text.starts_with(archived->txt)) continue;  // grown since: the new file holds all
    // Positions count from 1, so the archived size is exactly the shift: after 2000 archived
    // bytes, a message that began at 1 begins at 2001.
    const std::int64_t offset = static_cast<std::int64_t>(archived->txt.size());
    const std::string num =
        dosfs::Exists(files.index.num) ? dosfs::ReadWholeFile(files.index.num) : std::string();
    const std::string rec =
        dosfs::Exists(files.index.rec) ? dosfs::ReadWholeFile(files.index.rec) : std::string();
    const std::string mes =
        dosfs::Exists(files.index.mes) ? dosfs::ReadWholeFile(files.index.mes) : std::string();
    // All four old contents are in memory by now, so rewriting one file cannot disturb what the
    // others are built from.
    journal.Rewrite(files.txt, archived->txt + text);
    journal.Rewrite(files.index.rec, archived->rec + MovedStarts(rec, offset));
    journal.Rewrite(files.index.num, archived->num + num);
    journal.Rewrite(files.index.mes, datastore::NumberLine(CountIn(archived->mes) + CountIn(mes)));
  }
  journal.Commit();
  return {};
}

}  // namespace output
