#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tarnwell {

// How one source is aligned: the leading folder path in front of the common tree.
struct SourceAdjustment {
  uint64_t sourceIndex = 0;
  std::filesystem::path alignedRoot;  // location / prefix; the location itself for an empty prefix
  std::string prefix;                 // components joined by "/", no trailing separator; empty: none
};

// A smart folder alignment proposal. An empty result (no proposal) has every container
// empty, an empty explanation, confidence 0 and levels 0.
struct AlignmentResult {
  std::vector<std::filesystem::path> sourceRoots;   // each source's location
  std::vector<std::filesystem::path> alignedRoots;  // each location joined with its prefix
  std::vector<std::string> prefixes;                // per source, the prefix to strip; "" for no change
  double confidence = 0.0;                          // 0 to 1
  std::string explanation;
  std::vector<std::string> sampleFolders;    // first ten sampled folders of the first source
  std::vector<std::string> sampleFileNames;  // names of the first ten sampled files of the first source
  std::map<std::string, std::vector<int64_t>> sizesByName;  // every sampled file's size, by name
  std::vector<std::string> commonPath;  // components of the common path suffix
  uint64_t levels = 0;                  // number of those components
  std::vector<SourceAdjustment> adjustments;
};

}  // namespace Tarnwell
