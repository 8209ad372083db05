#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Tarnwell {

// The broad kind of a file, by its extension.
enum class FileTypeCategory : int32_t {
  SourceCode = 0,
  Data = 1,  // data, configuration and markup
  Images = 2,
  Documents = 3,
  Archives = 4,
  Binaries = 5,  // binaries and build outputs
  Scripts = 6,
  BuildFiles = 7,
  Logs = 8,
};

// Lower-case extensions without the dot, each once, with their category ("makefile" and
// "rakefile" are whole file names). Made before main runs and never changed, so any thread may
// read it without a lock.
extern const std::unordered_map<std::string, FileTypeCategory> FileTypeCategoryTable;

}  // namespace Tarnwell
