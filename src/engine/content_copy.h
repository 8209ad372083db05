#pragma once
#include <string>

namespace Tarnwell {

// One source's copy of a file for the content check: a local file, or the bytes
// themselves when the source serves them straight from where it keeps them.
struct ContentCopy {
  std::string path;   // the local file, when !inMemory
  std::string bytes;  // the content, when inMemory
  bool inMemory = false;
};

}  // namespace Tarnwell
