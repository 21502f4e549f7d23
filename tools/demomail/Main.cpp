// zekdemomail DIR: writes the demo mail into DIR: "demo-mail.txt", the messages a
// user reads one by one (scripts/demo-capture.sh captures each with zekrep), and
// "DEMO.QWK", the packet of the BBS whose mail is fetched whole (for zekqwk).
#include <zip.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "tools/demomail/DemoMail.h"
#include "tools/demomail/Layout.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffered bytes, so a write that fails only at that point still sets
  // the stream state tested below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteZip(const std::filesystem::path& path,
              const std::vector<demomail::PacketMember>& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
  for (const demomail::PacketMember& member : members) {
    // The final 0 leaves the bytes owned by the caller: libzip keeps only a pointer and reads them
    // in zip_close, so members must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    // A successful add hands the source over to the archive. After a failed one it still belongs
    // to this function and is freed here; a null source is accepted by zip_source_free.
    if (source == nullptr || zip_file_add(archive, member.name.c_str(), source, 0) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("cannot add " + member.name + " to " + path.string());
    }
  }
  // The archive is written to disk here, and a failed close leaves the handle open, so it still
  // has to be discarded.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zekdemomail DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  try {
    const demomail::Mail mail = demomail::DemoMail();
    std::filesystem::create_directories(dir);
    WriteFile(dir / "demo-mail.txt", demomail::ReaderMessageFile(mail));
    for (std::size_t bbs = 0; bbs < mail.bbses.size(); ++bbs)
      if (mail.bbses[bbs].viaPacket)
        WriteZip(dir / "DEMO.QWK", demomail::PacketMembers(mail, static_cast<int>(bbs)));
  } catch (const std::exception& fault) {
    // Layout errors such as an overlong header field arrive here too. A demo-mail.txt written
    // before the packet failed stays in place.
    std::cerr << "zekdemomail: " << fault.what() << '\n';
    return 1;
  }
  return 0;
}
