// Fuzzes the conference file names cut from a header's conference line: a number is
// refused exactly when it is empty or holds a separator, a dot, a wildcard or a control
// character, and an accepted base name always names a file of the data directory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/datastore/ConferenceName.h"
#include "common/datastore/DataFiles.h"
#include "fuzz/FuzzCheck.h"

namespace {

using fuzz::Check;

bool MayNameAFile(std::string_view number) {
  if (number.empty()) return false;
  for (const char c : number) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F ||
        std::string_view("\\/:.*?").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

void CheckBaseName(std::string_view number, int registryLine) {
  const std::string bbs = datastore::BbsNumber(registryLine);
  Check(bbs == std::to_string(registryLine - 2));
  const std::optional<std::string> base = datastore::ConferenceBaseName(number, bbs);
  Check(base.has_value() == MayNameAFile(number));
  Check(datastore::IsSafeConferenceNumber(number) == MayNameAFile(number));
  if (!base) return;
  const std::string padded = number.size() == 1 ? "0" + std::string(number) : std::string(number);
  Check(*base == "(" + padded + ")" + bbs);
  Check(base->find_first_of("\\/:") == std::string::npos);
  Check(base->find("..") == std::string::npos);

  const std::string dataDir = "C:\\ZEK\\zekdat\\";
  const datastore::ConferenceFiles files = datastore::ConferenceFilesFor(dataDir, *base);
  for (const std::string* path :
       {&files.txt, &files.index.rec, &files.index.num, &files.index.mes}) {
    Check(path->compare(0, dataDir.size(), dataDir) == 0);
    Check(path->find('\\', dataDir.size()) == std::string::npos);
    Check(path->size() == dataDir.size() + base->size() + 4);
  }
}

}  // namespace

// The first two bytes give the registry line of the BBS, the rest is a conference line
// (and, taken whole, a conference number).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int registryLine = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  const std::string_view line(reinterpret_cast<const char*>(data) + 2, size - 2);

  CheckBaseName(line, registryLine);
  const std::optional<std::string> number = datastore::ConferenceNumberText(line);
  if (!number) return 0;
  const std::size_t open = line.find('(', 39);
  Check(open != std::string_view::npos);
  Check(line.substr(open + 1, number->size()) == *number);
  Check(number->find(')') == std::string::npos);
  Check(line.substr(open + 1 + number->size(), 1) == ")");
  CheckBaseName(*number, registryLine);
  return 0;
}
