#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// A note on one difference of the N-way viewer, kept per compared file.
struct HunkAnnotation {
  int32_t hunkIndex = 0;  // the difference it belongs to: an index into the stops that Next and Previous visit
  std::string text;
  std::string timestamp;  // local time "%Y-%m-%d %H:%M:%S" of the note
};

}  // namespace Tarnwell
