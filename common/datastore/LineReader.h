// A buffered reader of the lines of a text file (or of bytes already in memory),
// giving each line's text and the 0-based offset at which it starts.
//
// Line ends: CR LF ends a line and is not part of it; a lone LF also ends a line
// (files edited on other systems); a lone CR stays part of the line's text, as a
// DOS reader keeps it. The last line may lack its end; an empty input has no lines,
// and input ending in a line end has no empty line after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"

namespace datastore {

class LineReader {
 public:
  // Reads the file from its current position on; the file must outlive the reader.
  // Read faults of the file raise dosfs::DosFault from Next() and NextView().
  explicit LineReader(dosfs::File& file, std::size_t bufferSize = 64 * 1024);
  // Reads the lines of bytes that stay alive while the reader is used.
  explicit LineReader(std::string_view bytes);

  // The next line's text without its end; false (line untouched) at the end.
  bool Next(std::string& line);
  // The same without a copy: the view lies in the reader's buffer (or the caller's
  // bytes) and holds until the next call.
  bool NextView(std::string_view& line);
  // Whether the line given last ended with CR LF (not a lone LF, nor the input's end).
  bool EndedWithCrLf() const { return endedWithCrLf_; }
  // Offset of the line given last, counted from where reading began.
  std::uint64_t LineStart() const { return lineStart_; }
  // Offset just after the last line and its end: where the next line begins.
  std::uint64_t Offset() const { return consumed_; }

 private:
  bool Refill();

  dosfs::File* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::string_view window_;  // unread bytes (in buffer_ or the caller's bytes)
  std::size_t bufferSize_ = 0;
  std::uint64_t lineStart_ = 0;
  std::uint64_t consumed_ = 0;
  bool atEnd_ = false;
  bool endedWithCrLf_ = false;
};

}  // namespace datastore
