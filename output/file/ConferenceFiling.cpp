// Filing messages into conferences: each conference's text gathered into a bounded
// batch and appended when it is full, so a file of thousands of messages costs a few
// writes per conference instead of four opens a message, and its memory stays bounded.
// The positions and line counts, a few bytes a message of at most 32767, are written
// once at the end.
#include "output/file/ConferenceFiling.h"

#include <cstdint>
#include <map>

#include "common/console/console.h"
#include "common/datastore/ConferenceName.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/MessageStream.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/NumberLine.h"
#include "session/ReadMessage.h"
#include "session/SessionFiles.h"

namespace output {
namespace {

constexpr int kConferenceRow = 24;
constexpr int kConferenceCol = 21;
constexpr int kConferenceWidth = 19;

// A conference's text goes out at this size; all of them when together they reach the
// second, however many conferences the file names.
constexpr std::size_t kBatchBytes = 512 * 1024;
constexpr std::size_t kAllBatchesBytes = 4 * 1024 * 1024;

// What one conference's files get from this parse and have not been given yet.
struct ConferenceBatch {
  datastore::ConferenceFiles files;
  std::string text;
  std::string starts;
  std::string lineCounts;
  std::uint64_t nextStart = 1;  // where the next message begins in the ".txt"
  std::int64_t messageCount = 0;
  bool declared = false;  // its files are in the journal
};

ConferenceBatch OpenBatch(std::string_view dataDir, const std::string& base) {
  ConferenceBatch batch;
  batch.files = datastore::ConferenceFilesFor(dataDir, base);
  // Positions count from 1: a ".txt" of 500 bytes puts the next message at 501, and a file that
  // does not exist yet leaves the 1.
  if (dosfs::Exists(batch.files.txt))
    batch.nextStart = dosfs::File(batch.files.txt, dosfs::OpenMode::Read).Size() + 1;
  batch.messageCount = datastore::ReadCount(batch.files.index.mes);
  return batch;
}

// A message read from the file: its lines, and its bytes as the file holds them.
struct Read {
  std::span<const std::string_view> lines;
  std::string_view bytes;
};

// The lines, each with CR LF: the file's own bytes in one piece when every line ends so.
void AppendLines(std::string& text, const Read& message) {
  std::size_t withCrLf = 0;
  for (const std::string_view line : message.lines) withCrLf += line.size() + 2;
  if (withCrLf == message.bytes.size()) {
    text += message.bytes;
    return;
  }
  for (const std::string_view line : message.lines) {
    text += line;
    text += "\r\n";
  }
}

void AddMessage(ConferenceBatch& batch, const Read& message) {
  batch.starts += datastore::NumberLine(static_cast<std::int64_t>(batch.nextStart));
  const std::size_t before = batch.text.size();
  AppendLines(batch.text, message);
  batch.nextStart += batch.text.size() - before;
  batch.lineCounts += datastore::NumberLine(static_cast<std::int64_t>(message.lines.size()));
  ++batch.messageCount;
}

void ShowConference(const std::string& base) {
  // The field is blanked first, or the tail of a longer name would stay behind a shorter one.
  console::PrintAt(kConferenceRow, kConferenceCol, std::string(kConferenceWidth, ' '));
  console::PrintAt(kConferenceRow, kConferenceCol, "Conference " + base);
}

void AddIntents(std::vector<datastore::JournalIntent>& intents, const ConferenceBatch& batch) {
  intents.push_back({batch.files.index.rec, datastore::JournalChange::Append});
  intents.push_back({batch.files.txt, datastore::JournalChange::Append});
  intents.push_back({batch.files.index.num, datastore::JournalChange::Append});
  intents.push_back({batch.files.index.mes, datastore::JournalChange::Rewrite});
}

// The batches of one filing and what the journal has been told of them.
class Filing {
 public:
  Filing(datastore::Journal& journal, std::string_view dataDir, std::string_view leftOverFile,
         const std::vector<datastore::JournalIntent>& alsoChanged)
      : journal_(journal),
        dataDir_(dataDir),
        leftOverFile_(leftOverFile),
        alsoChanged_(alsoChanged) {}

  void File(const std::string& base, const Read& message) {
    auto found = batches_.find(base);
    if (found == batches_.end()) found = batches_.emplace(base, OpenBatch(dataDir_, base)).first;
    ConferenceBatch& batch = found->second;
    const std::size_t before = batch.text.size();
    AddMessage(batch, message);
    Grew(batch.text.size() - before);
    if (batch.text.size() >= kBatchBytes) WriteText(batch);
  }

  void LeaveOut(const Read& message) {
    if (leftOverFile_.empty()) return;
    const std::size_t before = leftOver_.size();
    AppendLines(leftOver_, message);
    Grew(leftOver_.size() - before);
    if (leftOver_.size() >= kBatchBytes) WriteLeftOver();
  }

  // What is left of every batch, then each conference's positions, line counts and
  // count.
  void Finish() {
    DeclareAll();
    for (auto& [base, batch] : batches_) {
      journal_.Append(batch.files.index.rec, batch.starts);
      WriteText(batch);
      journal_.Append(batch.files.index.num, batch.lineCounts);
      journal_.Rewrite(batch.files.index.mes, datastore::NumberLine(batch.messageCount));
    }
    WriteLeftOver();
  }

 private:
  void Grew(std::size_t bytes) {
    pending_ += bytes;
    if (pending_ < kAllBatchesBytes) return;
    for (auto& [base, batch] : batches_) WriteText(batch);
    WriteLeftOver();
  }

  // The first declaration names every file met so far and the caller's; a conference
  // met later is declared at its first write.
  void DeclareAll() {
    std::vector<datastore::JournalIntent> intents;
    if (!anyDeclared_) {
      intents = alsoChanged_;
      if (!leftOverFile_.empty())
        intents.push_back({leftOverFile_, datastore::JournalChange::Append});
    }
    for (auto& [base, batch] : batches_) {
      if (batch.declared) continue;
      AddIntents(intents, batch);
      batch.declared = true;
    }
    if (!intents.empty()) journal_.Declare(intents);
    anyDeclared_ = true;
  }

  // The text goes, and its room with it: kept room would add up over the conferences.
  void WriteText(ConferenceBatch& batch) {
    if (batch.text.empty()) return;
    if (!batch.declared) DeclareAll();
    journal_.Append(batch.files.txt, batch.text);
    pending_ -= batch.text.size();
    std::string().swap(batch.text);
  }

  void WriteLeftOver() {
    if (leftOver_.empty()) return;
    DeclareAll();
    journal_.Append(leftOverFile_, leftOver_);
    pending_ -= leftOver_.size();
    std::string().swap(leftOver_);
  }

  datastore::Journal& journal_;
  std::string dataDir_;
  std::string leftOverFile_;
  const std::vector<datastore::JournalIntent>& alsoChanged_;
  std::map<std::string, ConferenceBatch> batches_;
  std::string leftOver_;
  std::size_t pending_ = 0;  // text gathered in all batches
  bool anyDeclared_ = false;
};

}  // namespace

// The number comes from the line's place counted from 1, the warning line included:
// registryLines[1] gives BbsNumber(2). Moving or removing registry lines would therefore change
// the conference names of later parses.
BbsNumbers BbsNumbersOf(const std::vector<std::string>& registryLines) {
  BbsNumbers numbers;
  // Line 1 is the registry's warning line, never a BBS.
  for (std::size_t i = 1; i < registryLines.size(); ++i)
    numbers[registryLines[i]] = datastore::BbsNumber(static_cast<int>(i) + 1);
  return numbers;
}

std::optional<std::string> ConferenceOf(std::span<const std::string_view> lines,
                                        const BbsNumbers& bbsNumbers) {
  if (lines.size() < static_cast<std::size_t>(datastore::kConferenceLineNumber))
    return std::nullopt;
  const auto bbs = bbsNumbers.find(lines[datastore::kBbsLineNumber - 1]);
  if (bbs == bbsNumbers.end()) return std::nullopt;
  const std::optional<std::string> number =
      datastore::ConferenceNumberText(lines[datastore::kConferenceLineNumber - 1]);
  if (!number) return std::nullopt;
  return datastore::ConferenceBaseName(*number, bbs->second);
}

FilingCount FileMessages(viewer::Session& session, const BbsNumbers& bbsNumbers,
                         datastore::Journal& journal, std::string_view leftOverFile,
                         const std::vector<datastore::JournalIntent>& alsoChanged) {
  FilingCount count;
  Filing filing(journal, session.state.DataDir, leftOverFile, alsoChanged);
  dosfs::File file(viewer::MessageFilePath(session.state), dosfs::OpenMode::Read);
  datastore::MessageStream messages(file);
  std::string last;  // the conference of the message filed last
  for (int msg = 1; msg <= session.index.MessageCount; ++msg) {
    if (session.index.MsgState[msg] != viewer::MsgStateValue::Nothing) continue;
    const Read message{viewer::StreamMessage(session, messages, msg), messages.Bytes()};
    const std::optional<std::string> base = ConferenceOf(message.lines, bbsNumbers);
    if (!base) {
      ++count.leftOut;
      filing.LeaveOut(message);
      continue;
    }
    filing.File(*base, message);
    last = *base;
    ++count.filed;
  }
  // Nothing is presented while the messages are filed: the last one's conference is
  // what the screen shows.
  if (!last.empty()) ShowConference(last);
  filing.Finish();
  return count;
}

}  // namespace output
