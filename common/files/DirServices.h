// Directory services over the DOS file layer: searches that fill a caller's
// directory entry buffer, the fields of a found entry, the current drive and
// directory, existence and directory tests, and the copy of one file.
// Every operation reports failures as a result code (ResultCodes.h); none throws
// for a host fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// A directory entry buffer as DOS lays it out: bytes 0-20 the search state, 21 the
// attribute, 22-23 the time word, 24-25 the date word, 26-29 the size (little-endian),
// 30-42 the name ended by a zero byte. The programs pass 64 spaces.
using EntryBuffer = std::string;
constexpr std::size_t kEntryBufferMinSize = 43;
constexpr std::size_t kEntryBufferSize = 64;

// Starts a search for spec (wildcards allowed) and fills entry with the first match.
// Ordinary and read-only files always match; hidden (2), system (4), volume (8) and
// directory (16) entries only when their bit is in attr. Returns 0, 2 (empty spec or
// nothing found), 3 (no such directory) or another code. entry grows to 43 bytes when
// shorter.
int FindFirst(EntryBuffer& entry, std::string_view spec, int attr);
// The next match of the search that filled entry; 18 at the end (or when entry holds
// no live search).
int FindNext(EntryBuffer& entry);

int EntryAttr(const EntryBuffer& entry);
std::string EntryName(const EntryBuffer& entry);
std::uint32_t EntrySize(const EntryBuffer& entry);
std::string EntryDate(const EntryBuffer& entry);  // MM-DD-YYYY
std::string EntryTime(const EntryBuffer& entry);  // HH:MM:SS

// True when the file can be opened for reading; false for an empty name.
bool FileExists(std::string_view name);
// The current drive letter, "A" to "Z".
std::string CurrentDrive();
// "\" + the current directory of the drive named by the first letter of drive (the
// current drive when empty), "\" at the root; empty when there is no such drive.
std::string CurrentDir(std::string_view drive);
// Makes the drive named by the first letter of drive current; an empty text or a drive
// that does not exist changes nothing.
void SelectDrive(std::string_view drive);
// True for an existing directory, a drive alone ("D:", "D:\") and "\"; false for an
// empty path or one with wildcards. The current drive is never changed.
bool IsDirectory(std::string_view path);
// Copies one file (no wildcards) keeping its date and time, in blocks of 16384
// bytes. A failing copy leaves the partial destination in place. Returns 0, 2 (empty
// name or missing source), -2 (source and destination are one file), 39 (disk full)
// or another code.
int CopyFile(std::string_view source, std::string_view dest);

// The checker's variants. CountFiles searches the whole directory: with attr 0 or more
// every entry found with that mask counts, with attr negative only entries whose
// attribute AND 31 equals -attr. Returns 0 when the search ran to its end, else its
// code; count is 0 whenever the result is not 0.
int CountFiles(std::string_view spec, int attr, int& count);
// FindFirst and FindNext into the checker's one internal entry buffer.
int FindFirstInternal(std::string_view spec, int attr);
int FindNextInternal();
// Copies the internal entry's name into the first characters of buffer and returns
// its length; -1 (buffer unchanged) when buffer is shorter than 12 characters.
int EntryNameInternal(std::string& buffer);

}  // namespace files
