// A stand-in for one of the suite's programs: writes its working directory and its
// arguments, one a line, to the file named by ZEK_RECORD, and exits with the status
// in ZEK_RECORD_STATUS (0 when unset).
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* record = std::getenv("ZEK_RECORD");
  if (record == nullptr) return 99;
  std::FILE* out = std::fopen(record, "w");
  if (out == nullptr) return 98;
  char cwd[PATH_MAX];
  std::fprintf(out, "%s\n", getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?");
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  const char* status = std::getenv("ZEK_RECORD_STATUS");
  return status != nullptr ? std::atoi(status) : 0;
}
