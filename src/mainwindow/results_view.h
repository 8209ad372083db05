#pragma once
#include <string>
#include <vector>

#include "engine/identity_result.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

class wxDataViewCtrl;
class wxListCtrl;
class wxTreeListCtrl;

namespace Tarnwell {

class ResultsModel;

// Sets up the results view's columns (kept when the number of sources is unchanged; their
// titles are brought up to date), rebuilds the model and expands the top-level folders.
void FillResultsView(const std::vector<ComparisonResult>& results, const std::vector<SourceLocation>& sources,
                     wxDataViewCtrl* view, ResultsModel* model, bool flat, const std::vector<std::string>& folders);

// Refills the identity list: one row per group, child rows where a source holds it twice.
void FillIdentityList(const std::vector<IdentityResult>& groups, const std::vector<SourceLocation>& sources,
                      wxTreeListCtrl* list);

// Refill the summary list for an N-way or an identity run.
void FillComparisonSummary(const std::vector<ComparisonResult>& results, const std::vector<SourceLocation>& sources,
                           wxListCtrl* summary);
void FillIdentitySummary(const std::vector<IdentityResult>& groups, const std::vector<SourceLocation>& sources,
                         wxListCtrl* summary);

// Appends one row to the summary list.
void AppendSummaryRow(wxListCtrl* summary, const std::string& title, const std::string& count,
                      const std::string& description);

}  // namespace Tarnwell
