// Reading the messages of a message file one after another, for work over the whole
// file (print, save, parse, search): the file is read in large blocks in file order and
// each message is cut out of the block at its index position, so a run over thousands
// of messages costs few reads and no seek while the messages follow each other.
//
// A message is its start (the 0-based offset of its first line, from the index) and its
// line count; its lines are split as LineReader splits them (CR LF or a lone LF ends a
// line, a lone CR is text, the file's last line may lack its end), so they are exactly
// the lines a seek to the start and a LineReader would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dosfs/dosfs.h"

namespace datastore {

class MessageStream {
 public:
  static constexpr std::size_t kDefaultBlock = 256 * 1024;

  // Reads the file, which must outlive the stream, wherever it stands (starts are
  // offsets from the file's first byte); its position is the stream's own from now on.
  // Read faults raise dosfs::DosFault from Read().
  explicit MessageStream(dosfs::File& file, std::size_t blockSize = kDefaultBlock);

  // Cuts out the lineCount lines that begin at start. A start inside or just past what
  // was read last costs no seek (messages skipped on the way are stepped over in the
  // block); any other start costs one. False, with no lines, when the file ends before
  // the last line.
  bool Read(std::uint64_t start, int lineCount);
  // The lines of the message read last, without their ends; they lie in the stream's
  // buffer and hold until the next Read.
  const std::vector<std::string_view>& Lines() const { return lines_; }
  // The bytes of the message read last as the file holds them, line ends included; they
  // hold until the next Read.
  std::string_view Bytes() const;
  // Offset just after the last line of the message read last and its end.
  std::uint64_t End() const { return windowStart_ + messageEnd_; }

 private:
  // Keeps the buffer's bytes from keepFrom on (moved to its front) and reads more after
  // them; a short read sets atEnd_.
  void Refill(std::size_t keepFrom);

  struct LineSpan {
    std::size_t offset;  // from the message's first byte
    std::size_t length;
  };

  dosfs::File* file_;
  std::size_t blockSize_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t filled_ = 0;         // bytes of the file in buffer_
  std::uint64_t windowStart_ = 0;  // file offset of buffer_[0]
  std::size_t messageStart_ = 0;   // in buffer_: the first byte of the message read last
  std::size_t messageEnd_ = 0;     // in buffer_: just after the message read last
  bool atEnd_ = false;             // the file has nothing after buffer_'s bytes
  std::vector<LineSpan> spans_;
  std::vector<std::string_view> lines_;
};

}  // namespace datastore
