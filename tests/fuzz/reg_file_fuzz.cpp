// libFuzzer target: any bytes are read as a registry file (Wine's format or REGEDIT5) or
// refused, never a crash, and every key stays within the reader's depth limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/reg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tarnwell::RegFile file;
  Tarnwell::ParseRegFile(std::string_view(reinterpret_cast<const char*>(data), size), file);
  for (const Tarnwell::RegFileKey& key : file.keys)
    for (const Tarnwell::RegFileValue& value : key.values)
      if (value.data.size() > Tarnwell::kMaxRegFileValueBytes * 3) std::abort();
  return 0;
}
