// Install steps on the host file system, through the DOS file services where the
// programs will look (case-blind names, DOS paths).
#include "tools/setupzek/Install.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallHome.h"
#include "common/datastore/InstallPathRecord.h"
#include "platform/dosfs/dosfs.h"

namespace setupzek {

namespace fs = std::filesystem;

namespace {

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InstallError{"cannot read " + path.string()};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces target by a file holding bytes, with the permissions of model. The new
// file takes the old one's name only once it is complete, so a program that is
// running keeps its old file.
void ReplaceHostFile(const fs::path& target, const std::string& bytes, const fs::path& model) {
  // The temporary file sits in the target's own folder, so the rename stays within one directory.
  const fs::path temporary = target.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is tested after the close because buffered bytes may be written only then. A
    // failed open or write also shows here, since the stream keeps its failed state.
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw InstallError{"cannot write " + temporary.string()};
    }
  }
  std::error_code error;
  // The permissions are set before the rename, so a program is already executable when it appears
  // under its final name.
  fs::permissions(temporary, fs::status(model).permissions(), error);
  // The rename runs only if the permissions were set, and the check below handles a failure of
  // either step: the temporary file goes and the old target stays.
  if (!error) fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw InstallError{"cannot install " + target.string() + ": " + error.message()};
  }
}

}  // namespace

std::string InstallPathFor(const fs::path& hostDir) {
  std::string dosPath;
  try {
    // The canonical call needs an existing directory and resolves symbolic links, so the DOS path
    // is derived from the real location.
    dosPath = dosfs::HostToDos(fs::canonical(hostDir).string());
  } catch (const dosfs::DosFault&) {
    throw InstallError{hostDir.string() + " lies on no drive (see ZEK_DRIVES)"};
  } catch (const fs::filesystem_error& error) {
    throw InstallError{error.what()};
  }
  // A path that already ends in a backslash, such as a drive's root, gets no second one. The size
  // check comes afterwards, so the backslash counts towards the limit: 77 characters without it
  // become 78 and are refused.
  if (dosPath.empty() || dosPath.back() != '\\') dosPath += '\\';
  if (dosPath.size() > datastore::kPathFieldSize) {
    throw InstallError{"the install path " + dosPath + " has " + std::to_string(dosPath.size()) +
                       " characters; the programs hold at most " +
                       std::to_string(datastore::kPathFieldSize)};
  }
  return dosPath;
}

namespace {

// Installs from / name as to / name with its bytes passed through edit; false when the
// source is missing. A source that is the target itself is edited in place.
template <typename Edit>
bool InstallFile(const fs::path& from, const fs::path& to, std::string_view name, Edit edit) {
  const fs::path source = from / name;
  const fs::path target = to / name;
  std::error_code error;
  // With the error code passed in, a missing source gives false instead of an exception; a
  // directory of that name counts as missing too.
  if (!fs::is_regular_file(source, error)) return false;
  std::string bytes = ReadHostFile(source);
  // The edit works on the bytes in memory before anything is written, so an edit that throws
  // leaves the target untouched. The source has been read completely by then, which is what lets
  // source and target be the same file.
  edit(bytes, target);
  ReplaceHostFile(target, bytes, source);
  return true;
}

}  // namespace

std::vector<std::string> InstallImages(const fs::path& from, const fs::path& to) {
  std::vector<std::string> missing;
  for (std::string_view name : kShippedImages) {
    // Images carry no path record, so their edit does nothing and the bytes are copied as they
    // are.
    if (!InstallFile(from, to, name, [](std::string&, const fs::path&) {})) {
      missing.emplace_back(name);
    }
  }
  return missing;
}

std::vector<std::string> InstallPrograms(const fs::path& from, const fs::path& to,
                                         std::string_view dosPath) {
  std::vector<std::string> missing;
  for (const SuiteProgram& program : kSuitePrograms) {
    auto writePath = [&](std::string& bytes, const fs::path& target) {
      if (program.recordMarker.empty()) return;
      const datastore::RecordEdit result =
          datastore::RewriteInstallPath(bytes, program.recordMarker, dosPath);
      // A failed record edit ends the whole run, not just this program. Programs earlier in the
      // table stay replaced: a fault at zekvsave comes after zekview, zekrep and zekcheck.
      if (result != datastore::RecordEdit::Done) {
        throw InstallError{target.string() + ": " + std::string(datastore::RecordEditText(result))};
      }
    };
    if (!InstallFile(from, to, program.name, writePath)) missing.emplace_back(program.name);
  }
  return missing;
}

void MakeDataDir(std::string_view installDosPath) {
  const std::string dataDir = datastore::DataDir(installDosPath);
  const std::string confDate = dataDir + std::string(datastore::kConfDate);
  try {
    // DataDir's result ends in a separator, as the file name is appended to it directly; the
    // directory calls below get the name without it.
    const std::string dirWithoutSlash = dataDir.substr(0, dataDir.size() - 1);
    if (!dosfs::Exists(confDate)) {
      bool haveDir = true;
      try {
        // Only whether this call throws matters. Any DosFault is taken as a missing directory; if
        // the cause was another one, a fault from MakeDir reaches the outer handler and becomes an
        // InstallError.
        dosfs::ResolveExisting(dirWithoutSlash);
      } catch (const dosfs::DosFault&) {
        haveDir = false;
      }
      if (!haveDir) dosfs::MakeDir(dirWithoutSlash);
      dosfs::WriteWholeFile(confDate, "");
    }
  } catch (const dosfs::DosFault& fault) {
    throw InstallError{"cannot make " + confDate + ": " + fault.what()};
  }
}

// The home file goes into the data directory, so MakeDataDir has to run first. The file is written
// anew on every run, with the canonical host path, so symbolic links in hostDir are resolved.
void WriteInstallHome(std::string_view installDosPath, const fs::path& hostDir) {
  const std::string home =
      datastore::DataDir(installDosPath) + std::string(datastore::kInstallHomeFile);
  try {
    dosfs::WriteWholeFile(home, datastore::InstallHomeText(fs::canonical(hostDir).string()));
  } catch (const dosfs::DosFault& fault) {
    throw InstallError{"cannot write " + home + ": " + fault.what()};
  } catch (const fs::filesystem_error& error) {
    throw InstallError{error.what()};
  }
}

}  // namespace setupzek
