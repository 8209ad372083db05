#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// A note on one difference band of the N-way viewer, kept per compared file.
struct HunkAnnotation {
  int32_t hunkIndex = 0;  // the difference band the note belongs to
  std::string text;
  std::string timestamp;  // local time "%Y-%m-%d %H:%M:%S" of the note
};

}  // namespace Tarnwell
