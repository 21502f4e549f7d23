// Program start shared by the suite's programs.
#include "common/console/ProgramStart.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"
#include "platform/terminal/Backend.h"

namespace console {

bool StartProgram(std::string_view programName) {
  // Past a file-size limit a write then fails, as on a full disk, rather than killing
  // the program half-way through a change with its screen still up.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    dosfs::ConfigureFromEnvironment();
  } catch (const dosfs::DosFault& fault) {
    std::fprintf(stderr, "%.*s: ZEK_DRIVES: %s\n", static_cast<int>(programName.size()),
                 programName.data(), fault.what());
    return false;
  }
  Start();
  return true;
}

void KeepFreedHeap() {
  // The largest threshold the allocator takes, and twice that kept before trimming.
  constexpr int kLargestKeptBuffer = 32 << 20;
  constexpr int kKeptFreeHeap = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestKeptBuffer);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
}

namespace {

int EndWith(std::string_view programName, const char* why, int status) {
  End();
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(programName.size()), programName.data(), why);
  return status;
}

}  // namespace

int RunGuarded(std::string_view programName, const std::function<int()>& body) {
  try {
    const int status = body();
    End();
    return status;
  } catch (const term::NoMoreKeys& stuck) {
    return EndWith(programName, stuck.what(), kNoMoreKeysStatus);
  } catch (const std::exception& error) {
    return EndWith(programName, error.what(), kProgramFaultStatus);
  } catch (...) {
    return EndWith(programName, "an unknown fault", kProgramFaultStatus);
  }
}

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace console
