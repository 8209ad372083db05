/*
 * Builds comparison rows from presence strings and stores them in AutomationState with generated
 * local locations, so command tests can start from known rows without running a comparison.
 */
#include "cli/result_rows.h"

#include "cli/automation_state.h"

namespace Tarnwell::TestKit {

ComparisonResult MakeRow(const std::string& path, const std::string& presence, bool contentDifferent,
                         const std::string& status) {
  ComparisonResult row;
  row.relativePath = path;
  for (size_t i = 0; i < presence.size(); ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    // Only the character '1' marks a present instance; any other character leaves it absent with
    // an empty listedPath.
    instance.exists = presence[i] == '1';
    if (instance.exists) instance.listedPath = path;
    row.instances.push_back(instance);
  }
  row.contentDifferent = contentDifferent;
  row.status = status;
  return row;
}

std::vector<SourceLocation> MakeLocations(size_t count) {
  std::vector<SourceLocation> locations;
  for (size_t i = 0; i < count; ++i) locations.emplace_back("s" + std::to_string(i + 1));
  return locations;
}

void StoreRows(const std::vector<ComparisonResult>& rows) {
  // The source count comes from the first row; an empty list stores no locations.
  AutomationState::Instance().SetResults(rows, MakeLocations(rows.empty() ? 0 : rows[0].instances.size()));
}

}  // namespace Tarnwell::TestKit
