// zekfind's whole run: the capture file and every conference file of the data
// directory searched in parallel, the hits written in file order, then the count.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "finder/FileSearch.h"
#include "finder/FindQuery.h"

namespace finder {

// grep's statuses.
constexpr int kFound = 0;
constexpr int kNothingFound = 1;
constexpr int kFault = 2;

// The files of an install in the order they are listed: the capture file (when it
// exists) and the conference files "(*.txt" of the data directory by name. A
// conference other than query's --conf is left out by its name. Throws
// dosfs::DosFault when the data directory cannot be listed.
std::vector<SearchTarget> InstallTargets(const std::string& programDir, const FindQuery& query);

struct FindOptions {
  int threads = 0;        // files read at once; 0: as many as the machine has cores, up to 8
  bool progress = false;  // a one-line progress on errors (a terminal) while it runs
};

// Searches targets, writing the hit lines and the count to out and every problem to
// errors (named by file); returns the exit status.
int FindAll(const std::vector<SearchTarget>& targets, const FindQuery& query,
            const FindOptions& options, std::FILE* out, std::FILE* errors);

}  // namespace finder
