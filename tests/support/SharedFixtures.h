// The sample data kept beside the repository in ../shared/fixtures (real mail, packets
// and art from elsewhere) is not part of a clone: a test that reads it reports itself
// skipped, naming what is missing, when it is not there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

// Skips the running test unless the file or folder at where exists.
#define ZEK_SKIP_WITHOUT_SHARED_FIXTURE(where)                                           \
  do {                                                                                   \
    if (!std::filesystem::exists(where)) {                                               \
      GTEST_SKIP() << "the shared sample data " << std::filesystem::path(where).string() \
                   << " is not beside the repository";                                   \
    }                                                                                    \
  } while (false)
