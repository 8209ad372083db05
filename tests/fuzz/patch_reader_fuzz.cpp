// libFuzzer target: a unified diff is read into its file entries, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/patch_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tarnwell::ParsePatchFile(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
