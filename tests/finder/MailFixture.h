// Small message files for the finder's tests: messages in the mail reader's header
// layout, written as a conference (with or without its index files) or as the capture
// file with the index zekrep keeps.
#pragma once

#include <string>
#include <vector>

#include "tests/support/Install.h"

namespace finder_test {

struct Mail {
  std::string date;
  std::string from;
  std::string subject;
  std::string conference;  // the number between the parentheses
  std::vector<std::string> body;
};

inline std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

inline std::string MessageText(const Mail& mail) {
  std::vector<std::string> lines = {
      std::string(75, '='),
      " BBS: The Test Board",
      Padded("Date: " + mail.date + " (12:00)", 35) + "Number: 1",
      Padded("From: " + mail.from, 35) + "Refer#: NONE",
      Padded("  To: ALL", 36) + "Recvd: NO",
      Padded("Subj: " + mail.subject, 37) + "Conf: (" + mail.conference + ") Talk " +
          mail.conference,
      std::string(75, '-'),
  };
  lines.insert(lines.end(), mail.body.begin(), mail.body.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct MessageFile {
  std::string text;
  std::string rec, num, mes;  // the index files' texts
};

inline MessageFile MakeMessageFile(const std::vector<Mail>& mails) {
  MessageFile file;
  for (const Mail& mail : mails) {
    const std::string message = MessageText(mail);
    file.rec += " " + std::to_string(file.text.size() + 1) + " \r\n";
    file.num += " " + std::to_string(7 + mail.body.size()) + " \r\n";
    file.text += message;
  }
  file.mes = " " + std::to_string(mails.size()) + " \r\n";
  return file;
}

// A conference "base" in the data directory; without index files when indexed is false.
inline void WriteConference(const zek_test::InstallDir& install, const std::string& base,
                            const MessageFile& file, bool indexed = true) {
  install.WriteData(base + ".txt", file.text);
  if (!indexed) return;
  install.WriteData(base + ".rec", file.rec);
  install.WriteData(base + ".NUM", file.num);
  install.WriteData(base + ".MES", file.mes);
}

inline void WriteCapture(const zek_test::InstallDir& install, const MessageFile& file) {
  install.Write("$current.txt", file.text);
  install.WriteData("$current.rec", file.rec);
  install.WriteData("$current.num", file.num);
  install.WriteData("$current.mes", file.mes);
}

}  // namespace finder_test
