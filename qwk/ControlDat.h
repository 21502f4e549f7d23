// CONTROL.DAT: the BBS's name and the names of its conferences.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qwk {

struct ControlInfo {
  std::string bbsName;
  // Empty when the conference count or a conference number is not a number.
  std::map<int, std::string> conferenceNames;
  bool namesKnown = false;
};

// Line 1 the BBS name, line 11 the number of conferences minus one, then a line with
// each conference's number and a line with its name. Never throws.
ControlInfo ParseControlDat(std::string_view text);

}  // namespace qwk
