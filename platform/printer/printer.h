// The printer: each print-out is one job sent to the destination named by
// ZEK_PRINTER: a path (a file or a device such as /dev/lp0, appended to) or
// "|command", run without a shell with the job on its standard input. The default
// is "|lp", the system's spooler, which honours $PRINTER.
// Every failure raises dosfs::DosFault with a printer code: kDeviceFault (25) when the
// destination cannot be opened, the spooler cannot start, stops reading or exits
// non-zero; kDeviceIoError (57) when a write to a file or device fails.
//
// The text is code page 437. A spooler of today reads UTF-8, so a "|command" gets the
// job as UTF-8 (codes 128-255 and 127 as the glyphs the screen shows; control codes,
// form feeds among them, as they are); a file or device gets the bytes unchanged.
// ZEK_PRINTER_CHARSET=cp437 or utf-8 chooses for every destination.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printer {

constexpr std::string_view kDefaultDestination = "|lp";

enum class Charset { Cp437, Utf8 };

// One print-out. Move-only; Close() ends the job and reports its failure. A job left
// without Close() is ended by the destructor, which cannot report.
class PrintJob {
 public:
  PrintJob() = default;
  PrintJob(PrintJob&& other) noexcept;
  PrintJob& operator=(PrintJob&& other) noexcept;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob();

  bool IsOpen() const { return fd_ >= 0; }
  void Write(std::string_view bytes);
  void Close();

 private:
  friend PrintJob OpenPrinter(std::string_view destination);
  void Finish(bool report);

  int fd_ = -1;
  pid_t spooler_ = -1;      // the "|command" process, or -1 for a path
  int spoolerErrors_ = -1;  // a file holding what the spooler wrote to its error output
  std::string destination_;
  Charset charset_ = Charset::Cp437;
  std::string converted_;  // the UTF-8 form of the bytes being written, kept for its capacity
};

// The words of a "|command" destination split on blanks, the program first (none when
// only "|" is given); nothing for a destination that is a path.
std::optional<std::vector<std::string>> SpoolerCommand(std::string_view destination);

// The destination ZEK_PRINTER names, the default when it is unset or empty.
std::string PrinterDestination();
// The character set a job to destination is sent in: ZEK_PRINTER_CHARSET when set
// ("cp437" or "utf-8", either case; anything else raises kDeviceFault), else UTF-8 for
// a command and code page 437 for a path.
Charset PrinterCharset(std::string_view destination);
// Appends bytes of code page 437 as UTF-8, control codes (0-31) unchanged.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);
// Starts a job at the ZEK_PRINTER destination.
PrintJob OpenPrinter();
PrintJob OpenPrinter(std::string_view destination);

}  // namespace printer
