// The command line of zekfind and the matching of one message.
#include "finder/FindQuery.h"

#include <algorithm>

#include "finder/HeaderFields.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/text/Ascii.h"

namespace finder {
namespace {

constexpr int kFirstHeaderLine = 2;
constexpr int kLastHeaderLine = 7;

// The folded text of lines [first, last] (1-based, clipped to the message) holds every
// word. Lines of one message are one run of bytes, so they are folded together; a word
// holds no line end, so a match never spans two lines.
bool LinesHoldWords(std::span<const std::string_view> lines, std::size_t first, std::size_t last,
                    const std::vector<std::string>& words, std::string& scratch) {
  // An empty message makes last 0 and is turned away below, before lines[first - 1] could reach
  // outside the span. first must be at least 1.
  last = std::min(last, lines.size());
  if (first > last) return false;
  const char* begin = lines[first - 1].data();
  const char* end = lines[last - 1].data() + lines[last - 1].size();
  // The run includes the line ends between the lines. Shrinking a string keeps its capacity, so a
  // later message no larger than an earlier one needs no allocation.
  scratch.resize(static_cast<std::size_t>(end - begin));
  // Branch-free, so the compiler folds many bytes a step; the same as ascii::ToUpper.
  std::transform(begin, end, scratch.begin(), [](char c) {
    // 'q' (113) less 32 is 'Q' (81); bytes above 127 fall outside the range whether char is signed
    // or not.
    return static_cast<char>(c - ((c >= 'a' && c <= 'z') ? 'a' - 'A' : 0));
  });
  const std::string_view folded(scratch);
  // Only the message is folded here, so the words must arrive in capitals, as ParseCommand stores
  // them.
  return std::all_of(words.begin(), words.end(), [folded](const std::string& word) {
    return folded.find(word) != std::string_view::npos;
  });
}

// text must already be in capitals; it may occur anywhere in the field.
bool FieldHolds(std::string_view field, const std::string& text) {
  return ascii::UpperCased(field).find(text) != std::string::npos;
}

}  // namespace

ParsedCommand ParseCommand(std::span<const std::string_view> args) {
  ParsedCommand parsed;
  FindQuery& query = parsed.query;
  // Moves i onto the value, so the loop does not take it for a word as well. The next argument is
  // taken whatever it looks like: "--from --count" looks for the sender "--COUNT".
  auto valueOf = [&](std::size_t& i, std::string_view option) -> std::optional<std::string> {
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      parsed.error = std::string(option) + " needs a text after it";
      return std::nullopt;
    }
    return std::string(args[++i]);
  };
  bool optionsEnded = false;
  // The first error ends the loop, so the query is then only partly filled.
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string_view arg = args[i];
    // A single dash does not make an option: "-x" is a word, and after "--" so is "--count".
    if (!optionsEnded && arg.starts_with("--")) {
      if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help") {
        parsed.help = true;
      } else if (arg == "--header") {
        query.headerOnly = true;
      } else if (arg == "--count") {
        query.countOnly = true;
      } else if (arg == "--from") {
        if (auto v = valueOf(i, arg)) query.from = ascii::UpperCased(term::TypedTextToCp437(*v));
      } else if (arg == "--subject") {
        if (auto v = valueOf(i, arg)) query.subject = ascii::UpperCased(term::TypedTextToCp437(*v));
      } else if (arg == "--conf") {
        // Kept as typed, since SameConference deals with leading zeros.
        if (auto v = valueOf(i, arg)) query.conference = *v;
      } else {
        parsed.error = "unknown option " + std::string(arg);
      }
      continue;
    }
    const std::string word = ascii::UpperCased(term::TypedTextToCp437(arg));
    if (word.find_first_not_of(" \t") == std::string::npos) {
      parsed.error = "an empty or blank word matches everything; give a word with letters";
      continue;
    }
    // LinesHoldWords searches the line ends along with the text, so this check is what keeps a
    // match within one line.
    if (word.find_first_of("\r\n") != std::string::npos) {
      parsed.error = "a word cannot hold a line end";
      continue;
    }
    // Both lists grow together, so the same index is the same word in each.
    query.words.push_back(word);
    query.typedWords.emplace_back(arg);
  }
  // --header and --count only shape a search and do not suffice alone; --conf does, and then every
  // message of that conference matches.
  if (parsed.error.empty() && !parsed.help && query.words.empty() && !query.from &&
      !query.subject && !query.conference) {
    parsed.error = "give at least one word, or --from, --subject or --conf";
  }
  return parsed;
}

bool MessageMatches(std::span<const std::string_view> lines, const FindQuery& query,
                    std::string& scratch) {
  // The header is cut into fields only when an option asks for one, which spares that work in a
  // search for words alone.
  if (query.from || query.subject || query.conference) {
    const HeaderFields fields = ReadHeaderFields(lines);
    if (query.conference && !SameConference(fields.conferenceNumber, *query.conference))
      return false;
    if (query.from && !FieldHolds(fields.from, *query.from)) return false;
    if (query.subject && !FieldHolds(fields.subject, *query.subject)) return false;
  }
  // Needed for a search by fields alone: LinesHoldWords refuses a message without lines in the
  // range, even when there is no word to find.
  if (query.words.empty()) return true;
  const std::size_t first = query.headerOnly ? kFirstHeaderLine : 1;
  const std::size_t last = query.headerOnly ? kLastHeaderLine : lines.size();
  return LinesHoldWords(lines, first, last, query.words, scratch);
}

}  // namespace finder
