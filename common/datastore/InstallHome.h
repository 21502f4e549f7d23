// The install's home file: setupzek leaves in the data directory the host folder it
// installed into. The DOS form in an install-path record can hold short aliases,
// which are numbered among their neighbours: once a new folder beside the install
// takes the alias, the record leads there. The home file lets zekrep, zekqwk and
// zekvsave notice that and refuse, rather than use another install's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datastore {

inline constexpr std::string_view kInstallHomeFile = "zekhome.dat";

// The home file's text: the install's host folder on one line.
std::string InstallHomeText(std::string_view hostFolder);

// An install-path record that no longer leads to the install it was written for.
struct MisdirectedRecord {
  std::string programDir;     // the ProgramDir the record holds
  std::string installFolder;  // the host folder of the program's own install
};

// A program's own install is the folder of its file when that folder holds a home
// file, else the folder named by the home file of the ProgramDir it records. The
// record is misdirected when programDir does not lead to that folder. Where neither
// holds a home file (an install made before home files) nothing is checked.
// programFolder: the host folder of the program's file, empty when unknown.
// Throws dosfs::DosFault when a home file or a folder on the way cannot be read.
std::optional<MisdirectedRecord> FindMisdirectedRecord(std::string_view programDir,
                                                       std::string_view programFolder);

// What the programs show for a misdirected record: the install to set up again and
// the path that leads elsewhere.
std::vector<std::string> MisdirectedRecordLines(const MisdirectedRecord& record);

}  // namespace datastore
