// A zekview session in an install made by setupzek, so that the parse runs the real
// zekcheck: drive C: is the host root, the program started in the install folder with
// its data directory, the user Ann, the console headless with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "platform/dosfs/dosfs.h"
#include "session/LoadIndex.h"
#include "session/Session.h"
#include "session/StartPaths.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"

namespace file_test {

// The answers to the parse's and the zip's questions, and two BBSes the messages name.
inline constexpr term::KeyPair kYes{'Y', 0};
inline constexpr term::KeyPair kNo{'N', 0};
inline const std::string kBbsA = " BBS: Canada Remote Systems";
inline const std::string kBbsB = " BBS: The Beta Connection";

// One message in the layout of the mail reader: the separator, the BBS line, three
// fields, the conference line with "(" at column 44 unless given whole, a rule, a body.
inline std::vector<std::string> Message(const std::string& bbs, const std::string& confLine,
                                        const std::string& body) {
  return {std::string(datastore::kSeparatorLine),
          bbs,
          "  Date: 12-24-93 10:00",
          "  From: Ann Reader",
          "  Subj: " + body,
          confLine,
          std::string(75, '-'),
          body};
}
inline std::string Conf(const std::string& number) {
  return std::string(37, ' ') + "Conf: (" + number + ") PASCAL";
}
inline std::string Bytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class InstalledSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const zek_test::ProgramResult setup = install_.Setup();
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
    dosfs::ChangeDir(install_.ProgramDir().substr(0, install_.ProgramDir().size() - 1));
    viewer::SetStartPaths(session_.state);
    session_.state.UserName = "Ann";
  }
  void TearDown() override { console::End(); }

  // Lays the messages down as a message file of the install and loads its index; files
  // written in one second get times of their own, as their stamps tell them apart.
  void Load(const std::string& name, const std::vector<std::vector<std::string>>& messages,
            int year = 1993) {
    std::string text;
    for (const auto& message : messages) text += Bytes(message);
    install_.Write(name, text);
    dosfs::SetFileTime(session_.state.ProgramDir + name, {year, 12, 24, 10, 0, 0});
    session_.state.CurrentFile = name;
    (void)viewer::LoadIndex(session_);
  }
  void Keys(const std::vector<term::KeyPair>& keys) {
    term::HeadlessOptions options;
    for (const term::KeyPair& key : keys) options.keys.push_back({key, 1});
    console::StartHeadless(std::move(options));
  }
  std::string Data(const std::string& name) const {
    return zek_test::ReadHostFile(install_.DataHost() / name);
  }
  std::string Home(const std::string& name) const {
    return zek_test::ReadHostFile(install_.Host() / name);
  }
  std::vector<std::string> DataNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(install_.DataHost()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  zek_test::ScopedCurrentDir savedDir_;
  zek_test::InstallDir install_;
  viewer::Session session_;
};

}  // namespace file_test
