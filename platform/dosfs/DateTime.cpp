// DOS date and time words, and the directory date and time of host files.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dosfs/DosTime.h"
#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs {
namespace {

// Times pass between three forms here: host seconds, DateTime fields in local time, and the packed
// DOS date and time words. These two limits bound what DosTimeOf gives, because the year has seven
// bits counted from 1980.
constexpr DateTime kEarliest{1980, 1, 1, 0, 0, 0};
constexpr DateTime kLatest{2107, 12, 31, 23, 59, 58};

}  // namespace

namespace detail {

DateTime DosTimeOf(std::time_t hostTime) {
  std::tm local{};
  // The conversion fails when the year does not fit; the sign tells which limit is nearer.
  if (localtime_r(&hostTime, &local) == nullptr) return hostTime < 0 ? kEarliest : kLatest;
  const int year = local.tm_year + 1900;
  if (year < kEarliest.year) return kEarliest;
  if (year > kLatest.year) return kLatest;
  // DOS keeps seconds in steps of two: 37 becomes 36, and a leap second 60 becomes 58.
  const int second = local.tm_sec > 59 ? 58 : local.tm_sec - local.tm_sec % 2;
  return {year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second};
}

}  // namespace detail

std::uint16_t PackDate(const DateTime& dt) {
  // 15 March 1995 packs as 15 << 9 | 3 << 5 | 15 = 7791.
  return static_cast<std::uint16_t>(((dt.year - 1980) & 0x7F) << 9 | (dt.month & 0x0F) << 5 |
                                    (dt.day & 0x1F));
}

std::uint16_t PackTime(const DateTime& dt) {
  // 13:45:30 packs as 13 << 11 | 45 << 5 | 15 = 28079; an odd second loses its one.
  return static_cast<std::uint16_t>((dt.hour & 0x1F) << 11 | (dt.minute & 0x3F) << 5 |
                                    ((dt.second / 2) & 0x1F));
}

DateTime Unpack(std::uint16_t date, std::uint16_t time) {
  return {1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F,
          time >> 11,         (time >> 5) & 0x3F, (time & 0x1F) * 2};
}

DateTime GetFileTime(std::string_view dosPath) {
  const std::string hostPath = ResolveExisting(dosPath);
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) throw detail::HostFault(errno, dosPath, hostPath);
  return detail::DosTimeOf(st.st_mtime);
}

void SetFileTime(std::string_view dosPath, const DateTime& dt) {
  const std::string hostPath = ResolveExisting(dosPath);
  std::tm local{};
  local.tm_year = dt.year - 1900;
  local.tm_mon = dt.month - 1;
  local.tm_mday = dt.day;
  local.tm_hour = dt.hour;
  local.tm_min = dt.minute;
  local.tm_sec = dt.second;
  // A negative value lets mktime decide whether summer time holds on that date.
  local.tm_isdst = -1;
  const std::time_t hostTime = std::mktime(&local);
  if (hostTime == static_cast<std::time_t>(-1)) {
    throw DosFault(kBadFileName, std::string(dosPath) + ": the date cannot be set");
  }
  // The first entry is the access time, left as it is; only the modification time changes.
  const timespec times[2] = {{0, UTIME_OMIT}, {hostTime, 0}};
  if (utimensat(AT_FDCWD, hostPath.c_str(), times, 0) != 0) {
    throw detail::HostFault(errno, dosPath, hostPath);
  }
}

}  // namespace dosfs
