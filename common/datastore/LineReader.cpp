// LineReader: lines split at CR LF or a lone LF, read in large blocks into one buffer
// that is never cleared; only the unfinished line at a block's end moves.
#include "common/datastore/LineReader.h"

#include <algorithm>
#include <cstring>

namespace datastore {

LineReader::LineReader(dosfs::File& file, std::size_t bufferSize)
    : file_(&file), bufferSize_(std::max<std::size_t>(bufferSize, 1)) {}

LineReader::LineReader(std::string_view bytes) : window_(bytes), atEnd_(true) {}

bool LineReader::Refill() {
  if (atEnd_) return false;
  const std::size_t kept = window_.size();
  // A line filling more than half the buffer doubles it, so that its bytes move a
  // bounded number of times rather than once per block.
  if (buffer_ == nullptr || kept > capacity_ / 2) {
    const std::size_t capacity = std::max(bufferSize_, 2 * capacity_);
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0) std::memcpy(grown.get(), window_.data(), kept);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  } else if (kept > 0) {
    std::memmove(buffer_.get(), window_.data(), kept);
  }
  const std::size_t want = capacity_ - kept;
  const std::size_t got = file_->Read(buffer_.get() + kept, want);
  atEnd_ = got < want;  // a read comes short only at the end of the file
  window_ = std::string_view(buffer_.get(), kept + got);
  return got != 0;
}

bool LineReader::NextView(std::string_view& line) {
  std::size_t searchFrom = 0;
  for (;;) {
    const std::size_t lf = window_.find('\n', searchFrom);
    if (lf != std::string_view::npos) {
      endedWithCrLf_ = lf > 0 && window_[lf - 1] == '\r';
      line = window_.substr(0, endedWithCrLf_ ? lf - 1 : lf);
      lineStart_ = consumed_;
      consumed_ += lf + 1;
      window_.remove_prefix(lf + 1);
      return true;
    }
    searchFrom = window_.size();
    if (!Refill()) break;
  }
  if (window_.empty()) return false;
  line = window_;
  endedWithCrLf_ = false;
  lineStart_ = consumed_;
  consumed_ += window_.size();
  window_.remove_prefix(window_.size());
  return true;
}

bool LineReader::Next(std::string& line) {
  std::string_view view;
  if (!NextView(view)) return false;
  line.assign(view);
  return true;
}

}  // namespace datastore
