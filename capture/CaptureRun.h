// One run of zekrep after start-up: every step from the title to the last count,
// and the screens of the runs that cannot file the message.
#pragma once

namespace capture {

// Files "CURRENT.MSG" of the current directory in the install that the path record
// names. Reports every failure on the screen; raises nothing for disk faults.
void RunCapture(bool bigMode);

}  // namespace capture
