// The steps of an install: the suite's programs and shipped images copied from the
// build folder, the data directory with its empty "CONFDATE.DAT" and its home file,
// and the install directory written into the path records of zekrep, zekvsave,
// zekqwk and zekfind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace setupzek {

// A program of the suite and, for those that carry one, its record's marker text.
struct SuiteProgram {
  std::string_view name;
  std::string_view recordMarker;  // empty: no install-path record
};

inline constexpr SuiteProgram kSuitePrograms[] = {
    {"zekview", ""},
    {"zekrep", "This is unique no?"},
    {"zekcheck", ""},
    {"zekvsave", "This is something else"},
    {"zekqwk", "This is the QWK one"},
    {"zekfind", "This is the finder one"},
};
inline constexpr std::string_view kShippedImages[] = {"zekview.pic", "zekview.bsv", "zekhelp.001"};

// A failed install step; the text is shown to the user as it stands.
struct InstallError {
  std::string text;
};

// The DOS form of an existing host directory with its trailing backslash, checked to
// fit the 77-character path field. Throws InstallError.
std::string InstallPathFor(const std::filesystem::path& hostDir);

// Copies each shipped image present in from into to (replacing older copies) and
// returns the names that were not there. Throws InstallError.
std::vector<std::string> InstallImages(const std::filesystem::path& from,
                                       const std::filesystem::path& to);

// Copies each suite program present in from into to, with dosPath written into the
// path record of those that carry one, and returns the names that were not there.
// A program's new copy takes its place only once it is complete. Throws InstallError.
std::vector<std::string> InstallPrograms(const std::filesystem::path& from,
                                         const std::filesystem::path& to, std::string_view dosPath);

// Creates "zekdat" and an empty "CONFDATE.DAT" in it when they are missing; files
// already there are kept. Throws InstallError.
void MakeDataDir(std::string_view installDosPath);

// Writes the home file into the data directory: hostDir, the folder installed into,
// by which zekrep, zekqwk and zekvsave tell when their record has come to lead
// elsewhere.
// Throws InstallError.
void WriteInstallHome(std::string_view installDosPath, const std::filesystem::path& hostDir);

}  // namespace setupzek
