#pragma once
#include <vector>

#include "engine/alignment_result.h"
#include "engine/smart_alignment.h"
#include "records/comparison_options.h"
#include "records/source_location.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// Two real trees that hold the same file at different depths, proj/main/src/a.cpp and
// backup/src/a.cpp, and what the smart alignment detector proposes for them.
struct DetectedAlignment {
  ScopedTempDir dir;
  std::vector<SourceLocation> sources;
  AlignmentResult proposal;

  DetectedAlignment() {
    WriteFile(dir / "proj/main/src/a.cpp", "int a() { return 1; }\n");
    WriteFile(dir / "backup/src/a.cpp", "int a() { return 1; }\n");
    sources = {SourceLocation(dir / "proj"), SourceLocation(dir / "backup")};
    proposal = SmartAlignmentDetector().Detect(sources, ComparisonOptions());
  }
};

}  // namespace Tarnwell::TestKit
