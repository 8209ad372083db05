#pragma once
#include <string>

namespace Tarnwell {

// One EXIF entry as the image difference viewer lists it.
struct ExifEntry {
  std::string name;   // from ExifTagName
  std::string value;  // the formatted value, without trailing blanks or zero bytes

  bool operator==(const ExifEntry&) const = default;
};

}  // namespace Tarnwell
