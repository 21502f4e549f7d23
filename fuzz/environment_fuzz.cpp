// Fuzzes the settings read from the environment: ZEK_DRIVES, ZEK_TICK_RATE and
// ZEK_PRINTER. A drive map is taken exactly when it is well formed, and a refused one
// leaves the old map and current drive in place; a tick rate is always one the clock
// can count with; a printer destination is a path or a command of blank-free words.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/dosfs/dosfs.h"
#include "platform/printer/printer.h"
#include "platform/terminal/TickRate.h"

namespace {

using fuzz::Check;

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The drive letters a well-formed map names ("C=/,D=/srv/mail"); none when it is malformed.
std::optional<std::set<char>> LettersOfMap(std::string_view map) {
  if (TrimBlanks(map).empty()) return std::set<char>{'C'};
  std::set<char> letters;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = map.find(',', from);
    const std::string_view item = TrimBlanks(map.substr(from, comma - from));
    if (!item.empty()) {
      const char letter = Upper(item[0]);
      if (item.size() < 3 || letter < 'A' || letter > 'Z' || item[1] != '=' || item[2] != '/')
        return std::nullopt;
      if (!letters.insert(letter).second) return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (letters.empty()) return std::nullopt;
  return letters;
}

std::set<char> MappedLetters() {
  std::set<char> letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (dosfs::DriveExists(letter)) letters.insert(letter);
  }
  return letters;
}

void CheckDriveMap(std::string_view map) {
  dosfs::ConfigureDrives("C=/,Q=/nowhere");
  const std::set<char> before = MappedLetters();
  const char currentBefore = dosfs::CurrentDrive();
  const std::optional<std::set<char>> expected = LettersOfMap(map);
  try {
    dosfs::ConfigureDrives(map);
  } catch (const dosfs::DosFault& fault) {
    Check(fault.code() == dosfs::kBadFileName);
    Check(!expected);
    Check(MappedLetters() == before && dosfs::CurrentDrive() == currentBefore);
    return;
  }
  Check(expected && MappedLetters() == *expected);
  Check(dosfs::DriveExists(dosfs::CurrentDrive()));
}

void CheckTickRate(const std::string& text) {
  const double rate = term::TickRateFrom(text.c_str());
  // A hundred years of ticks must still count in 64 bits, and every pause must pass.
  constexpr double kCenturySeconds = 100 * 365.25 * 24 * 3600;
  Check(std::isfinite(rate) && rate > 0 && rate * kCenturySeconds < 0x1p64);
  if (text.empty()) Check(rate == term::kPcTicksPerSecond);
}

void CheckPrinter(std::string_view destination) {
  const std::optional<std::vector<std::string>> command = printer::SpoolerCommand(destination);
  Check(command.has_value() == (!destination.empty() && destination.front() == '|'));
  if (!command) return;
  std::string joined;
  for (const std::string& word : *command) {
    Check(!word.empty() && word.find_first_of(" \t") == std::string::npos);
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  std::string collapsed;
  bool blank = false;
  for (const char c : destination.substr(1)) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !collapsed.empty()) collapsed += ' ';
    blank = false;
    collapsed += c;
  }
  Check(joined == collapsed);
}

}  // namespace

// Byte 0 names the variable; the rest, up to a NUL (which no environment holds), is
// its value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string value(reinterpret_cast<const char*>(data) + 1, size - 1);
  value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
  switch (data[0] % 3) {
    case 0:
      CheckDriveMap(value);
      break;
    case 1:
      CheckTickRate(value);
      break;
    default:
      CheckPrinter(value);
      break;
  }
  return 0;
}
