// libFuzzer target: the PE version-resource reader takes any bytes, never reading outside
// them, crashing or hanging, and answers the version queries of what it found.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pe_version_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Tarnwell::MemoryByteSource bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const Tarnwell::PeVersionInfo info = Tarnwell::ReadPeVersionInfo(bytes);
  Tarnwell::QueryVersionString(info, "040904B0", "ProductName");
  return 0;
}
