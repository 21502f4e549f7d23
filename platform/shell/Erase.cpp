// ERASE and DEL: the ordinary files matching each wildcard spec are deleted; read-only
// files are refused as DOS refuses them.
#include "platform/shell/Commands.h"

namespace shell {

CommandResult RunErase(const Words& args, const ShellContext& context) {
  Words specs = WithoutSwitches(args);
  if (specs.empty()) return Failure(context, "Required parameter missing");
  bool matched = false;
  bool refused = false;
  for (const std::string& spec : specs) {
    std::string dir = DirectoryPart(spec);
    // Every file is found before any goes: a delete can renumber the aliases the
    // listing gave the others, so each is deleted under the name it has by then.
    std::vector<std::string> doomed;
    for (const dosfs::DirEntry& file : PlainFilesMatching(spec)) {
      matched = true;
      if (file.attr & dosfs::kAttrReadOnly) {
        Say(context, "Access denied - " + file.name);
        refused = true;
        continue;
      }
      doomed.push_back(dosfs::ResolveExisting(dir + file.name));
    }
    for (const std::string& hostPath : doomed) dosfs::Delete(dosfs::HostToDos(hostPath));
  }
  if (!matched) return Failure(context, "File not found");
  if (refused) return CommandResult{true, 1, "Access denied"};
  return CommandResult{true, 0, {}};
}

}  // namespace shell
