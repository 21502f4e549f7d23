// The install-path record: its delivered layout, reading its path field, and
// finding and rewriting it inside the bytes of a program file.
#include <gtest/gtest.h>

#include <string>

#include "common/datastore/InstallPathRecord.h"

namespace {

using datastore::RecordEdit;

// Test markers spelled apart from any program's own.
constexpr datastore::InstallPathRecord<4> kDelivered = datastore::MakeInstallPathRecord("MARK");

std::string Bytes(const datastore::InstallPathRecord<4>& record) {
  return std::string(reinterpret_cast<const char*>(record.bytes), sizeof record.bytes);
}

// A program file: some code bytes, the record, more bytes.
std::string ProgramFile() {
  return std::string(
             "\x7f"
             "ELF code",
             9) +
         Bytes(kDelivered) + "tail";
}

TEST(InstallPathRecord, DeliveredLayout) {
  const std::string record = Bytes(kDelivered);
  ASSERT_EQ(record.size(), 4u + 91u);
  EXPECT_EQ(record.substr(2, 8), " \"MARK\"" + std::string(1, '\0'));
  EXPECT_EQ(record.substr(12, 2), " \"");
  EXPECT_EQ(record.substr(14, 77), "C:\\ZEK\\" + std::string(70, ' '));
  EXPECT_EQ(record.substr(91), std::string("\"\0\xff\xff", 4));
  EXPECT_EQ(datastore::ReadInstallPath(kDelivered), "C:\\ZEK\\");
}

TEST(InstallPathRecord, RewriteChangesOnlyThePathField) {
  std::string file = ProgramFile();
  const std::string before = file;
  ASSERT_EQ(datastore::RewriteInstallPath(file, "MARK", "D:\\MAIL\\ZEK\\"), RecordEdit::Done);
  ASSERT_EQ(file.size(), before.size());
  const std::size_t field = 9 + datastore::PathFieldOffset(4);
  EXPECT_EQ(file.substr(0, field), before.substr(0, field));
  EXPECT_EQ(file.substr(field, 77), "D:\\MAIL\\ZEK\\" + std::string(65, ' '));
  EXPECT_EQ(file.substr(field + 77), before.substr(field + 77));
  EXPECT_EQ(datastore::ReadInstallPathFromFile(file, "MARK"), "D:\\MAIL\\ZEK\\");
  // Rewriting again replaces the whole field, a shorter path included.
  ASSERT_EQ(datastore::RewriteInstallPath(file, "MARK", "E:\\"), RecordEdit::Done);
  EXPECT_EQ(datastore::ReadInstallPathFromFile(file, "MARK"), "E:\\");
}

TEST(InstallPathRecord, FieldIsUsedWholeAndLeadingSpacesStay) {
  const std::string full = "C:\\" + std::string(73, 'A') + "\\";
  ASSERT_EQ(full.size(), 77u);
  std::string file = ProgramFile();
  ASSERT_EQ(datastore::RewriteInstallPath(file, "MARK", full), RecordEdit::Done);
  EXPECT_EQ(datastore::ReadInstallPathFromFile(file, "MARK"), full);
  ASSERT_EQ(datastore::RewriteInstallPath(file, "MARK", "  C:\\Z\\"), RecordEdit::Done);
  EXPECT_EQ(datastore::ReadInstallPathFromFile(file, "MARK"), "  C:\\Z\\");
}

TEST(InstallPathRecord, RefusedEditsLeaveTheBytesUnchanged) {
  std::string damaged = ProgramFile();
  damaged[9 + 4 + 4 + 1] = 'X';  // the zero byte after the marker's closing quote
  struct Case {
    const char* name;
    std::string file;
    std::string path;
    RecordEdit result;
  } const cases[] = {
      {"path of 78 characters", ProgramFile(), "C:\\" + std::string(74, 'A') + "\\",
       RecordEdit::PathTooLong},
      {"no marker", "no record here", "C:\\", RecordEdit::MarkerMissing},
      {"marker twice", ProgramFile() + "MARK", "C:\\", RecordEdit::MarkerNotUnique},
      {"damaged record", damaged, "C:\\", RecordEdit::BadLayout},
      {"record cut short", ProgramFile().substr(0, 60), "C:\\", RecordEdit::BadLayout},
      // The record could no longer be found by its marker.
      {"path holding the marker", ProgramFile(), "C:\\MARK\\", RecordEdit::PathHoldsMarker},
  };
  for (const Case& c : cases) {
    std::string file = c.file;
    EXPECT_EQ(datastore::RewriteInstallPath(file, "MARK", c.path), c.result) << c.name;
    EXPECT_EQ(file, c.file) << c.name;
    EXPECT_FALSE(datastore::RecordEditText(c.result).empty());
  }
}

}  // namespace
