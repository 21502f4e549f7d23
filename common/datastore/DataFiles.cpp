// The paths of the shared files built from ProgramDir, DataDir and base names.
#include "common/datastore/DataFiles.h"

namespace datastore {

std::string DataDir(std::string_view programDir) {
  std::string dir(programDir);
  dir += kDataDirName;
  dir += '\\';
  return dir;
}

// Only a dot in the fourth place from the end counts as an extension: "MYZEK.TXT" gives "MYZEK",
// while "NOTES.C" comes back whole.
std::string MessageFileBase(std::string_view fileName) {
  // The length test comes first because size() - 4 is unsigned and would wrap for a shorter name.
  if (fileName.size() >= 4 && fileName[fileName.size() - 4] == '.') {
    fileName.remove_suffix(4);
  }
  return std::string(fileName);
}

IndexFiles IndexFilesFor(std::string_view dataDir, std::string_view baseName) {
  std::string stem(dataDir);
  stem += baseName;
  return {stem + ".rec", stem + ".num", stem + ".mes"};
}

ConferenceFiles ConferenceFilesFor(std::string_view dataDir, std::string_view conferenceBase) {
  std::string stem(dataDir);
  stem += conferenceBase;
  return {stem + ".txt", {stem + ".rec", stem + ".NUM", stem + ".MES"}};
}

}  // namespace datastore
