#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The state of one script run, handed by reference to every block and command.
struct ScriptContext {
  std::vector<SourceLocation> sources;       // script source numbers count from 1
  ComparisonOptions options;                 // only the filter rules are ever changed
  std::vector<ComparisonResult> results;     // the rows of the last comparison
  std::map<std::string, std::string> variables;  // by exact, case-sensitive name
  bool hasResults = false;                   // a comparison has run; never cleared

  // The rows whose content differs or that some source lacks.
  uint64_t DifferenceCount() const;
};

}  // namespace Tarnwell
