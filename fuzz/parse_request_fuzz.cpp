// Fuzzes the reading of "zekpbbs.dat", zekview's request to zekcheck: whatever the
// file holds, both modes read the same line 1, the list takes it less one trailing
// backslash, the check's index files lie in that directory's "zekdat", and a request
// written as zekview writes it reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "common/datastore/ParseRequest.h"
#include "common/datastore/TextFiles.h"
#include "fuzz/FuzzCheck.h"

namespace {

using fuzz::Check;

// The lines of the file as zekcheck reads them.
std::vector<std::string> LinesOf(std::string_view bytes) {
  datastore::LineReader reader(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  return lines;
}

void CheckIndexFiles(const datastore::ParseRequest& request) {
  const std::string dataDir = datastore::DataDir(request.fileDir);
  Check(dataDir == request.fileDir + "zekdat\\");
  const std::string base = datastore::MessageFileBase(request.fileName);
  Check(request.fileName.starts_with(base));
  const datastore::IndexFiles index = datastore::IndexFilesFor(dataDir, base);
  for (const auto& [path, ending] : {std::pair{&index.rec, ".rec"}, std::pair{&index.num, ".num"},
                                     std::pair{&index.mes, ".mes"}}) {
    Check(*path == dataDir + base + ending);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = LinesOf(bytes);
  const std::optional<std::string> listed = datastore::ListedDirectoryOf(lines);
  const std::optional<datastore::ParseRequest> request = datastore::ParseRequestOf(lines);
  Check(listed.has_value() == !bytes.empty());
  Check(request.has_value() == (lines.size() >= 2));
  if (listed) {
    const std::string& first = lines.front();
    Check(*listed == first || *listed + "\\" == first);
    Check(listed->find('\n') == std::string::npos);
  }
  if (!request) return 0;
  Check(request->fileDir == lines[0] && request->fileName == lines[1]);
  CheckIndexFiles(*request);

  // zekview writes the two lines anew, each ended by CR LF.
  const std::string written = datastore::JoinLines({request->fileDir, request->fileName});
  const std::optional<datastore::ParseRequest> reread = datastore::ParseRequestOf(LinesOf(written));
  Check(reread && reread->fileDir == request->fileDir && reread->fileName == request->fileName);
  return 0;
}
