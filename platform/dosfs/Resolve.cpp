// Host paths for DOS paths: of existing entries, and of files about to be written.
#include "platform/dosfs/PathWalk.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs {

std::string ResolveExisting(std::string_view dosPath) {
  if (dosPath.empty()) throw DosFault(kFileNotFound, "no file named");
  return detail::HostPathOf(detail::Walk(dosPath, detail::WalkMode::Existing));
}

std::string ResolveForCreate(std::string_view dosPath) {
  if (dosPath.empty()) throw DosFault(kFileNotFound, "no file named");
  return detail::HostPathOf(detail::Walk(dosPath, detail::WalkMode::MayBeNew));
}

}  // namespace dosfs
