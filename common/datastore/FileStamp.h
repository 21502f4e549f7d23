// FileStamp: a file's directory date and time as 18 characters,
// "MM-DD-YYYYHH:MM:SS", and the fixed CaptureStamp that zekrep gives the capture
// file so that the viewer recognises its index files as current.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"

namespace datastore {

inline constexpr std::string_view kCaptureStamp = "01-01-198001:01:00";
// The directory date and time whose stamp is kCaptureStamp.
inline constexpr dosfs::DateTime kCaptureTime{1980, 1, 1, 1, 1, 0};

// Two digits for every field but the four-digit year.
std::string FormatFileStamp(const dosfs::DateTime& dt);
// The stamp of a file's directory entry; throws dosfs::DosFault when it cannot be read.
std::string FileStamp(std::string_view dosPath);

}  // namespace datastore
