// The duplicates mode's tools: Group by Similarity, Delete All Duplicates and Keep Best Quality.
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <optional>

#include "compare/model/similarity/duplicate_tools.h"
#include "compare/model/similarity/similarity_list_rows.h"
#include "compare/similarity_search_dialog.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

void ShowInfo(wxWindow* parent, const std::string& text, const std::string& caption) {
  wxMessageBox(ToWx(text), ToWx(caption), wxOK | wxICON_INFORMATION, parent);
}

// The duplicate pairs of results checked on the disk (under a busy cursor: every file is
// hashed); none, after saying why, when there are no results or no true duplicates.
std::optional<DuplicatePlan> CheckedPlan(wxWindow* parent, const std::vector<SimilarityResult>& results) {
  if (results.empty()) {
    ShowInfo(parent, kNoResultsToProcessText, "Info");
    return std::nullopt;
  }
  DuplicatePlan plan;
  {
    wxBusyCursor busy;
    plan = PlanDuplicates(results);
  }
  if (plan.groups.empty()) {
    ShowInfo(parent, kNoDuplicatesText, "Info");
    return std::nullopt;
  }
  return plan;
}

}  // namespace

void SimilaritySearchDialog::OnGroupBySimilarity(wxCommandEvent&) {
  if (results.empty()) {
    ShowInfo(this, kNoResultsToGroupText, "Info");
    return;
  }
  ShowRows(GroupedListRows(results));
  statusLabel->SetLabel(ToWx(GroupedStatusText(results.size())));
}

void SimilaritySearchDialog::OnDeleteAllDuplicates(wxCommandEvent&) {
  const std::optional<DuplicatePlan> plan = CheckedPlan(this, results);
  if (!plan) return;
  if (wxMessageBox(ToWx(ConfirmDeleteDuplicatesText(*plan)), wxS("Confirm Delete Duplicates"),
                   wxYES_NO | wxICON_WARNING, this) != wxYES) {
    return;
  }
  DeletionCounts counts;
  {
    wxBusyCursor busy;
    counts = DeleteDuplicates(*plan);
  }
  ShowInfo(this, DeletionReportText(counts), "Delete Complete");
  BeginSearch();
}

void SimilaritySearchDialog::OnKeepBestQuality(wxCommandEvent&) {
  if (const std::optional<DuplicatePlan> plan = CheckedPlan(this, results)) {
    ShowInfo(this, KeepBestPreviewText(*plan), "Keep Best Quality Preview");
  }
}

}  // namespace Tarnwell
