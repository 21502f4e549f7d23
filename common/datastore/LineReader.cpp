// LineReader: lines split at CR LF or a lone LF, read in large blocks.
#include "common/datastore/LineReader.h"

#include <algorithm>

namespace datastore {

LineReader::LineReader(dosfs::File& file, std::size_t bufferSize)
    : file_(&file), bufferSize_(std::max<std::size_t>(bufferSize, 1)) {}

LineReader::LineReader(std::string_view bytes) : window_(bytes), atEnd_(true) {}

bool LineReader::Refill() {
  if (atEnd_) return false;
  std::string next(window_);
  const std::size_t kept = next.size();
  // A line longer than the buffer doubles the read each time, so that its bytes are
  // copied a bounded number of times rather than once per block.
  const std::size_t want = std::max(bufferSize_, kept);
  next.resize(kept + want);
  const std::size_t got = file_->Read(next.data() + kept, want);
  next.resize(kept + got);
  if (got == 0) atEnd_ = true;
  buffer_ = std::move(next);
  window_ = buffer_;
  return got != 0;
}

bool LineReader::Next(std::string& line) {
  std::size_t searchFrom = 0;
  for (;;) {
    const std::size_t lf = window_.find('\n', searchFrom);
    if (lf != std::string_view::npos) {
      const std::size_t textEnd = lf > 0 && window_[lf - 1] == '\r' ? lf - 1 : lf;
      line.assign(window_.substr(0, textEnd));
      lineStart_ = consumed_;
      consumed_ += lf + 1;
      window_.remove_prefix(lf + 1);
      return true;
    }
    searchFrom = window_.size();
    if (!Refill()) break;
  }
  if (window_.empty()) return false;
  line.assign(window_);
  lineStart_ = consumed_;
  consumed_ += window_.size();
  window_ = {};
  return true;
}

}  // namespace datastore
