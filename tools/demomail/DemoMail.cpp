// The demo's mail, written for this project: everyday talk on three boards, a few
// long messages to page through, replies that quote, accented names and box
// drawing, one message of ANSI art, and words ("modem", "disk", "Pascal", "meet-up")
// that turn up in many messages, so a search has hits to step through.
#include "tools/demomail/DemoMail.h"

#include <string>
#include <utility>

namespace demomail {

namespace {

using Lines = std::vector<std::string>;

// These values are positions in the bbses list that DemoMail fills, so the two orders must stay in
// step: kNorth is 2 because Northern Cross is the third board there. A board inserted in front of
// another shifts the numbers after it. The enum is unscoped so that its values convert to the int
// that add takes.
enum BbsIndex { kHarbour = 0, kValley = 1, kNorth = 2 };

// The modem questions and answers of the Modems conference's monthly FAQ.
Lines ModemFaq() {
  // The order here sets the printed question numbers. Two messages in DemoMail, the first reply
  // about init strings and the reply about noise at night, send the reader to Q2 for the noisy
  // line and AT%E0. That answer must therefore stay second, and new questions are best added at
  // the end.
  const std::pair<const char*, Lines> entries[] = {
      {"What does the modem's init string do?",
       {"It puts the modem into a known state before every call. ATZ reloads the",
        "stored profile, AT&F loads the factory one. Put your own settings after it."}},
      {"My 14.4 connects at 2400. Why?",
       {"Most often the line is noisy. Try AT%E0 to stop the modem falling back",
        "too early, and call the board at a quieter hour. A long extension cord",
        "to the wall socket costs you more speed than you would think."}},
      {"Which flow control should I use?",
       {"Hardware (RTS/CTS), always, on anything faster than 2400. Software flow",
        "control (XON/XOFF) eats the control characters of a binary transfer."}},
      {"Zmodem or Ymodem?",
       {"Zmodem. It resumes a broken transfer where it stopped and it starts by",
        "itself when the board sends. Ymodem-G is faster only on a clean line."}},
      {"What is the DTE rate?",
       {"The speed between your computer and the modem. Lock it at 38400 or",
        "57600 with a 16550 UART; the modem talks to the other modem at its own",
        "rate and compresses in between."}},
      {"Why does my modem hang up when the phone rings upstairs?",
       {"Call waiting. Dial *70, (that comma is a pause) before the number, or",
        "ask the phone company to take call waiting off your line."}},
      {"Do I need an external modem?",
       {"No, but the lights tell you what the modem is doing, it has its own",
        "power switch to reset it, and it does not fight your mouse for an IRQ."}},
      {"What is an IRQ conflict?",
       {"Two cards using the same interrupt line. COM1 and COM3 share IRQ 4,",
        "COM2 and COM4 share IRQ 3. A modem on COM3 and a mouse on COM1 will",
        "lock up the moment both are busy. Move one of them."}},
      {"How do I see what the modem is set to?",
       {"AT&V shows the active and the stored profiles. ATI3 and ATI4 show the",
        "firmware and the options on most models."}},
      {"Can I store my settings?",
       {"Yes: type them, then AT&W. The next ATZ loads them. Keep a copy on a",
        "disk, because a firmware upgrade wipes the stored profile."}},
      {"What does the S-register S7 mean?",
       {"How many seconds the modem waits for a carrier after dialling. 60 is",
        "sane; the default of 30 is short for a long-distance call."}},
      {"The board says NO CARRIER after a few minutes online.",
       {"Check S10 (carrier loss time) and the cable. A loose DB-25 connector",
        "drops DCD for a moment and the board hangs up on you."}},
      {"Is V.42bis worth having?",
       {"For text mail, yes: it packs plain text about four to one. For ZIP",
        "files it makes no difference, they are already packed."}},
      {"Where do I get new firmware?",
       {"From the maker's own BBS. Bring a disk, a steady line and patience;",
        "never switch the modem off half-way through an upgrade."}},
      {"Why do I see garbage when I connect?",
       {"The speed or the parity is wrong. Most boards want 8-N-1. If the",
        "garbage ends after a second, it is only the modems agreeing a speed."}},
  };
  // The heading ends in a blank line because the loop below puts blanks only after answers.
  // Without it, Q1 would follow directly on the introduction.
  Lines lines = {"Modems conference FAQ, December edition",
                 "=======================================",
                 "",
                 "This list is posted on the first of every month. Read it before you ask;",
                 "add to it by replying here. Thanks to everyone who sent answers.",
                 ""};
  // Starts at 0 because the loop increments before it prints, which makes the first entry Q1 and
  // the fifteenth Q15.
  int n = 0;
  // Bound by reference so that an answer's vector of strings is not copied on each pass.
  for (const auto& [question, answer] : entries) {
    // The literal "Q" is joined to the std::string from to_string, which makes the whole chain
    // string concatenation. The second entry gives "Q2. My 14.4 connects at 2400. Why?".
    lines.push_back("Q" + std::to_string(++n) + ". " + question);
    // An answer is already broken into lines by hand, and nothing here wraps it again. The indent
    // adds four columns to each line, which counts towards its width on screen.
    for (const std::string& line : answer) lines.push_back("    " + line);
    // This blank also follows the last answer, so the closing lines below need no separator of
    // their own.
    lines.push_back("");
  }
  // The name is spelled as in the sender field of the FAQ message in DemoMail, so a change to one
  // needs the same change in the other.
  lines.insert(lines.end(), {"Corrections to ANNA KOWALSKI in this conference.", "", "-- Anna"});
  // The result has 72 lines: 6 of heading, 15 questions, 33 answer lines, 15 blanks and 3 closing
  // lines. That makes it one of the messages long enough to page through.
  return lines;
}

// The meet-up's minutes, with the table of who brought what.
Lines MeetupMinutes() {
  // The last three lines open the table and fix its column widths at 18, 8 and 30 cells between
  // the bars. The rows built below must fill exactly these widths, and so must the bottom border.
  Lines lines = {"Minutes of the winter meet-up, 12 December, Café Sörensen back room",
                 "",
                 "Present: fourteen callers, two sysops, one dog. Apologies from René,",
                 "who was snowed in at Zürich airport (he sent a disk of photos instead).",
                 "",
                 "1. The disk swap",
                 "",
                 "┌──────────────────┬────────┬──────────────────────────────┐",
                 "│ Who              │ Disks  │ What                         │",
                 "├──────────────────┼────────┼──────────────────────────────┤"};
  // Columns are who, number of disks and what. The count is kept as text because it is only padded
  // and printed, never added up.
  const char* rows[][3] = {
      {"Nora Vance", "12", "shareware games, all tested"},
      {"Otto Rein", "3", "null-modem cable, drivers"},
      {"Pat Hollis", "7", "modem firmware, init notes"},
      {"Jürgen Maß", "5", "Pascal units, source"},
      {"Inés Ortega", "9", "fonts, ANSI editors"},
      {"Tom Baker", "2", "virus scanner, latest"},
  };
  // Adds one table line per entry, so a new entry needs no other change as long as its texts fit
  // in 17, 7 and 29 characters.
  for (const auto& row : rows) {
    std::string who = row[0];
    std::string count = row[1];
    std::string what = row[2];
    // Padded by characters, not bytes: the names carry accents.
    auto pad = [](std::string text, std::size_t width) {
      // Counts characters in UTF-8 text by skipping continuation bytes, whose top two bits are 10.
      // In the fourth row the name has 10 characters in 12 bytes, since ü and ß take two bytes
      // each. It gets 17 - 10 = 7 spaces, where a byte count would give 5 and pull the next bar
      // two cells to the left.
      std::size_t shown = 0;
      for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++shown;
      // The comparison comes before the subtraction because both values are unsigned: a text
      // longer than the column would otherwise wrap round to a huge count. Such a text comes back
      // whole and unpadded, which pushes the bars after it to the right.
      return text + std::string(width > shown ? width - shown : 0, ' ');
    };
    // The space after each bar is part of the column, so the pad widths are one less than the
    // border's: 1 + 17 = 18, 1 + 7 = 8 and 1 + 29 = 30. With the four bars, a row is 60 cells
    // wide.
    lines.push_back("│ " + pad(who, 17) + "│ " + pad(count, 7) + "│ " + pad(what, 29) + "│");
  }
  // The bottom border comes first, directly after the last row, and repeats the 18, 8 and 30 cells
  // of the top one. The reply to the minutes in DemoMail picks up the upload queue and the ½ price
  // coffee from this text, so those passages belong together.
  lines.insert(lines.end(),
               {"└──────────────────┴────────┴──────────────────────────────┘",
                "",
                "Every disk was scanned at the door. None came back dirty this time.",
                "",
                "2. The board",
                "",
                "Harbour Light now answers on two lines. The second line is 14.4 only;",
                "callers at 2400 please keep to the first. The sysop thanks everyone who",
                "chipped in for the new modem: £140 in the jar, the rest from the",
                "for-sale conference.",
                "",
                "3. Message bases",
                "",
                "The Programming conference stays; it gets a Pascal corner for the",
                "course that Jürgen is writing. The For Sale conference gets a rule: one",
                "message per item, and say when it is gone.",
                "",
                "4. Next meet-up",
                "",
                "In March, same place, same time. Bring disks, bring cables, bring the",
                "dog. Coffee is ½ price before seven.",
                "",
                "5. Any other business",
                "",
                "Tom asked why his uploads vanish. They do not: they wait in the sysop's",
                "queue until they are checked, usually a day. Patience.",
                "",
                "Inés showed her new ANSI screens for the Quiet Valley Node; the log-on",
                "screen is already up there in the ANSI Art conference. Worth a look.",
                "",
                "The meeting ended at 22:40 when the café closed. Minutes by Nora.",
                "",
                "-- Nora"});
  return lines;
}

// A unit of Pascal and how to use it: a long message of source.
Lines PascalLesson() {
  // The listing depends on its leading spaces and blank lines, which are kept as separate strings.
  // The Pascal code is text to the demo, but readers can follow it: PadRight('left', 10) adds six
  // spaces, and the Length(S) > 0 tests in Trim end its loops when a string is all blanks. The
  // homework at the end is answered by the next message in the same conference.
  Lines lines = {"Pascal course, lesson 4: a unit of your own",
                 "",
                 "Last time we wrote everything in one program. Today the string helpers",
                 "move into a unit, so every program of ours can use them. Type it in,",
                 "save it as STRINGS.PAS and compile it to disk with the compiler's",
                 "Compile menu (destination: disk).",
                 "",
                 "unit Strings;",
                 "",
                 "interface",
                 "",
                 "function UpCaseStr(S: string): string;",
                 "function Trim(S: string): string;",
                 "function PadRight(S: string; Width: Byte): string;",
                 "",
                 "implementation",
                 "",
                 "function UpCaseStr(S: string): string;",
                 "var",
                 "  I: Byte;",
                 "begin",
                 "  for I := 1 to Length(S) do",
                 "    S[I] := UpCase(S[I]);",
                 "  UpCaseStr := S;",
                 "end;",
                 "",
                 "function Trim(S: string): string;",
                 "begin",
                 "  while (Length(S) > 0) and (S[1] = ' ') do",
                 "    Delete(S, 1, 1);",
                 "  while (Length(S) > 0) and (S[Length(S)] = ' ') do",
                 "    Delete(S, Length(S), 1);",
                 "  Trim := S;",
                 "end;",
                 "",
                 "function PadRight(S: string; Width: Byte): string;",
                 "begin",
                 "  while Length(S) < Width do",
                 "    S := S + ' ';",
                 "  PadRight := S;",
                 "end;",
                 "",
                 "end.",
                 "",
                 "And a program that uses it:",
                 "",
                 "program Greet;",
                 "",
                 "uses Strings;",
                 "",
                 "var",
                 "  Name: string;",
                 "begin",
                 "  Write('Your name? ');",
                 "  ReadLn(Name);",
                 "  WriteLn('Hello, ', UpCaseStr(Trim(Name)), '!');",
                 "  WriteLn('[', PadRight('left', 10), ']');",
                 "end.",
                 "",
                 "Things to notice:",
                 "",
                 " - Only what stands in the interface part can be used outside the unit.",
                 " - UpCase knows only the letters a to z: é and ü stay as they are. If",
                 "   you need the accented letters, that is homework for next week.",
                 " - The compiler rebuilds the unit when its source is newer than the",
                 "   compiled file, so keep both on the same disk.",
                 "",
                 "Homework: add a function CountWords(S: string): Integer to the unit and",
                 "post your version here. The shortest correct one gets a free disk of",
                 "Pascal sources at the March meet-up.",
                 "",
                 "Questions in this conference, please, not by netmail: others learn from",
                 "the answers too.",
                 "",
                 "-- Jürgen"};
  return lines;
}

// The log-on screen of the Quiet Valley Node: colours, cursor moves and box glyphs.
Lines AnsiLogOn() {
  // The escape character and bracket that start an ANSI control sequence. The bracket also ends
  // the \x1b escape in C++, which would otherwise take in any hex digits that follow it, such as
  // the 2 of "2J". Being a std::string, it also lets the + chains below join literals.
  const std::string e = "\x1b[";
  // Every row between the top and bottom borders has to fill 58 cells between its bars. Sequences
  // such as 58C move the cursor without writing, so they count as cells but rely on the screen
  // having been cleared by the 2J at the start. The Sysop row, for example, adds up as 4 + 7 + 11
  // + 15 + 17 + 4 = 58. A leading 0 in a colour sequence drops the earlier bold, blink or
  // background, which would otherwise run on into the next part, and the frame's own colour is set
  // again before each closing bar.
  return {
      e + "2J" + e + "1;1H" + e +
          "0;1;34m╔══════════════════════════════════════════════════════════╗",
      e + "1;34m║" + e + "58C║",
      e + "1;34m║" + e + "6C" + e + "1;33m▄▀▀▄ █  █ ▀█▀ █▀▀ ▀█▀   █  █ ▄▀▀▄ █    █    █▀▀ █  █" +
          e + "1;34m║",
      e + "1;34m║" + e + "6C" + e + "0;33m█  █ █  █  █  █▀▀  █    ▀▄▄▀ █▀▀█ █    █    █▀▀ ▀▄▄▀" +
          e + "1;34m║",
      e + "1;34m║" + e + "6C" + e + "0;33m ▀▀█  ▀▀  ▀▀▀ ▀▀▀  ▀     ▀▀  ▀  ▀ ▀▀▀▀ ▀▀▀▀ ▀▀▀   ▀" + e +
          "1;34m ║",
      e + "1;34m║" + e + "58C║",
      e + "1;34m║" + e + "0;32m░░░░░░▒▒▒▒▒▒▓▓▓▓▓▓██████" + e + "1;37;42m  N O D E  " + e +
          "0;32m██████▓▓▓▓▓▓▒▒▒▒▒▒░░░░░" + e + "1;34m║",
      e + "1;34m║" + e + "58C║",
      e + "1;34m║" + e + "4C" + e + "0;36mSysop: " + e + "1;36mInés Ortega" + e + "15C" + e +
          "0;36mOnline since 1991" + e + "1;34m    ║",
      e + "1;34m║" + e + "4C" + e + "0;36mNodes: " + e + "1;36m2 x 14.4" + e + "18C" + e +
          "0;36mMail: QWK and ANSI" + e + "1;34m   ║",
      e + "1;34m║" + e + "58C║",
      e + "1;34m║" + e + "10C" + e + "5;1;31m♥" + e + "0;1;37m Press a key to log on " + e +
          "5;1;31m♥" + e + "0m" + std::string(23, ' ') + e + "1;34m║",
      e + "1;34m╚══════════════════════════════════════════════════════════╝" + e + "0m",
      e + "0;35mDrawn for the ANSI Art conference by Inés. Please do not re-use it." + e + "0m",
  };
}

// The game review's score card.
Lines GameReview() {
  // The score card is aligned by hand, with 20 cells in the first column and 7 in the second. No
  // padding code helps here, so a changed label or score must keep its width, as " 10/10 " does
  // beside "  7/10 ".
  return {"Review: Star Courier 2, the shareware release",
          "",
          "You fly cargo between twelve stations and try to pay off the ship before",
          "the bank takes it back. The shareware part has four stations; the rest",
          "comes on a disk when you register.",
          "",
          "╔════════════════════╦═══════╗",
          "║ Graphics           ║  7/10 ║",
          "║ Sound (PC speaker) ║  4/10 ║",
          "║ Sound (card)       ║  8/10 ║",
          "║ Playing it         ║  9/10 ║",
          "║ Value              ║ 10/10 ║",
          "╚════════════════════╩═══════╝",
          "",
          "The good: the trading is deep. Prices move with what the other couriers",
          "do, and they remember when you undercut them. I lost a whole evening to",
          "the ore run between Kessel and Doma and did not mind.",
          "",
          "The bad: saving works only when you dock. The modem play (two players over",
          "a null-modem cable or a modem) drops you if the other side pauses too long.",
          "",
          "On a 386SX it runs fine. On an XT it runs, but the star field flickers.",
          "It needs 520K free, so boot clean or load your mouse driver high.",
          "",
          "Where: the Games file area, STARCOR2.ZIP, 612K. Registration is $15.",
          "",
          "Verdict: the best thing in the Games area this winter. Download it.",
          "",
          "-- Hal"};
}

// Lets a short message body be written in place at the call to add. Each literal becomes one line
// of the message, and "" becomes a blank line, as before a signature.
Lines Words(std::initializer_list<const char*> lines) {
  // A vector of std::string cannot be built directly from a list of const char*, so the range
  // constructor converts the pointers one by one. The strings it makes own their text, and the
  // result does not depend on the temporary list. Each pointer must be a terminated string and not
  // null.
  return Lines(lines.begin(), lines.end());
}

}  // namespace

// Fills in the boards first and then the messages, which refer to boards by position and to
// conferences by number. It takes no input and keeps nothing between calls, so each call builds an
// equal Mail.
Mail DemoMail() {
  Mail mail;
  // The order must match BbsIndex. The number in front of each conference name is the one messages
  // use, not its place in the list: on the first board "Modems" is second but is addressed as 12.
  // Only the third board has its last field set to true, and it is the one whose mail arrives as a
  // packet.
  mail.bbses = {
      {"Harbour Light BBS",
       {{5, "General"}, {12, "Modems"}, {20, "Programming"}, {31, "For Sale"}},
       false},
      {"Quiet Valley Node",
       {{1, "Main Board"}, {7, "Games"}, {44, "ANSI Art"}, {103, "Ham Radio"}},
       false},
      {"Northern Cross QWK", {{0, "Main"}, {2, "Pascal"}, {9, "Trading Post"}}, true},
  };
  // Must be a reference. A copy would collect the messages and leave mail.messages empty when the
  // function returns. The replies below also read its size to find the message before them.
  auto& m = mail.messages;
  // Adds a message and gives its index, for the replies that follow.
  auto add = [&m](int bbs, int conference, const char* from, const char* to, const char* subject,
                  Lines body, int replyTo = -1) {
    // replyTo is the last parameter of add so that it can default to -1, which marks a message
    // that answers nothing, but it is stored ahead of the body. Nothing is checked here: the
    // board, the conference number and the index are stored as given, so the calls must get them
    // right. The body is taken by value and moved in, which saves copying the long messages.
    m.push_back({bbs, conference, from, to, subject, replyTo, std::move(body)});
    // The index counts through the messages of all boards together. The first call returns 0 and
    // the next one 1, and the numbering does not start again at a new board.
    return static_cast<int>(m.size()) - 1;
  };

  // ---- Harbour Light BBS ----------------------------------------------------
  const int meetup =
      add(kHarbour, 5, "NORA VANCE", "ALL", "Winter meet-up",
          Words({"Anyone up for the winter meet-up at the usual place?",
                 "Café Sörensen, back room, Saturday the 12th from six.",
                 "Bring disks to swap, and bring a friend who calls in.", "", "-- Nora"}));
  // Passes the index saved from the first message, 0, so this reply keeps its target even if
  // another message is put between the two.
  add(kHarbour, 5, "OTTO REIN", "NORA VANCE", "Re: Winter meet-up",
      Words({"Count me in. I will bring the null-modem cable and the laptop, so",
             "anyone can copy disks on the spot.", "", "Otto"}),
      meetup);
  // Message 2 of the list. The answer about init strings speaks of it as posted yesterday, so it
  // should stay ahead of that thread.
  const int faq = add(kHarbour, 12, "ANNA KOWALSKI", "ALL", "Modems FAQ, December", ModemFaq());
  // The index is kept because the next message answers this one by name. The message after that
  // continues from the answer instead.
  const int init =
      add(kHarbour, 12, "PAT HOLLIS", "ALL", "Modem init strings",
          Words({"Which init string works best for a 14.4 on a noisy line?",
                 "ATZ then AT&F1 maybe? The modem keeps falling back to 9600.", "", "Pat"}));
  add(kHarbour, 12, "ANNA KOWALSKI", "PAT HOLLIS", "Re: Modem init strings",
      Words({"See Q2 of the FAQ posted yesterday. In short: AT&F1%E0 and then dial.",
             "If it still falls back, the line is the problem, not the modem.", "", "-- Anna"}),
      init);
  // Uses the size of the list to answer the message just before it. The arguments are evaluated
  // before add appends anything, so with five messages present the value is 5 - 1 = 4, the reply
  // above. The same expression appears in many calls below, and each of them depends on its place:
  // a message inserted directly ahead of such a call would become the one that is answered.
  add(kHarbour, 12, "PAT HOLLIS", "ANNA KOWALSKI", "Re: Modem init strings",
      Words({"That did it: 14400 four calls out of five. The fifth was my sister on",
             "the upstairs phone. Thanks!"}),
      static_cast<int>(m.size()) - 1);
  add(kHarbour, 20, "JÜRGEN MAß", "ALL", "Pascal corner opens",
      Words({"From next week this conference has a Pascal corner: one short lesson",
             "a week, with homework. Lessons 1 to 3 are in the file area as",
             "PASCAL13.ZIP for those who missed them.", "", "-- Jürgen"}));
  // The numbers in this thread agree with each other: the question reads an eleventh name into an
  // array of ten, and the answer speaks of index 11 of an array of 10.
  const int bug = add(kHarbour, 20, "TOM BAKER", "ALL", "Range check error 201",
                      Words({"My program stops with runtime error 201 when I read the",
                             "eleventh name into the array. The array is [1..10] of string.",
                             "What is going on?"}));
  add(kHarbour, 20, "JÜRGEN MAß", "TOM BAKER", "Re: Range check error 201",
      Words({"Error 201 is the range check: index 11 of an array of 10. Either make",
             "the array bigger or stop the loop at High(Names). Turn {$R+} on while",
             "you test, it finds these for you.", "", "-- Jürgen"}),
      bug);
  add(kHarbour, 31, "OTTO REIN", "ALL", "FS: 2400 modem, cheap",
      Words({"External 2400 baud modem, Hayes compatible, with cable and the manual.",
             "Works fine, I moved up to a 14.4. £20 or a box of ten blank disks and",
             "£10. Pick up at the meet-up."}));
  // Begins a chain in which each message answers the one before: this is message 10 and answers 9,
  // and the next is 11 and answers 10. The three must stay together and in this order.
  add(kHarbour, 31, "INÉS ORTEGA", "OTTO REIN", "Re: FS: 2400 modem, cheap",
      Words({"I take it for my nephew. Box of disks at the meet-up?"}),
      static_cast<int>(m.size()) - 1);
  add(kHarbour, 31, "OTTO REIN", "INÉS ORTEGA", "Re: FS: 2400 modem, cheap",
      Words({"Done. Consider it gone. (Sold, everyone.)"}), static_cast<int>(m.size()) - 1);
  // The index add returns is not kept, because the only reply follows at once and finds this
  // message through the list size.
  add(kHarbour, 5, "NORA VANCE", "ALL", "Meet-up minutes", MeetupMinutes());
  add(kHarbour, 5, "TOM BAKER", "NORA VANCE", "Re: Meet-up minutes",
      Words({"Thanks for the minutes. Sorry about the uploads question, I did not",
             "know about the queue. Coffee at ½ price is a good reason for March."}),
      static_cast<int>(m.size()) - 1);
  add(kHarbour, 12, "RENÉ DUBOIS", "ALL", "Modem at the airport",
      Words({"Stuck at Zürich for two days, I called the board from the hotel with",
             "the acoustic coupler. 300 baud! Reading mail took an hour. Mes amis,",
             "never complain about your 2400 again.", "", "René"}));
  add(kHarbour, 12, "ANNA KOWALSKI", "RENÉ DUBOIS", "Re: Modem at the airport",
      Words({"300 baud and a hotel phone: that goes into the FAQ as the worst line",
             "ever to reach Harbour Light. Welcome back."}),
      static_cast<int>(m.size()) - 1);
  add(kHarbour, 5, "SYSOP", "ALL", "Second line is up",
      Words({"The second node is up: 14.4 on the new modem. Same number, the hunt",
             "group finds the free line. Thanks for the jar money.", "", "-- The Sysop"}));
  add(kHarbour, 20, "NORA VANCE", "JÜRGEN MAß", "Lesson 4?",
      Words({"Will lesson 4 be here or on the Northern Cross board? I read both."}));
  // Sends the reader to the Pascal conference of Northern Cross, where the lesson is added further
  // down as conference 2. If the lesson moves, this text has to change with it.
  add(kHarbour, 20, "JÜRGEN MAß", "NORA VANCE", "Re: Lesson 4?",
      Words({"On Northern Cross, in its Pascal conference: they carry the course in",
             "their QWK packets, so it reaches more readers. Harbour Light gets the",
             "answers to the homework."}),
      static_cast<int>(m.size()) - 1);
  add(kHarbour, 31, "PAT HOLLIS", "ALL", "WTB: 16550 UART",
      Words({"Looking for a serial card with a 16550, or the chip alone. My modem",
             "drops characters at 38400 on the old 8250."}));
  add(kHarbour, 31, "TOM BAKER", "PAT HOLLIS", "Re: WTB: 16550 UART",
      Words({"I have a spare card with two 16550s. A disk of the modem firmware and",
             "it is yours."}),
      static_cast<int>(m.size()) - 1);
  // Points to the message in conference 44 of the Quiet Valley Node whose body comes from
  // AnsiLogOn, the one with escape sequences in it.
  add(kHarbour, 5, "INÉS ORTEGA", "ALL", "New ANSI screens",
      Words({"The new log-on screen of the Quiet Valley Node is posted in its ANSI Art",
             "conference. Press A on the message in your viewer if it can show ANSI.", "",
             "Inés"}));
  add(kHarbour, 12, "OTTO REIN", "ALL", "Modem noise at night",
      Words({"Is it me, or is the line noisier after ten? The modem shows more",
             "retrains in the log at night than in the afternoon."}));
  // Leans on the FAQ's numbering again, as the first answer about init strings does.
  add(kHarbour, 12, "ANNA KOWALSKI", "OTTO REIN", "Re: Modem noise at night",
      Words({"It is the heating in your building: old thermostats click the line.",
             "Q2 of the FAQ again. AT%E0 helps; a line filter helps more."}),
      static_cast<int>(m.size()) - 1);
  add(kHarbour, 5, "NORA VANCE", "ALL", "Happy holidays",
      Words({"The board closes for nothing, but I do: back on the 2nd. Keep the",
             "General conference friendly while I am away!"}));
  // The conference is -1, a number that no board lists, which is how a netmail message is marked.
  // Code that looks up a conference name by number has to expect this case.
  add(kHarbour, -1, "SYSOP", "DEMO READER", "Your upload",
      Words({"Your upload DEMO.ZIP passed the check and is in the file area now.",
             "Thanks! (This is netmail: it names no conference.)"}));
  (void)faq;

  // ---- Quiet Valley Node ----------------------------------------------------
  const int welcome =
      add(kValley, 1, "INÉS ORTEGA", "ALL", "Welcome to Quiet Valley",
          Words({"Welcome to the Quiet Valley Node. Two nodes, 14.4 each, mail in",
                 "QWK packets or read online. Be kind, use your real name, and",
                 "upload one disk for every ten you download.", "", "-- Inés, Sysop"}));
  // Answers the saved index of the welcome message, which is 26 because the first board's 26
  // messages hold 0 to 25.
  add(kValley, 1, "HAL WESTON", "INÉS ORTEGA", "Re: Welcome to Quiet Valley",
      Words(
          {"Glad to be here. One question: is the ten-to-one ratio per file or per", "kilobyte?"}),
      welcome);
  add(kValley, 1, "INÉS ORTEGA", "HAL WESTON", "Re: Welcome to Quiet Valley",
      Words({"Per kilobyte. Uploads of messages to the ANSI Art conference count too."}),
      static_cast<int>(m.size()) - 1);
  // The body holds raw escape sequences and UTF-8 box glyphs, so its byte length says little about
  // its width on screen. Its text keeps the frame only if the cursor moves are carried out.
  add(kValley, 44, "INÉS ORTEGA", "ALL", "Log-on screen", AnsiLogOn());
  add(kValley, 44, "LUCIA PEÑA", "INÉS ORTEGA", "Re: Log-on screen",
      Words({"Beautiful! The blinking hearts made me laugh. How long did the shaded",
             "bar take? I can never get ░▒▓█ to line up."}));
  add(kValley, 44, "INÉS ORTEGA", "LUCIA PEÑA", "Re: Log-on screen",
      Words({"An evening. The trick: draw it on a grid of 80 columns first, and use",
             "cursor moves (Esc[nC) for the empty parts, so the frame stays put."}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 7, "HAL WESTON", "ALL", "Review: Star Courier 2", GameReview());
  add(kValley, 7, "LUCIA PEÑA", "HAL WESTON", "Re: Review: Star Courier 2",
      Words({"Downloaded it on your word. You were right about the ore run. Is there",
             "a way to save in flight? I lost a full hold to a pirate at Doma."}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 7, "HAL WESTON", "LUCIA PEÑA", "Re: Review: Star Courier 2",
      Words({"No save in flight, sorry. Dock at Kessel first: the pirates never go", "there."}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 7, "MARK LEWIS", "ALL", "Modem play tonight?",
      Words({"Anyone for a game of Star Courier 2 by modem tonight after nine? I",
             "have the second phone line until midnight."}));
  add(kValley, 7, "HAL WESTON", "MARK LEWIS", "Re: Modem play tonight?",
      Words({"Yes, call me at nine. If it drops, we try the null-modem cable at the",
             "meet-up in March."}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 103, "MARK LEWIS", "ALL", "Packet radio BBS",
      Words({"Our club runs a packet radio BBS on 145.01 MHz. It forwards mail to",
             "this board once a night, so hams without a modem can read here too.", "",
             "73, Mark"}));
  add(kValley, 103, "GUS ANDERS", "MARK LEWIS", "Re: Packet radio BBS",
      Words({"Great idea. What TNC do you use, and does it take a plain terminal?"}),
      static_cast<int>(m.size()) - 1);
  // Third in a chain of answers: 37 opens it, 38 answers 37, and this one, 39, answers 38.
  // Answering the latest message instead of the first is what gives the thread its depth.
  add(kValley, 103, "MARK LEWIS", "GUS ANDERS", "Re: Packet radio BBS",
      Words({"A KPC-3 on the club's 386. Any terminal program will do; it looks like",
             "a modem with commands of its own. 1200 baud on the air, no faster.", "", "73, Mark"}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 103, "LUCIA PEÑA", "ALL", "Antenna in the snow",
      Words({"The snow took my dipole down again. -12° last night. Anyone selling a",
             "mast that does not bend?"}));
  add(kValley, 1, "GUS ANDERS", "ALL", "Northern Cross packets",
      Words({"Northern Cross QWK now exchanges mail with this board. Its Pascal",
             "conference carries Jürgen's course, so fetch its packet if you follow", "it."}));
  add(kValley, 1, "HAL WESTON", "GUS ANDERS", "Re: QWK packets",
      Words({"Fetched the packet, read it offline on the train. The Pascal lessons",
             "read well that way."}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 44, "MARK LEWIS", "ALL", "ANSI for the ham club",
      Words({"Could someone draw a small ANSI logo for the club? An antenna and the",
             "call sign would do. I pay in disks."}));
  add(kValley, 44, "INÉS ORTEGA", "MARK LEWIS", "Re: ANSI for the ham club",
      Words({"I will try one over the holidays. Send me the call sign by netmail."}),
      static_cast<int>(m.size()) - 1);
  add(kValley, 1, "INÉS ORTEGA", "ALL", "Node 2 down on Sunday",
      Words({"Node 2 is down on Sunday morning for a new modem. Node 1 stays up."}));
  add(kValley, 7, "GUS ANDERS", "ALL", "Door games list",
      Words({"Door games on this board: Trade Wars, Solar Realms, Usurper, and the",
             "Star Courier 2 league Hal started. Scores are posted every Monday."}));

  add(kValley, 103, "GUS ANDERS", "LUCIA PEÑA", "Re: Antenna in the snow",
      Words({"Guy the dipole at both ends and leave it some slack: ice pulls a tight",
             "wire down. Or come to the ham club, we have a spare mast."}));
  add(kValley, 1, "LUCIA PEÑA", "ALL", "New caller",
      Words({"Hello from a new caller. I found this board in the Harbour Light list",
             "and my modem has not been quiet since. Thanks for the welcome!"}));
  add(kValley, 44, "LUCIA PEÑA", "ALL", "My first ANSI",
      Words({"My first ANSI screen is in the file area as LUCIA1.ANS. Be gentle:",
             "the ▓▒░ shading is still crooked on the right."}));
  // Belongs to the first board although it stands among the second board's calls, since the first
  // argument alone decides the board. A board's messages are therefore not one unbroken run of the
  // list: this is message 50, while the rest of Harbour Light holds 0 to 25. Code that wants one
  // board must select by the board field.
  add(kHarbour, 20, "TOM BAKER", "JÜRGEN MAß", "Pascal or C?",
      Words({"Should I learn Pascal or C first? Everyone at the meet-up said", "something else."}));
  add(kHarbour, 20, "JÜRGEN MAß", "TOM BAKER", "Re: Pascal or C?",
      Words({"Pascal first: the compiler catches more of your mistakes, and the",
             "course is here. C next year, when the mistakes are fewer.", "", "-- Jürgen"}),
      static_cast<int>(m.size()) - 1);

  // ---- Northern Cross QWK (arrives as a packet) -----------------------------
  const int hello = add(kNorth, 0, "GUS ANDERS", "ALL", "Mail by QWK packet",
                        Words({"Welcome, new readers. This board sends its mail in QWK packets:",
                               "fetch one, read offline, send your replies back. No need to",
                               "stay on the modem while you read.", "", "-- Gus, Sysop"}));
  // Conference 0 is a real conference here, "Main", and differs from the -1 of netmail. A test for
  // "has a conference" must not treat 0 as none.
  add(kNorth, 0, "NORA VANCE", "GUS ANDERS", "Re: Mail by QWK packet",
      Words({"Works like a charm with my reader. Harbour Light says hello."}), hello);
  add(kNorth, 0, "GUS ANDERS", "ALL", "Disk space for packets",
      Words({"Packets are kept for seven days. Fetch them before they go; a packet",
             "of a week's mail fits on one disk."}));
  // Has to come directly before the homework below, which finds the lesson through the list size.
  add(kNorth, 2, "JÜRGEN MAß", "ALL", "Lesson 4: units", PascalLesson());
  // The index is saved for the verdict that follows. The posted function counts a word at each
  // step from a space to another character: "one two" gives 1 at the o, the space clears InWord,
  // and the t makes it 2. It compares with ' ' alone, which is what the verdict's remark about
  // tabs refers to.
  const int homework =
      add(kNorth, 2, "NORA VANCE", "JÜRGEN MAß", "Re: Lesson 4: units",
          Words({"My CountWords, for the homework:", "", "function CountWords(S: string): Integer;",
                 "var I, N: Integer; InWord: Boolean;", "begin", "  N := 0; InWord := False;",
                 "  for I := 1 to Length(S) do", "    if S[I] = ' ' then InWord := False",
                 "    else if not InWord then", "      begin InWord := True; Inc(N) end;",
                 "  CountWords := N;", "end;"}),
          static_cast<int>(m.size()) - 1);
  // Answers the homework, not the lesson, so the thread runs 55, 56, 57 with each message pointing
  // at the one before.
  add(kNorth, 2, "JÜRGEN MAß", "NORA VANCE", "Re: Lesson 4: units",
      Words({"Correct, and short. Tabs count as letters in yours, but nobody asked",
             "about tabs. You win the disk of Pascal sources."}),
      homework);
  add(kNorth, 2, "TOM BAKER", "JÜRGEN MAß", "Pascal and the modem",
      Words({"Can Pascal talk to the modem? I would like to dial from my own program."}));
  add(kNorth, 2, "JÜRGEN MAß", "TOM BAKER", "Re: Pascal and the modem",
      Words({"Yes: open the serial port through the BIOS or write to port $3F8 for",
             "COM1. Lesson 7 will do exactly that: a tiny terminal in Pascal."}),
      static_cast<int>(m.size()) - 1);
  add(kNorth, 9, "OTTO REIN", "ALL", "Disks for cables",
      Words({"Have: 30 blank disks, 5.25 inch, double density. Want: a long modem",
             "cable (DB-25 both ends) and a gender changer."}));
  add(kNorth, 9, "GUS ANDERS", "OTTO REIN", "Re: Disks for cables",
      Words({"I have the cable and two gender changers. Ten disks for the lot?"}),
      static_cast<int>(m.size()) - 1);
  add(kNorth, 9, "LUCIA PEÑA", "ALL", "Mast wanted",
      Words({"Wanted: a short antenna mast, 3 m, that takes snow. Can pay or trade",
             "a Star Courier 2 registration disk."}));
  // Answers message 62 on its own board. The earlier antenna thread on the Quiet Valley Node has
  // the same two topics, snow and a spare mast, but no index connects the two.
  add(kNorth, 9, "MARK LEWIS", "LUCIA PEÑA", "Re: Mast wanted",
      Words({"The club has a spare 3 m mast. Come to the meet-up of the ham club",
             "on Thursday and take it."}),
      static_cast<int>(m.size()) - 1);
  add(kNorth, 0, "GUS ANDERS", "ALL", "Year-end",
      Words({"Thank you all for a good year on Northern Cross. Read your packets,",
             "reply often, and see you in the new year."}));
  // The list holds 65 messages at this point, numbered 0 to 64. Both m and add refer to this local
  // mail, so further messages have to be added above this line.
  return mail;
}

}  // namespace demomail
