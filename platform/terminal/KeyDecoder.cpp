// Decoding of xterm and VT input: CSI and SS3 sequences with their modifier
// parameter, the Esc prefix and the meta bit for Alt, UTF-8 reduced to code
// page 437 (what it cannot hold dropped), and plain bytes with the scan code of their
// key on a PC keyboard.
#include "platform/terminal/KeyDecoder.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/terminal/Cp437.h"
#include "platform/text/Ascii.h"

namespace term {
namespace {

constexpr std::uint8_t kEscByte = 27;
constexpr KeyPair kEscKey{27, 1};
constexpr KeyPair kEnterKey{13, 28};
constexpr KeyPair kBackspaceKey{8, 14};
constexpr KeyPair kShiftTabKey{0, 15};

// Scan codes of the US PC keyboard for ASCII; a control code has the scan code
// of the letter it is typed with.
constexpr std::array<std::uint8_t, 128> MakeScanTable() {
  std::array<std::uint8_t, 128> t{};
  auto keys = [&t](std::string_view chars, std::uint8_t first) {
    for (std::size_t i = 0; i < chars.size(); ++i)
      t[static_cast<std::uint8_t>(chars[i])] = static_cast<std::uint8_t>(first + i);
  };
  keys("1234567890-=", 2);
  keys("!@#$%^&*()_+", 2);
  keys("qwertyuiop[]", 16);
  keys("QWERTYUIOP{}", 16);
  keys("asdfghjkl;'`", 30);
  keys("ASDFGHJKL:\"~", 30);
  keys("\\zxcvbnm,./", 43);
  keys("|ZXCVBNM<>?", 43);
  t[' '] = 57;
  for (int c = 1; c <= 26; ++c) t[c] = t['a' + c - 1];
  t[0] = 3;  // Ctrl-@ on the 2 key
  t[8] = 14;
  t[9] = 15;
  t[10] = 28;
  t[13] = 28;
  t[27] = 1;
  t[28] = 43;
  t[29] = 27;
  t[30] = 7;
  t[31] = 12;
  t[127] = 14;
  return t;
}
constexpr std::array<std::uint8_t, 128> kScanOfAscii = MakeScanTable();

KeyPair AsciiKey(std::uint8_t ch) {
  if (ch == 10 || ch == 13) return kEnterKey;
  if (ch == 8 || ch == 127) return kBackspaceKey;
  return {ch, kScanOfAscii[ch]};
}

// Alt with a letter gives the letter key's scan code; Alt with a digit its own code.
std::optional<KeyPair> AltKey(std::uint8_t ch) {
  ch = static_cast<std::uint8_t>(ascii::ToLower(static_cast<char>(ch)));
  if (ch >= 'a' && ch <= 'z') return KeyPair{0, kScanOfAscii[ch]};
  if (ch >= '1' && ch <= '9') return KeyPair{0, static_cast<std::uint8_t>(120 + ch - '1')};
  if (ch == '0') return KeyPair{0, 129};
  return std::nullopt;
}

enum FunctionKey : int {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kFunctionKeyCount
};

enum Modifier : int { kPlain, kShift, kCtrl, kAlt };

// The PC's scan code of each function key, plain, with Shift, with Ctrl and with Alt.
constexpr std::array<std::array<std::uint8_t, 4>, kFunctionKeyCount> kFunctionScans = {{
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {75, 75, 115, 155},    // Left
    {77, 77, 116, 157},    // Right
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {73, 73, 132, 153},    // PgUp
    {81, 81, 118, 161},    // PgDn
    {82, 82, 146, 162},    // Ins
    {83, 83, 147, 163},    // Del
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
}};

KeyPair FunctionKeyPair(FunctionKey key, Modifier modifier) {
  return {0, kFunctionScans[key][modifier]};
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8); Ctrl wins, then Alt.
Modifier ModifierFromParameter(int parameter) {
  if (parameter < 2) return kPlain;
  const int bits = parameter - 1;
  if (bits & 4) return kCtrl;
  if (bits & (2 | 8)) return kAlt;
  if (bits & 1) return kShift;
  return kPlain;
}

struct CodeKey {
  int code;
  FunctionKey key;
};

// "CSI n ~" by n, also with rxvt's final bytes for its modifiers.
constexpr CodeKey kTildeKeys[] = {{1, kHome}, {2, kIns},  {3, kDel},  {4, kEnd},  {5, kPgUp},
                                  {6, kPgDn}, {7, kHome}, {8, kEnd},  {11, kF1},  {12, kF2},
                                  {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},  {18, kF7},
                                  {19, kF8},  {20, kF9},  {21, kF10}, {23, kF11}, {24, kF12}};

// Final bytes of "CSI A" and "SS3 A" (the modifier, if any, among the parameters).
constexpr CodeKey kCursorKeys[] = {{'A', kUp},   {'B', kDown}, {'C', kRight}, {'D', kLeft},
                                   {'H', kHome}, {'F', kEnd},  {'P', kF1},    {'Q', kF2},
                                   {'R', kF3},   {'S', kF4}};

// rxvt's arrows: "CSI a" is Shift-Up, "SS3 a" Ctrl-Up.
constexpr CodeKey kRxvtArrowKeys[] = {{'a', kUp}, {'b', kDown}, {'c', kRight}, {'d', kLeft}};

struct FinalModifier {
  std::uint8_t final;
  Modifier modifier;
};
constexpr FinalModifier kRxvtTildeModifiers[] = {{'^', kCtrl}, {'$', kShift}, {'@', kCtrl}};

std::optional<FunctionKey> Find(std::span<const CodeKey> table, int code) {
  for (const CodeKey& entry : table)
    if (entry.code == code) return entry.key;
  return std::nullopt;
}

std::optional<Modifier> RxvtTildeModifier(std::uint8_t final) {
  for (const FinalModifier& entry : kRxvtTildeModifiers)
    if (entry.final == final) return entry.modifier;
  return std::nullopt;
}

bool IsParameterByte(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool IsIntermediateByte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}
bool IsFinalByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

struct Parameters {
  std::array<int, 2> values{};  // the first two numbers, 0 where absent
  bool privateMarker = false;   // '<', '=', '>' or '?': a report, not a key
};

Parameters ParseParameters(std::span<const std::uint8_t> bytes) {
  Parameters p;
  std::size_t index = 0;
  for (std::uint8_t b : bytes) {
    if (b >= '0' && b <= '9') {
      if (index < p.values.size() && p.values[index] < 10000)
        p.values[index] = p.values[index] * 10 + (b - '0');
    } else if (b == ';') {
      ++index;
    } else if (b != ':') {
      p.privateMarker = true;
    }
  }
  return p;
}

// Outcome of decoding at the front of the pending bytes: how many were used (0: wait for more).
using Consumed = std::size_t;

std::optional<KeyPair> WithModifier(std::optional<FunctionKey> key, Modifier modifier) {
  if (!key) return std::nullopt;
  return FunctionKeyPair(*key, modifier);
}

std::optional<KeyPair> CsiKey(const Parameters& p, std::span<const std::uint8_t> intermediates,
                              std::uint8_t final) {
  if (p.privateMarker || !intermediates.empty()) return std::nullopt;
  if (final == 'Z') return kShiftTabKey;
  if (final == '~')
    return WithModifier(Find(kTildeKeys, p.values[0]), ModifierFromParameter(p.values[1]));
  if (auto modifier = RxvtTildeModifier(final))
    return WithModifier(Find(kTildeKeys, p.values[0]), *modifier);
  if (auto key = Find(kRxvtArrowKeys, final)) return FunctionKeyPair(*key, kShift);
  // A cursor report "CSI row;col R" is no F3: function keys carry 1 (or nothing) first.
  if (p.values[0] > 1) return std::nullopt;
  return WithModifier(Find(kCursorKeys, final), ModifierFromParameter(p.values[1]));
}

std::optional<KeyPair> Ss3Key(const Parameters& p, std::uint8_t final) {
  if (p.privateMarker) return std::nullopt;
  // "SS3 5 A" puts the modifier first, "SS3 1;5 A" second.
  const Modifier modifier = ModifierFromParameter(p.values[1] ? p.values[1] : p.values[0]);
  if (auto key = Find(kCursorKeys, final)) return FunctionKeyPair(*key, modifier);
  if (auto key = Find(kRxvtArrowKeys, final)) return FunctionKeyPair(*key, kCtrl);
  if (final == 'M') return kEnterKey;
  // The application keypad: X j-y stand for = * + , - . / and the digits.
  if (final == 'X') return AsciiKey('=');
  if (final >= 'j' && final <= 'y')
    return AsciiKey(static_cast<std::uint8_t>("*+,-./0123456789"[final - 'j']));
  return std::nullopt;
}

void Emit(std::vector<KeyPair>& keys, std::optional<KeyPair> key) {
  if (key) keys.push_back(*key);
}

// The bytes after "ESC [" or "ESC O": parameters, intermediates, then the final byte.
// Returns the index of the final byte, or 0 when the sequence is unfinished, or
// npos when it is broken by a byte that cannot occur in it.
constexpr std::size_t kBroken = static_cast<std::size_t>(-1);

std::size_t FindFinalByte(std::span<const std::uint8_t> b, std::size_t from) {
  std::size_t i = from;
  while (i < b.size() && IsParameterByte(b[i])) ++i;
  while (i < b.size() && IsIntermediateByte(b[i])) ++i;
  if (i == b.size()) return 0;
  return IsFinalByte(b[i]) ? i : kBroken;
}

bool MayWait(std::span<const std::uint8_t> b, bool quiet) {
  return !quiet && b.size() < kMaxKeySequence;
}

// A sequence that is no key after all: Esc, and the bytes after it are typed keys.
Consumed EscAlone(std::vector<KeyPair>& keys) {
  keys.push_back(kEscKey);
  return 1;
}

Consumed DecodeCsi(std::span<const std::uint8_t> b, bool quiet, std::vector<KeyPair>& keys) {
  if (b.size() > 2 && b[2] == '[') {  // the Linux console's F1-F5: "ESC [ [ A".."E"
    if (b.size() == 3) return MayWait(b, quiet) ? 0 : EscAlone(keys);
    if (b[3] < 'A' || b[3] > 'E') return EscAlone(keys);
    keys.push_back(FunctionKeyPair(FunctionKey(kF1 + b[3] - 'A'), kPlain));
    return 4;
  }
  const std::size_t end = FindFinalByte(b, 2);
  if (end == kBroken) return EscAlone(keys);
  if (end == 0) return MayWait(b, quiet) ? 0 : EscAlone(keys);
  std::size_t paramEnd = 2;
  while (IsParameterByte(b[paramEnd])) ++paramEnd;
  Emit(keys, CsiKey(ParseParameters(b.subspan(2, paramEnd - 2)),
                    b.subspan(paramEnd, end - paramEnd), b[end]));
  return end + 1;
}

Consumed DecodeSs3(std::span<const std::uint8_t> b, bool quiet, std::vector<KeyPair>& keys) {
  const KeyPair altO = *AltKey('O');
  if (b.size() == 2) {
    if (MayWait(b, quiet)) return 0;
    keys.push_back(altO);
    return 2;
  }
  std::size_t end = 2;
  while (end < b.size() && IsParameterByte(b[end])) ++end;
  if (end == b.size()) {
    if (MayWait(b, quiet)) return 0;
    keys.push_back(altO);
    return 2;
  }
  if (!IsFinalByte(b[end])) {
    keys.push_back(altO);
    return 2;
  }
  Emit(keys, Ss3Key(ParseParameters(b.subspan(2, end - 2)), b[end]));
  return end + 1;
}

Consumed DecodeEscape(std::span<const std::uint8_t> b, bool quiet, std::vector<KeyPair>& keys) {
  if (b.size() == 1) return quiet ? EscAlone(keys) : 0;
  if (b[1] == '[') return DecodeCsi(b, quiet, keys);
  if (b[1] == 'O') return DecodeSs3(b, quiet, keys);
  if (auto alt = AltKey(b[1])) {
    keys.push_back(*alt);
    return 2;
  }
  return EscAlone(keys);
}

// A byte with the meta bit: Alt with the key of its low seven bits, when that has an Alt code.
Consumed DecodeMetaByte(std::uint8_t byte, std::vector<KeyPair>& keys) {
  Emit(keys, AltKey(byte & 0x7F));
  return 1;
}

// A character with a code-page form (or a base letter) is typed as that code; one with
// neither is dropped, as a '?' in its place would be taken for a typed question mark.
void EmitTypedCharacter(char32_t ch, std::vector<KeyPair>& keys) {
  const std::uint8_t code = ReduceTypedCharacter(ch);
  if (code == '?' && ch != U'?') return;
  keys.push_back(code < 128 ? AsciiKey(code) : KeyPair{code, 0});
}

Consumed DecodeUtf8(std::span<const std::uint8_t> b, bool quiet, std::vector<KeyPair>& keys) {
  const std::uint8_t lead = b[0];
  std::size_t length = 0;
  char32_t ch = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return DecodeMetaByte(lead, keys);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == b.size()) {
      if (!quiet) return 0;
      if (i == 1) return DecodeMetaByte(lead, keys);
      return i;  // a character cut short is dropped
    }
    if ((b[i] & 0xC0) != 0x80) {
      if (i == 1) return DecodeMetaByte(lead, keys);
      return i;
    }
    ch = (ch << 6) | (b[i] & 0x3F);
  }
  const bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
  const bool invalid = overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF);
  if (!invalid) EmitTypedCharacter(ch, keys);
  return length;
}

Consumed DecodeFront(std::span<const std::uint8_t> b, bool quiet, std::vector<KeyPair>& keys) {
  if (b[0] == kEscByte) return DecodeEscape(b, quiet, keys);
  if (b[0] >= 0x80) return DecodeUtf8(b, quiet, keys);
  keys.push_back(AsciiKey(b[0]));
  return 1;
}

void Drain(KeyDecoder& decoder, bool quiet, std::vector<KeyPair>& keys) {
  std::size_t start = 0;
  while (start < decoder.pending.size()) {
    const std::span<const std::uint8_t> rest(decoder.pending.data() + start,
                                             decoder.pending.size() - start);
    const Consumed used = DecodeFront(rest, quiet, keys);
    if (used == 0) break;
    start += used;
  }
  decoder.pending.erase(decoder.pending.begin(),
                        decoder.pending.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace

void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, std::vector<KeyPair>& keys) {
  decoder.pending.push_back(byte);
  Drain(decoder, false, keys);
}

void ResolvePendingKeys(KeyDecoder& decoder, std::vector<KeyPair>& keys) {
  Drain(decoder, true, keys);
}

std::string TypedTextToCp437(std::string_view text) {
  if (!IsUtf8(text)) return std::string(text);
  KeyDecoder decoder;
  std::vector<KeyPair> keys;
  for (char c : text) FeedKeyByte(decoder, static_cast<std::uint8_t>(c), keys);
  ResolvePendingKeys(decoder, keys);
  std::string typed;
  for (const KeyPair& key : keys)
    if (key.ascii != 0) typed += static_cast<char>(key.ascii);
  return typed;
}

}  // namespace term
