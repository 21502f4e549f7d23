// Filing messages into conferences: gathered per conference in memory, then each
// conference file changed once, so a file of thousands of messages costs a few writes
// per conference instead of four opens a message.
#include "output/file/ConferenceFiling.h"

#include <cstdint>
#include <map>

#include "common/console/console.h"
#include "common/datastore/ConferenceName.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/NumberLine.h"
#include "session/ReadMessage.h"

namespace output {
namespace {

constexpr int kConferenceRow = 24;
constexpr int kConferenceCol = 21;
constexpr int kConferenceWidth = 19;

// What one conference's files get from this parse.
struct ConferenceBatch {
  datastore::ConferenceFiles files;
  std::string text;
  std::string starts;
  std::string lineCounts;
  std::uint64_t nextStart = 1;  // where the next message begins in the ".txt"
  std::int64_t messageCount = 0;
};

ConferenceBatch OpenBatch(std::string_view dataDir, const std::string& base) {
  ConferenceBatch batch;
  batch.files = datastore::ConferenceFilesFor(dataDir, base);
  if (dosfs::Exists(batch.files.txt))
    batch.nextStart = dosfs::File(batch.files.txt, dosfs::OpenMode::Read).Size() + 1;
  batch.messageCount = datastore::ReadCount(batch.files.index.mes);
  return batch;
}

void AddMessage(ConferenceBatch& batch, const viewer::CurrentMessage& message) {
  batch.starts += datastore::NumberLine(static_cast<std::int64_t>(batch.nextStart));
  const std::size_t before = batch.text.size();
  for (int line = 1; line <= message.LineCount; ++line) {
    batch.text += message.MsgLines[line];
    batch.text += "\r\n";
  }
  batch.nextStart += batch.text.size() - before;
  batch.lineCounts += datastore::NumberLine(message.LineCount);
  ++batch.messageCount;
}

void ShowConference(const std::string& base) {
  console::PrintAt(kConferenceRow, kConferenceCol, std::string(kConferenceWidth, ' '));
  console::PrintAt(kConferenceRow, kConferenceCol, "Conference " + base);
}

}  // namespace

BbsNumbers BbsNumbersOf(const std::vector<std::string>& registryLines) {
  BbsNumbers numbers;
  // Line 1 is the registry's warning line, never a BBS.
  for (std::size_t i = 1; i < registryLines.size(); ++i)
    numbers[registryLines[i]] = datastore::BbsNumber(static_cast<int>(i) + 1);
  return numbers;
}

std::optional<std::string> ConferenceOf(const std::vector<std::string>& msgLines, int lineCount,
                                        const BbsNumbers& bbsNumbers) {
  if (lineCount < datastore::kConferenceLineNumber) return std::nullopt;
  const auto bbs = bbsNumbers.find(msgLines[datastore::kBbsLineNumber]);
  if (bbs == bbsNumbers.end()) return std::nullopt;
  const std::optional<std::string> number =
      datastore::ConferenceNumberText(msgLines[datastore::kConferenceLineNumber]);
  if (!number) return std::nullopt;
  return datastore::ConferenceBaseName(*number, bbs->second);
}

FilingCount FileMessages(viewer::Session& session, const BbsNumbers& bbsNumbers,
                         datastore::Journal& journal, std::string_view leftOverFile) {
  FilingCount count;
  std::map<std::string, ConferenceBatch> batches;
  std::string leftOver;
  viewer::CurrentMessage& message = session.current;
  for (int msg = 1; msg <= session.index.MessageCount; ++msg) {
    if (session.index.MsgState[msg] != viewer::MsgStateValue::Nothing) continue;
    message.CurrentMsg = msg;
    viewer::ReadMessage(session);
    const std::optional<std::string> base =
        ConferenceOf(message.MsgLines, message.LineCount, bbsNumbers);
    if (!base) {
      ++count.leftOut;
      for (int line = 1; line <= message.LineCount; ++line) {
        leftOver += message.MsgLines[line];
        leftOver += "\r\n";
      }
      continue;
    }
    ShowConference(*base);
    auto batch = batches.find(*base);
    if (batch == batches.end())
      batch = batches.emplace(*base, OpenBatch(session.state.DataDir, *base)).first;
    AddMessage(batch->second, message);
    ++count.filed;
  }

  for (const auto& [base, batch] : batches) {
    journal.Append(batch.files.index.rec, batch.starts);
    journal.Append(batch.files.txt, batch.text);
    journal.Append(batch.files.index.num, batch.lineCounts);
    journal.Rewrite(batch.files.index.mes, datastore::NumberLine(batch.messageCount));
  }
  if (!leftOver.empty() && !leftOverFile.empty()) journal.Append(leftOverFile, leftOver);
  return count;
}

}  // namespace output
