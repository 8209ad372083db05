#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace Tarnwell {

// One file found in a source.
struct FileInfo {
  std::string name;          // last component of the path
  std::string relativePath;  // path below the source root, "/"-separated; the matching key
  int64_t size = 0;          // bytes; 0 when unknown
  std::string fullPath;            // local file, or a descriptive path / empty for remote sources
  int64_t lastWriteTime = 0;       // 100-ns ticks since 1601-01-01 UTC; 0 when unknown
  std::string hash;                // empty unless the provider knows one
  uint64_t device = 0;             // a local file's st_dev and st_ino as listed; 0 when unknown
  uint64_t inode = 0;

  FileInfo() = default;
  // The record of a local file below root: name, relative path, size and time from the
  // file system (0 when a query fails).
  FileInfo(const std::filesystem::path& file, const std::filesystem::path& root);
};

}  // namespace Tarnwell
