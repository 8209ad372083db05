// libFuzzer target: the EXIF reader lists entries for any bytes, never reading outside
// them, crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "image_diff_viewer/model/exif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tarnwell::ParseExifTags(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
