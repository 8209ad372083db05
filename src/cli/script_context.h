#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The options every comparison of a script starts from: the defaults with the content
// check on, as the console's compare command runs it.
ComparisonOptions ScriptComparisonOptions();

// The state of one script run, handed by reference to every block and command.
struct ScriptContext {
  std::vector<SourceLocation> sources;       // script source numbers count from 1
  ComparisonOptions options = ScriptComparisonOptions();  // only the filter rules are ever changed
  std::vector<ComparisonResult> results;     // the rows of the last comparison
  std::map<std::string, std::string> variables;  // by exact, case-sensitive name
  bool hasResults = false;                   // a comparison has run; never cleared

  // The rows that are not identical: their copies differ (ComparisonResult::CopiesDiffer)
  // or some source lacks them.
  uint64_t DifferenceCount() const;
};

}  // namespace Tarnwell
