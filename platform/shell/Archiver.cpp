// The archiver command line: the matching files of the current directory packed into
// a standard ZIP file, deflated at the best compression, with one progress line per
// file. Options ("-#", "-EX") are accepted; the compression is always the best. The
// archive is replaced whole or not at all.
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "platform/dosfs/HostSteps.h"
#include "platform/shell/Commands.h"
#include "platform/text/Ascii.h"

namespace shell {
namespace {

constexpr zip_uint32_t kBestCompression = 9;

struct ArchiveMember {
  std::string dosName;   // as the directory lists it, for the progress lines
  std::string hostPath;  // the file packed; its own name becomes the member's name
};

std::string ZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The files the specs name, each once, the archive itself left out.
std::vector<ArchiveMember> CollectMembers(const Words& specs, const std::string& archiveHost) {
  std::vector<ArchiveMember> members;
  std::set<std::string> seen;
  for (const std::string& spec : specs) {
    std::string dir = DirectoryPart(spec);
    for (const dosfs::DirEntry& file : PlainFilesMatching(spec)) {
      std::string host = dosfs::ResolveExisting(dir + file.name);
      std::error_code error;
      if (std::filesystem::equivalent(host, archiveHost, error)) continue;
      if (seen.insert(host).second) members.push_back({file.name, host});
    }
  }
  return members;
}

// A name that two of the members would take: the second would replace the first in
// the archive (and the first be lost when the files are erased). Empty when none.
// Names that differ in case are members of their own, as the host keeps them apart.
std::string NameTakenTwice(const std::vector<ArchiveMember>& members) {
  std::set<std::string> names;
  for (const ArchiveMember& member : members) {
    std::string name = std::filesystem::path(member.hostPath).filename().string();
    if (!names.insert(name).second) return member.dosName;
  }
  return {};
}

// Deflates into the archive; empty on success, else why it failed.
std::string WriteArchive(const std::string& archiveHost,
                         const std::vector<ArchiveMember>& members) {
  int code = 0;
  zip_t* archive = zip_open(archiveHost.c_str(), ZIP_CREATE, &code);
  if (archive == nullptr) return ZipError(code);
  for (const ArchiveMember& member : members) {
    std::string memberName = std::filesystem::path(member.hostPath).filename().string();
    zip_source_t* source = zip_source_file(archive, member.hostPath.c_str(), 0, -1);
    zip_int64_t index = source == nullptr ? -1
                                          : zip_file_add(archive, memberName.c_str(), source,
                                                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                              ZIP_CM_DEFLATE, kBestCompression) != 0) {
      if (source != nullptr && index < 0) zip_source_free(source);
      std::string why = member.dosName + ": " + zip_strerror(archive);
      zip_discard(archive);
      return why;
    }
  }
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    zip_discard(archive);
    return why;
  }
  return {};
}

// "  Deflating: (05)0.TXT  (74%)" for each member, read back from the written archive.
std::string ReportMembers(const std::string& archiveHost, const std::vector<ArchiveMember>& members,
                          const ShellContext& context) {
  int code = 0;
  zip_t* archive = zip_open(archiveHost.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return ZipError(code);
  for (const ArchiveMember& member : members) {
    std::string memberName = std::filesystem::path(member.hostPath).filename().string();
    zip_stat_t stat;
    if (zip_stat(archive, memberName.c_str(), 0, &stat) != 0) {
      std::string why = member.dosName + ": " + zip_strerror(archive);
      zip_discard(archive);
      return why;
    }
    zip_uint64_t saved = 0;
    if (stat.size > 0 && stat.comp_size < stat.size) {
      saved = 100 - (stat.comp_size * 100 + stat.size - 1) / stat.size;
    }
    std::string action = stat.comp_method == ZIP_CM_STORE ? "Storing" : "Deflating";
    Say(context, "  " + action + ": " + member.dosName + "  (" + std::to_string(saved) + "%)");
  }
  zip_discard(archive);
  return {};
}

// What a write killed before its rename left: this archiver's temporaries (hidden,
// ".<name>.<pid>.zektmp" and what libzip made beside it) and, from before it wrote
// through one, libzip's own "<name>.XXXXXX" beside the archive, which "(*.*" would
// pack as a member.
void RemoveLeftovers(const std::string& archiveHost) {
  dosfs::RemoveTemporariesOf(archiveHost);
  const std::filesystem::path archive(archiveHost);
  const std::string prefix = archive.filename().string() + ".";
  std::error_code error;
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(archive.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    const std::string_view rest =
        std::string_view(name).substr(std::min(prefix.size(), name.size()));
    if (name.starts_with(prefix) && rest.size() == 6 &&
        std::all_of(rest.begin(), rest.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
        entry.is_regular_file(error))
      left.push_back(entry.path());
  }
  for (const std::filesystem::path& path : left) dosfs::RemoveHostFile(path.string());
}

// The archive is written in a temporary beside it (a copy of it when it exists) and
// renamed over it only when whole, so a kill or a full disk leaves it as it was.
std::string WriteThroughTemporary(const std::string& archiveName, const std::string& archiveHost,
                                  const std::vector<ArchiveMember>& members,
                                  const ShellContext& context) {
  const std::string work = dosfs::TemporaryBeside(archiveHost);
  std::string why;
  try {
    std::error_code error;
    if (std::filesystem::exists(archiveHost, error) &&
        !std::filesystem::copy_file(archiveHost, work,
                                    std::filesystem::copy_options::overwrite_existing, error))
      why = FinalName(archiveName) + ": " + error.message();
    if (why.empty()) why = WriteArchive(work, members);
    if (why.empty()) why = ReportMembers(work, members, context);
    if (why.empty()) dosfs::ReplaceWithTemporary(work, archiveHost);
  } catch (const dosfs::DosFault& fault) {
    why = fault.what();
  }
  if (!why.empty()) {
    std::error_code ignored;  // the failure said is the one that counts
    std::filesystem::remove(work, ignored);
  }
  return why;
}

}  // namespace

CommandResult RunArchiver(const Words& args, const ShellContext& context) {
  Words names;
  for (const std::string& arg : args) {
    if (arg.front() != '-') names.push_back(arg);
  }
  if (names.empty()) return Failure(context, "No archive named");
  std::string archiveName = ascii::UpperCased(names.front());
  if (FinalName(archiveName).find('.') == std::string::npos) archiveName += ".ZIP";
  Words specs(names.begin() + 1, names.end());
  if (specs.empty()) specs.push_back("*.*");

  std::string archiveHost = dosfs::ResolveForCreate(archiveName);
  try {
    RemoveLeftovers(archiveHost);
  } catch (const dosfs::DosFault& fault) {
    return Failure(context, fault.what());
  }
  std::vector<ArchiveMember> members = CollectMembers(specs, archiveHost);
  if (members.empty()) return Failure(context, "No files found to add to " + archiveName);
  if (const std::string twice = NameTakenTwice(members); !twice.empty())
    return Failure(context, "Two files named " + twice + " cannot share " + archiveName);

  std::error_code error;
  bool updating = std::filesystem::exists(archiveHost, error);
  Say(context, (updating ? "Updating archive " : "Creating archive ") + archiveName);
  const std::string why = WriteThroughTemporary(archiveName, archiveHost, members, context);
  if (!why.empty()) return Failure(context, archiveName + ": " + why);
  return CommandResult{true, 0, {}};
}

}  // namespace shell
