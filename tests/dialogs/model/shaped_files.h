#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nway_comparison_engine.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// The time every shaped file is given, and how the preview shows it.
inline constexpr const char* kShapedTime = "2024-01-02 03:04";

// A file of bytes bytes at path (folders made) that starts with start and goes on with zero
// bytes, last written at kShapedTime local time: shaped by truncate and touch.
inline void ShapeFile(const std::string& path, uint64_t bytes, const std::string& start = "") {
  const std::string quoted = ShellQuote(path);
  const CommandOutput shaped = RunShell("mkdir -p \"$(dirname " + quoted + ")\" && printf '%s' " + ShellQuote(start) +
                                        " > " + quoted + " && truncate -s " + std::to_string(bytes) + " " + quoted +
                                        " && touch -d '" + kShapedTime + "' " + quoted);
  ASSERT_EQ(shaped.exitCode, 0) << path;
}

// The rows of the engine's comparison of the sources, contents checked.
inline std::vector<ComparisonResult> CompareSources(const std::vector<SourceLocation>& sources) {
  ComparisonOptions options;
  options.deepComparison = true;
  NWayComparisonEngine engine;
  return engine.RunNWayComparison(sources, options, nullptr, nullptr);
}

}  // namespace Tarnwell::TestKit
