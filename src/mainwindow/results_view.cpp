/*
 * Fills the main window's result controls: the data view of comparison results, the identity tree
 * list and the summary list. FillResultsView keeps the existing columns when their count is
 * unchanged and only retitles them; otherwise it rebuilds them with fitted widths. It then
 * rebuilds the model and associates the view with whichever of the model's two models is current,
 * and expands top-level folders. The identity list and summary lists are emptied and refilled on
 * every call.
 */
#include "mainwindow/results_view.h"

#include <wx/dataview.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/treelist.h>

#include <algorithm>
#include <set>
#include <string>

#include "mainwindow/model/identity_rows.h"
#include "mainwindow/model/result_columns.h"
#include "mainwindow/model/summary_rows.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Must match the same constant in results_model.cpp.
constexpr unsigned kStatusColumn = 2;

wxDataViewColumn* MakeColumn(const ResultColumn& spec, unsigned modelColumn) {
  int flags = wxDATAVIEW_COL_RESIZABLE | (spec.sortable ? wxDATAVIEW_COL_SORTABLE : 0);
  // Centring wins when a spec asks for both centring and right alignment.
  wxAlignment align = spec.centred ? wxALIGN_CENTER : spec.rightAligned ? wxALIGN_RIGHT : wxALIGN_NOT;
  // Inert cells cannot be edited, in line with the model's SetValue returning false.
  auto* renderer = new wxDataViewTextRenderer(wxS("string"), wxDATAVIEW_CELL_INERT, align);
  return new wxDataViewColumn(ToWx(spec.title), renderer, modelColumn, spec.width, align, flags);
}

// The width a column needs for its title (drawn bold by GTK's header) and for the longest of
// texts, in the view's font.
int FittedWidth(wxDataViewCtrl* view, const ResultColumn& spec, const std::set<std::string>& texts) {
  constexpr int kPadding = 20;  // the cell margins
  // A client DC is used to measure the title in bold; the cell texts are measured with the view's
  // own font.
  wxClientDC header(view);
  header.SetFont(view->GetFont().Bold());
  // The spec's width is a lower bound; a title measuring 80 pixels needs 80 + 20 = 100.
  int width = std::max(spec.width, header.GetTextExtent(ToWx(spec.title)).GetWidth() + kPadding);
  for (const std::string& text : texts) width = std::max(width, view->GetTextExtent(ToWx(text)).GetWidth() + kPadding);
  return width;
}

void FillSummary(wxListCtrl* summary, const std::vector<SummaryRow>& rows) {
  summary->DeleteAllItems();
  for (const SummaryRow& row : rows) AppendSummaryRow(summary, row.title, row.count, row.description);
}

}  // namespace

void FillResultsView(const std::vector<ComparisonResult>& results, const std::vector<SourceLocation>& sources,
                     wxDataViewCtrl* view, ResultsModel* model, bool flat, const std::vector<std::string>& folders) {
  std::vector<ResultColumn> columns = ResultColumns(sources);
  // The same column count means the same number of sources, so only the titles are refreshed and
  // widths the user set are kept.
  if (view->GetColumnCount() == columns.size()) {
    for (unsigned i = 0; i < columns.size(); ++i) view->GetColumn(i)->SetTitle(ToWx(columns[i].title));
  } else {
    view->ClearColumns();
    // Fitted at the first fill; the user's widths stay after that. The status column takes
    // the longest of its few distinct texts.
    std::set<std::string> statuses;
    // The set removes duplicates, so each distinct status is measured once; every other column is
    // fitted to its title alone.
    for (const ComparisonResult& row : results) statuses.insert(RowStatusText(row));
    for (unsigned i = 0; i < columns.size(); ++i) {
      columns[i].width = FittedWidth(view, columns[i], i == kStatusColumn ? statuses : std::set<std::string>());
      view->AppendColumn(MakeColumn(columns[i], i));
    }
  }
  // The model is rebuilt before association because ViewModel() depends on the mode Rebuild has
  // just chosen.
  model->Rebuild(results, sources, flat, folders);
  // Reassociated only when the shown model changed.
  if (view->GetModel() != model->ViewModel()) view->AssociateModel(model->ViewModel());
  // A folderless tree, also shown through the flat list, has no folders, so the loop below then
  // expands nothing.
  if (flat) return;
  for (const ResultNode* node : model->TopLevel()) {
    // Only top-level folders are opened; nested folders stay collapsed.
    if (node->isFolder) view->Expand(wxDataViewItem(const_cast<ResultNode*>(node)));
  }
}

void FillIdentityList(const std::vector<IdentityResult>& groups, const std::vector<SourceLocation>& sources,
                      wxTreeListCtrl* list) {
  list->DeleteAllItems();
  while (list->GetColumnCount() > 0) list->DeleteColumn(0);
  std::vector<std::string> titles = IdentityListColumns(sources.size());
  for (size_t i = 0; i < titles.size(); ++i) {
    // Fixed widths: 200, 180 and 100 for the first three columns, 250 for each column after them.
    int width = i == 0 ? 200 : i == 1 ? 180 : i == 2 ? 100 : 250;
    wxAlignment align = i == 2 ? wxALIGN_RIGHT : wxALIGN_LEFT;
    // Only the first three columns can be sorted.
    int flags = i < 3 ? wxCOL_RESIZABLE | wxCOL_SORTABLE : wxCOL_RESIZABLE;
    list->AppendColumn(ToWx(titles[i]), width, align, flags);
  }
  for (const IdentityListRow& row : IdentityListRows(groups, sources.size())) {
    wxTreeListItem item = list->AppendItem(list->GetRootItem(), ToWx(row.cells[0]));
    for (unsigned c = 1; c < row.cells.size(); ++c) list->SetItemText(item, c, ToWx(row.cells[c]));
    for (const auto& child : row.children) {
      // Child rows leave the first column empty, and empty cells are not set.
      wxTreeListItem childItem = list->AppendItem(item, wxString());
      for (unsigned c = 1; c < child.size(); ++c) {
        if (!child[c].empty()) list->SetItemText(childItem, c, ToWx(child[c]));
      }
    }
    if (!row.children.empty()) list->Expand(item);
  }
}

void FillComparisonSummary(const std::vector<ComparisonResult>& results, const std::vector<SourceLocation>& sources,
                           wxListCtrl* summary) {
  FillSummary(summary, ComparisonSummaryRows(results, sources));
}

void FillIdentitySummary(const std::vector<IdentityResult>& groups, const std::vector<SourceLocation>& sources,
                         wxListCtrl* summary) {
  FillSummary(summary, IdentitySummaryRows(groups, sources));
}

void AppendSummaryRow(wxListCtrl* summary, const std::string& title, const std::string& count,
                      const std::string& description) {
  // Inserting at the current item count appends the row at the end.
  long row = summary->InsertItem(summary->GetItemCount(), ToWx(title));
  summary->SetItem(row, 1, ToWx(count));
  summary->SetItem(row, 2, ToWx(description));
}

}  // namespace Tarnwell
