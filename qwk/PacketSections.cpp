// Reading the sections of HEADERS.DAT and VOTING.DAT a window at a time.
#include "qwk/PacketSections.h"

#include <array>
#include <charconv>

#include "platform/text/Ascii.h"

namespace qwk {

namespace {

// Turns the sections of HEADERS.DAT and VOTING.DAT into lookups by message offset. ReadSections
// cuts the source into lines and calls back for each key; TextForms::Read and Polls::Read pick the
// keys they know, parse the section's name with SectionOffset and store the value in a map, which
// Of later searches. Input that does not fit the format or would pass a bound is skipped without
// an error. Read has to come before Of, which otherwise finds nothing.
constexpr std::size_t kMostLineBytes = 8 * 1024;
// Sections past these are passed over: a packet's own files describe far fewer
// messages, and a file of garbage must not grow memory without end.
constexpr std::size_t kMostSections = 1 << 16;
// Even empty values reach this bound, after 65536 entries at 64 bytes each.
constexpr std::size_t kMostPollBytes = 4 << 20;
// What each stored question or answer costs beside its text, counted in that bound.
constexpr std::size_t kEntryCost = 64;

std::string_view Trim(std::string_view text) {
  // The \r is here because lines are cut at \n alone, so those ending in \r\n still carry it.
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii::ToUpper(a[i]) != ascii::ToUpper(b[i])) return false;
  return true;
}

bool HasWord(std::string_view text, std::string_view word) {
  // Adding to at, rather than subtracting the sizes, keeps the test right when text is shorter
  // than word: the unsigned difference would wrap.
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at)
    if (SameLetters(text.substr(at, word.size()), word)) return true;
  return false;
}

// "Answer3" and its kind: the number of an answer key, none for any other key.
std::optional<int> AnswerNumber(std::string_view key) {
  for (const std::string_view kind : {"Answer", "Option", "Choice"}) {
    if (key.size() <= kind.size() || !SameLetters(key.substr(0, kind.size()), kind)) continue;
    const std::string_view digits = key.substr(kind.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must fill the rest of the key: "Answer3" gives 3, while "Answer3x", "Answer-1"
    // and a number too large for an int give none.
    if (error == std::errc() && end == digits.data() + digits.size() && number >= 0) return number;
  }
  return std::nullopt;
}

}  // namespace

void ReadSections(const ByteSource& source,
                  const std::function<void(std::string_view section, std::string_view key,
                                           std::string_view value)>& each) {
  std::array<char, 64 * 1024> window;
  // Carries an unfinished line over from one window to the next.
  std::string line;
  std::string section;
  bool inSection = false;
  bool overlong = false;
  const auto take = [&](std::string_view text) {
    text = Trim(text);
    if (text.empty()) return;
    if (text.front() == '[') {
      // A heading without its closing bracket still ends the section before it, so the keys that
      // follow are not credited to the wrong message.
      inSection = text.back() == ']';
      if (inSection) section = std::string(Trim(text.substr(1, text.size() - 2)));
      return;
    }
    const std::size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos) return;
    // Split at the first '=', so a value may hold others. The views point into line and section,
    // which change after the call: a receiver must copy what it keeps.
    each(section, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)));
  };
  while (const std::size_t got = source(window.data(), window.size())) {
    std::string_view rest(window.data(), got);
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view piece = rest.substr(0, end);
      if (!overlong) {
        // Once too long, a line is dropped up to its newline, over as many windows as that takes;
        // overlong is cleared only there.
        if (line.size() + piece.size() > kMostLineBytes) {
          overlong = true;
          line.clear();
        } else {
          line += piece;
        }
      }
      if (end == std::string_view::npos) break;
      if (!overlong) take(line);
      line.clear();
      overlong = false;
      rest.remove_prefix(end + 1);
    }
  }
  // The last line may end without a newline.
  if (!overlong) take(line);
}

std::optional<std::uint64_t> SectionOffset(std::string_view section) {
  const std::size_t colon = section.rfind(':');
  if (colon != std::string_view::npos) section = Trim(section.substr(colon + 1));
  std::uint64_t offset = 0;
  const auto [end, error] =
      std::from_chars(section.data(), section.data() + section.size(), offset, 16);
  // "vote:1A80" gives 0x1A80, which is 6784. Anything after the digits, such as the x in "0x1A80",
  // means there is no offset.
  if (section.empty() || error != std::errc() || end != section.data() + section.size())
    return std::nullopt;
  return offset;
}

void TextForms::Read(const ByteSource& headersDat) {
  ReadSections(headersDat,
               [&](std::string_view section, std::string_view key, std::string_view value) {
                 const bool format = SameLetters(key, "Format");
                 const bool utf8 = SameLetters(key, "Utf8");
                 if (!format && !utf8) return;
                 const std::optional<std::uint64_t> offset = SectionOffset(section);
                 // The limit stops only new offsets; one already stored still takes its later
                 // keys. The test has to precede forms_[], which adds an entry when there is none.
                 if (!offset || (!forms_.contains(*offset) && forms_.size() >= kMostSections))
                   return;
                 TextForm& form = forms_[*offset];
                 if (format) form.flowed = HasWord(value, "flowed");
                 if (utf8) form.utf8 = SameLetters(value, "true") || SameLetters(value, "yes");
               });
}

TextForm TextForms::Of(std::uint64_t offset) const {
  const auto form = forms_.find(offset);
  return form == forms_.end() ? TextForm{} : form->second;
}

void Polls::Read(const ByteSource& votingDat) {
  std::size_t bytes = 0;
  ReadSections(votingDat,
               [&](std::string_view section, std::string_view key, std::string_view value) {
                 const std::optional<int> answer = AnswerNumber(key);
                 const bool question = SameLetters(key, "Question") || SameLetters(key, "Subject");
                 if ((!answer && !question) || bytes + value.size() + kEntryCost > kMostPollBytes)
                   return;
                 const std::optional<std::uint64_t> offset = SectionOffset(section);
                 if (!offset || (!polls_.contains(*offset) && polls_.size() >= kMostSections))
                   return;
                 // A repeated answer replaces the earlier text but is charged again, so bytes may
                 // exceed what is stored and never falls below it.
                 bytes += value.size() + kEntryCost;
                 Poll& poll = polls_[*offset];
                 if (answer)
                   poll.answers[*answer] = std::string(value);
                 else
                   poll.question = std::string(value);
               });
}

const Poll* Polls::Of(std::uint64_t offset) const {
  const auto poll = polls_.find(offset);
  // A section with a question alone is stored but not given out. The pointer leads into the map,
  // so it must not outlive this object.
  return poll == polls_.end() || poll->second.answers.empty() ? nullptr : &poll->second;
}

}  // namespace qwk
