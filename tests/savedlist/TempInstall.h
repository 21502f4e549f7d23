// A throw-away install directory for one test: a unique host folder with its
// "zekdat" data directory, its DOS form, and helpers to write files into it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"

namespace savedlist_test {

class TempInstall {
 public:
  TempInstall() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zvXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    host_ = pattern;
    std::filesystem::create_directory(host_ / "zekdat");
    dosfs::ConfigureDrives("C=/");
    dos_ = dosfs::HostToDos(host_.string()) + "\\";
  }
  ~TempInstall() {
    std::error_code ignored;
    std::filesystem::remove_all(host_, ignored);
  }
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  const std::filesystem::path& Host() const { return host_; }
  // ProgramDir: the DOS form with its trailing backslash.
  const std::string& ProgramDir() const { return dos_; }

  void WriteData(std::string_view name, std::string_view bytes) const {
    std::ofstream out(host_ / "zekdat" / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }

 private:
  std::filesystem::path host_;
  std::string dos_;
};

}  // namespace savedlist_test
