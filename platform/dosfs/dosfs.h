// DOS file services on the host file system: drive letters mapped to host
// folders, a current drive and directory, 8.3 names matched without case (with
// stable short aliases for host names that are no 8.3 names), attributes,
// directory date and time, and host errors raised as DOS fault codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DosFault.h"

namespace dosfs {

// ---- Drives and directories -------------------------------------------------

// Maps drive letters to host folders, "C=/,D=/srv/mail". Called once at start with
// ZEK_DRIVES (C=/ when unset); also resets the current drive and directories from
// the host's working directory. Throws DosFault(kBadFileName) for a malformed map.
void ConfigureDrives(std::string_view map);
// Reads ZEK_DRIVES from the environment and calls ConfigureDrives.
void ConfigureFromEnvironment();

bool DriveExists(char letter);
char CurrentDrive();  // 'A'-'Z'
// False (and nothing changes) when no such drive is mapped.
bool SelectDrive(char letter);
// "\" + the drive's current directory in DOS form (aliases, upper case), "\" at the
// root; drive 0 means the current drive; empty for an unmapped drive.
std::string CurrentDir(char drive = 0);
// Changes the current directory of the path's drive (the current drive when none is
// given); on the current drive the host process follows, so child programs start there.
void ChangeDir(std::string_view dosPath);
void MakeDir(std::string_view dosPath);

// The DOS form of an existing host path: "C:\HOME\ANN\ZEK" (aliases where needed).
// Throws kPathNotFound when it lies on no mapped drive.
std::string HostToDos(const std::string& hostPath);
// The host path of an existing file or directory. Throws kFileNotFound (last
// component missing) or kPathNotFound (a directory on the way missing).
std::string ResolveExisting(std::string_view dosPath);
// The host path under which a file is opened for writing: the existing file whatever
// its case, or a new name spelled as the program spells it. Throws kPathNotFound.
std::string ResolveForCreate(std::string_view dosPath);

// ---- Directory listing ------------------------------------------------------

enum Attr : std::uint8_t {
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrVolume = 8,
  kAttrDirectory = 16,
  kAttrArchive = 32,
};

struct DirEntry {
  std::string name;  // as DOS lists it: upper-case 8.3 name or short alias
  std::uint8_t attr = 0;
  std::uint16_t date = 0;  // DOS date word
  std::uint16_t time = 0;  // DOS time word
  std::uint32_t size = 0;
};

// Every entry of the directory named by dosSpec's directory part whose name matches
// dosSpec's final component with DOS wildcards (* and ?), sorted by host name bytes;
// "." and ".." as DOS lists them for a directory other than the root. Attributes of all
// kinds are returned: the caller filters. Throws kPathNotFound for a missing directory.
std::vector<DirEntry> Search(std::string_view dosSpec);
// DOS wildcard match of an 8.3 name against a pattern, without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// ---- Date and time ----------------------------------------------------------

struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

std::uint16_t PackDate(const DateTime& dt);
std::uint16_t PackTime(const DateTime& dt);  // seconds / 2
DateTime Unpack(std::uint16_t date, std::uint16_t time);

// The directory date and time of a file: host mtime in local time, seconds rounded
// down to even.
DateTime GetFileTime(std::string_view dosPath);
void SetFileTime(std::string_view dosPath, const DateTime& dt);

// ---- Files ------------------------------------------------------------------

// True when the file exists and can be opened for reading; never throws or prompts.
bool Exists(std::string_view dosPath) noexcept;
// True when files can be made in the folder (named with or without its trailing
// backslash); false for a read-only one or one that does not exist. Never throws.
bool IsWritableFolder(std::string_view dosDir) noexcept;
void Delete(std::string_view dosPath);
void Rename(std::string_view from, std::string_view to);

enum class OpenMode {
  Read,    // existing file, read only
  Write,   // created, or truncated when it exists
  Append,  // created when missing; writes go to the end
  Update,  // existing file, read and write, not truncated
};

// An open file; closed by Close() (which reports a failure) or by the destructor.
class File {
 public:
  File() = default;
  File(std::string_view dosPath, OpenMode mode);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool IsOpen() const { return fd_ >= 0; }
  // Up to size bytes; fewer only at the end of the file.
  std::size_t Read(void* buffer, std::size_t size);
  // All bytes or a DosFault (kDiskFull for a short write).
  void Write(std::string_view bytes);
  void Seek(std::uint64_t offset);  // 0-based
  std::uint64_t Tell() const;
  std::uint64_t Size() const;
  void Close();
  const std::string& HostPath() const { return hostPath_; }

 private:
  friend File OpenForBoundedRead(std::string_view dosPath, std::uint64_t maxBytes);

  int fd_ = -1;
  std::string hostPath_;
  std::string dosPath_;  // as the program named it, for fault messages
};

// Opens for reading a file that is read whole or line by line (a message, a list, a
// count): a device, FIFO or socket in its place, or a file of more than maxBytes, is
// refused with kBadFileMode saying so, as such a read would never end or would
// take all memory. Other failures as File's.
File OpenForBoundedRead(std::string_view dosPath, std::uint64_t maxBytes);

// Whole-file helpers built on File.
std::string ReadWholeFile(std::string_view dosPath);
void WriteWholeFile(std::string_view dosPath, std::string_view bytes);
void AppendToFile(std::string_view dosPath, std::string_view bytes);
// Copies one file in blocks of 16384 bytes and gives the copy the source's date and
// time. False, with nothing written, when both names reach the same host file (two
// drives over one folder, an alias and its long name): creating the destination would
// empty the source. A failure part-way leaves the partial destination in place.
bool CopyKeepingDate(std::string_view source, std::string_view dest);

// The DOS fault code for a host errno (ENOENT 53, ENOTDIR 76, EACCES 75, ENOSPC 61, ...).
int FaultCodeForErrno(int err);

}  // namespace dosfs
