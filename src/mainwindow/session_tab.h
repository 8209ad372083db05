#pragma once
#include <string>
#include <vector>

#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// One session tab of the main window: a comparison kept aside while another is shown.
struct SessionTab {
  std::string name;
  std::vector<SourceLocation> sources;
  ComparisonOptions options;  // a new tab: the defaults (quick comparison, smart alignment on)
  std::vector<ComparisonResult> allResults;
  std::vector<ComparisonResult> shownResults;
  std::string filePath;  // where the tab was last saved
  bool modified = false;
};

}  // namespace Tarnwell
