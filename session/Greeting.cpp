// The greeting's rules, and "online.dat" kept in step with them.
#include "session/Greeting.h"

#include <string>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace viewer {
namespace {

struct Greeting {
  std::string text;
  bool noteGreeted = false;      // rewrite "online.dat" to "YES"
  bool clearDirectLoad = false;  // the conference chooser's direct load is used up
};

std::string TimeOfDayGreeting(std::string_view userName, int hour) {
  const char* part = hour < 12 ? "Good morning " : hour > 17 ? "Good evening " : "Good afternoon ";
  return part + std::string(userName) + " :)";
}

Greeting ChooseGreeting(std::string_view onlineLine, bool directLoad, std::string_view userName,
                        int hour) {
  const std::string name(userName);
  if (onlineLine == datastore::kOnlineNo) return {TimeOfDayGreeting(userName, hour), true, false};
  if (directLoad) return {"Loading the conference " + name, false, true};
  if (onlineLine == datastore::kOnlineYes) return {"Per your request " + name + ".", false, false};
  return {TimeOfDayGreeting(userName, hour), false, false};
}

}  // namespace

std::string GreetOnLoad(SessionState& state, int hour) {
  std::string onlineLine(datastore::kOnlineNo);
  if (dosfs::Exists(datastore::kOnlineFile)) {
    const std::vector<std::string> lines = datastore::ReadLines(datastore::kOnlineFile);
    onlineLine = lines.empty() ? std::string() : lines.front();
  }
  const Greeting greeting = ChooseGreeting(onlineLine, state.DirectLoad, state.UserName, hour);
  if (greeting.noteGreeted) {
    try {
      dosfs::WriteWholeFile(datastore::kOnlineFile,
                            datastore::JoinLines({std::string(datastore::kOnlineYes)}));
    } catch (const dosfs::DosFault& fault) {
      // A read-only install greets again next time; it must not keep the user out.
      if (fault.code() != dosfs::kPathFileAccess || dosfs::IsWritableFolder(state.ProgramDir))
        throw;
    }
  }
  if (greeting.clearDirectLoad) state.DirectLoad = false;
  return greeting.text;
}

}  // namespace viewer
