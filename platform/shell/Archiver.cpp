// The archiver command line: the matching files of the current directory packed into
// a standard ZIP file, deflated at the best compression, with one progress line per
// file. Options ("-#", "-EX") are accepted; the compression is always the best.
#include <zip.h>

#include <filesystem>
#include <set>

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
  std::vector<ArchiveMember> members = CollectMembers(specs, archiveHost);
  if (members.empty()) return Failure(context, "No files found to add to " + archiveName);
  if (const std::string twice = NameTakenTwice(members); !twice.empty())
    return Failure(context, "Two files named " + twice + " cannot share " + archiveName);

  std::error_code error;
  bool updating = std::filesystem::exists(archiveHost, error);
  Say(context, (updating ? "Updating archive " : "Creating archive ") + archiveName);
  std::string why = WriteArchive(archiveHost, members);
  if (why.empty()) why = ReportMembers(archiveHost, members, context);
  if (!why.empty()) return Failure(context, archiveName + ": " + why);
  return CommandResult{true, 0, {}};
}

}  // namespace shell
