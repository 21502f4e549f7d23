// setupzek DIR: makes DIR a complete install of the suite from the build folder it
// is run from. Running it again updates the programs and keeps every data file.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "tools/setupzek/Install.h"

namespace {

namespace fs = std::filesystem;

fs::path OwnFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) throw setupzek::InstallError{"cannot find the folder of setupzek itself"};
  return self.parent_path();
}

void NoteMissing(const char* what, const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  std::printf("setupzek: %s not found beside setupzek, not installed: %s\n", what, names.c_str());
}

// The folders of target, innermost first, that do not exist yet.
std::vector<fs::path> MissingFolders(const fs::path& target) {
  fs::path dir = fs::absolute(target).lexically_normal();
  if (!dir.has_filename()) dir = dir.parent_path();
  std::vector<fs::path> missing;
  std::error_code error;
  for (; !fs::exists(fs::symlink_status(dir, error)) && dir != dir.parent_path();
       dir = dir.parent_path())
    missing.push_back(dir);
  return missing;
}

int Install(const fs::path& target) {
  const fs::path from = OwnFolder();
  const std::vector<fs::path> made = MissingFolders(target);
  std::error_code error;
  fs::create_directories(target, error);
  if (error)
    throw setupzek::InstallError{"cannot make " + target.string() + ": " + error.message()};
  std::string dosPath;
  try {
    dosPath = setupzek::InstallPathFor(target);
  } catch (const setupzek::InstallError&) {
    // A refused install leaves no trace: every folder made for it goes again.
    for (const fs::path& dir : made) fs::remove(dir, error);
    throw;
  }

  NoteMissing("programs", setupzek::InstallPrograms(from, target, dosPath));
  NoteMissing("images", setupzek::InstallImages(from, target));
  setupzek::MakeDataDir(dosPath);
  setupzek::WriteInstallHome(dosPath, target);
  std::printf("setupzek: installed in %s (%s)\n", dosPath.c_str(), target.string().c_str());
  // A short alias is numbered among its neighbours, so it can change when they do.
  if (dosPath.find('~') != std::string::npos)
    std::printf(
        "setupzek: the install path holds short names; run setupzek again after adding "
        "or renaming folders beside them\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit is a write error, as a full disk
  if (argc != 2) {
    std::fprintf(stderr, "usage: setupzek DIR\n");
    return 2;
  }
  try {
    dosfs::ConfigureFromEnvironment();
    return Install(argv[1]);
  } catch (const setupzek::InstallError& failure) {
    std::fprintf(stderr, "setupzek: %s\n", failure.text.c_str());
  } catch (const dosfs::DosFault& fault) {
    std::fprintf(stderr, "setupzek: %s\n", fault.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "setupzek: %s\n", error.what());
  }
  return 1;
}
