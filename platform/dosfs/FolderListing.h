// What is known of host folders, kept for as long as each folder is unchanged: its
// listing, read once, and the host names found by trying the case spellings of a
// name. So resolving a name in another case or by its alias costs a stat of the
// folder rather than a read of it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dosfs::detail {

struct FolderListing {
  std::vector<std::string> names;  // every entry but "." and "..", sorted by name bytes
  // The upper-case form of each name, to the first name in byte order that has it.
  std::unordered_map<std::string, std::size_t> firstByUpperCase;
  // The DOS names of the entries in the order of names, and the way back; made when
  // first asked for (DosNamesOf).
  std::vector<std::string> dosNames;
  std::unordered_map<std::string, std::size_t> byDosName;
  bool dosNamesMade = false;
};

// The listing of hostDir as it stands now: the kept one while the folder's identity
// and modification time are those it was read at, else read anew. Throws DosFault
// for a folder that cannot be listed (kPathNotFound when it is missing); dosPath
// names it in the fault.
std::shared_ptr<FolderListing> ListFolder(const std::string& hostDir, std::string_view dosPath);
// The kept listing of the folder that folder (its stat) describes, while it is still
// that folder's listing; nullptr when none is kept. Never reads the folder.
std::shared_ptr<FolderListing> KeptListing(const struct stat& folder);
// The host name kept for the upper-case name wanted in that folder, found before by
// trying its spellings, while the folder is unchanged.
std::optional<std::string> KeptSpelling(const struct stat& folder, const std::string& wanted);
// Keeps what trying the spellings of wanted found, under the rule of listings:
// lookedAt is the time taken before folder was read by stat.
void KeepSpelling(const struct stat& folder, const timespec& lookedAt, const std::string& wanted,
                  const std::string& hostName);
// The DOS names of a listing (see FolderListing).
const std::vector<std::string>& DosNames(FolderListing& listing);
// The index of the entry whose DOS name is dosName.
std::optional<std::size_t> FindDosName(FolderListing& listing, const std::string& dosName);
// Drops what is kept of a folder this process has just changed.
void ForgetListing(const std::string& hostDir);
// Drops what is kept of the folder that holds hostPath.
void ForgetListingOfParent(const std::string& hostPath);

}  // namespace dosfs::detail
