// libFuzzer target: every line of a LIST answer is parsed or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sources/ftp_connection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  Tarnwell::FtpEntry entry;
  Tarnwell::FtpConnection::ParseListLine(line, entry);
  return 0;
}
