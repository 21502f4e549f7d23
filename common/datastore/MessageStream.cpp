// MessageStream: one growing buffer over a window of the file. A message that runs past
// the window's end moves to the buffer's front before more is read, so all its lines
// stay in one place; the buffer doubles only for a message longer than half of it.
#include "common/datastore/MessageStream.h"

#include <algorithm>
#include <cstring>

namespace datastore {

MessageStream::MessageStream(dosfs::File& file, std::size_t blockSize)
    : file_(&file), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

void MessageStream::Refill(std::size_t keepFrom) {
  const std::size_t kept = filled_ - keepFrom;
  if (buffer_ == nullptr || kept > capacity_ / 2) {
    const std::size_t capacity = std::max(blockSize_, 2 * capacity_);
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0) std::memcpy(grown.get(), buffer_.get() + keepFrom, kept);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  } else if (kept > 0 && keepFrom > 0) {
    std::memmove(buffer_.get(), buffer_.get() + keepFrom, kept);
  }
  windowStart_ += keepFrom;
  const std::size_t want = capacity_ - kept;
  const std::size_t got = file_->Read(buffer_.get() + kept, want);
  atEnd_ = got < want;  // a read comes short only at the end of the file
  filled_ = kept + got;
}

bool MessageStream::Read(std::uint64_t start, int lineCount) {
  spans_.clear();
  lines_.clear();
  // Before the first read the file may stand anywhere: that read seeks too.
  if (buffer_ == nullptr || start < windowStart_ || start > windowStart_ + filled_) {
    file_->Seek(start);
    windowStart_ = start;
    filled_ = 0;
    atEnd_ = false;
  }
  std::size_t first = static_cast<std::size_t>(start - windowStart_);
  std::size_t cursor = first;      // where the next line begins
  std::size_t searchFrom = first;  // the bytes before hold no line end of this line
  while (spans_.size() < static_cast<std::size_t>(std::max(lineCount, 0))) {
    const char* from = buffer_.get() + searchFrom;
    const void* lf = filled_ > searchFrom ? std::memchr(from, '\n', filled_ - searchFrom) : nullptr;
    if (lf != nullptr) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.get());
      const bool crLf = at > cursor && buffer_[at - 1] == '\r';
      spans_.push_back({cursor - first, (crLf ? at - 1 : at) - cursor});
      cursor = searchFrom = at + 1;
      continue;
    }
    searchFrom = filled_;
    if (!atEnd_) {
      Refill(first);
      cursor -= first;
      searchFrom -= first;
      first = 0;
      continue;
    }
    if (cursor == filled_) {  // the file ends before the message's last line
      spans_.clear();
      messageStart_ = messageEnd_ = filled_;
      return false;
    }
    spans_.push_back({cursor - first, filled_ - cursor});  // the file's last line
    cursor = filled_;
  }
  messageStart_ = first;
  messageEnd_ = cursor;
  const char* message = buffer_.get() + first;
  lines_.reserve(spans_.size());
  for (const LineSpan& span : spans_) lines_.emplace_back(message + span.offset, span.length);
  return true;
}

std::string_view MessageStream::Bytes() const {
  if (messageEnd_ == messageStart_) return {};
  return {buffer_.get() + messageStart_, messageEnd_ - messageStart_};
}

}  // namespace datastore
