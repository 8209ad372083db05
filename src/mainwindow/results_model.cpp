/*
 * Presents comparison results to a wxDataView control in one of two ways: as a folder tree, where
 * each item is the address of a ResultNode, or through FlatResultsList, a virtual list over the
 * same top-level nodes. The flat list is used in flat mode and whenever the tree has no folders.
 * Rebuild and Clear replace the tree, folder summaries and cached sort keys together, then reset
 * both models, so items handed out earlier stop being valid. Both models take their cell text and
 * row colours from CellText and RowAttr. GetResult works in either mode.
 */
#include "mainwindow/results_model.h"

#include <algorithm>

#include "mainwindow/model/folder_summary.h"
#include "mainwindow/model/result_columns.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"

namespace Tarnwell {
namespace {

// An item's ID is the node's address; the invalid (null) item is the invisible root.
ResultNode* NodeOf(const wxDataViewItem& item) { return static_cast<ResultNode*>(item.GetID()); }

// The cast is needed because wxDataViewItem holds a non-const void*.
wxDataViewItem ItemOf(const ResultNode* node) { return wxDataViewItem(const_cast<ResultNode*>(node)); }

// The column where a folder shows its summary instead of a node's text; results_view.cpp uses the
// same index, and the two must agree.
constexpr unsigned kStatusColumn = 2;

// The theme's row colour of a class; a difference that only the sizes show has its own.
const wxColour& RowColour(RowClass rowClass, const ComparisonResult* row, const ThemeColours& colours) {
  // Identical, Minor and Missing each have a single colour; only Different goes on to choose
  // between the size and content colours below.
  switch (rowClass) {
    case RowClass::Identical:
      return colours.rowidentical;
    case RowClass::Minor:
      return colours.rowminordiff;
    case RowClass::Missing:
      return colours.rowmissing;
    case RowClass::Different:
      break;
  }
  // A row counts as differing only in size when it is not marked contentDifferent and its status
  // text does not begin with "Different"; a null row, as a folder may pass, gets the content
  // colour.
  const bool sizesOnly = row != nullptr && !row->contentDifferent && !row->GetStatusText().starts_with("Different");
  return sizesOnly ? colours.rowsizediff : colours.rowcontentdiff;
}

}  // namespace

// The flat list is made with new because wx counts its references; the destructor releases it with
// DecRef rather than delete.
ResultsModel::ResultsModel()
    : folderSummaries(std::make_unique<FolderSummaries>()), flatList(new FlatResultsList(*this)) {}

// The view's association also holds a reference, so the list can outlive this model until the view
// lets go of it.
ResultsModel::~ResultsModel() { flatList->DecRef(); }

void ResultsModel::Rebuild(const std::vector<ComparisonResult>& results, const std::vector<SourceLocation>& runSources,
                           bool flatMode, const std::vector<std::string>& folders) {
  sources = runSources;
  // The tree has to be replaced before Cleared() below, because the view asks for children again
  // as soon as it is told.
  tree = BuildResultTree(results, flatMode, folders);
  // A tree without folders is a list, shown as the flat list is: GTK finds the next row of a
  // tree model by a linear search of its parent's rows, seconds for 100,000 rows in one folder.
  flat = flatMode || std::none_of(tree.topLevel.begin(), tree.topLevel.end(),
                                  [](const ResultNode* node) { return node->isFolder; });
  *folderSummaries = SummariseFolders(tree);
  // Cached sort keys are indexed by the old tree's node indices, so they must be dropped with the
  // old tree.
  sortKeys.reset();
  Cleared();
  // Resets the flat list to creation order and the new row count, in both modes.
  flatList->ShowAll();
}

void ResultsModel::Clear() {
  // The summaries are cleared in place because the unique_ptr itself stays for the model's
  // lifetime.
  tree = ResultTree();
  folderSummaries->byFolder.clear();
  sortKeys.reset();
  sources.clear();
  Cleared();
  flatList->ShowAll();
}

const ComparisonResult* ResultsModel::GetResult(const wxDataViewItem& item) const {
  if (!item.IsOk()) return nullptr;
  // In flat mode the item belongs to the flat list: its view row goes through the current sort
  // order to a node. In tree mode the item is the node itself.
  const ResultNode* node = flat ? flatList->NodeAt(flatList->GetRow(item)) : NodeOf(item);
  return node == nullptr || node->isFolder ? nullptr : node->result;
}

void ResultsModel::GetResultItems(wxDataViewItemArray& items) const {
  if (flat) {
    // Here i is a top-level index, which ItemOfRow maps to its current view row, so the items come
    // out in creation order whatever the sort.
    for (uint32_t i = 0; i < tree.topLevel.size(); ++i) items.Add(flatList->ItemOfRow(i));
    return;
  }
  // In tree mode every node is walked and folders are skipped.
  for (const auto& node : tree.nodes) {
    if (!node->isFolder && node->result != nullptr) items.Add(ItemOf(node.get()));
  }
}

// When this switches between the two models, the view must be associated with the new one;
// FillResultsView does that.
wxDataViewModel* ResultsModel::ViewModel() { return flat ? static_cast<wxDataViewModel*>(flatList) : this; }

void ResultsModel::SortFlatRows(unsigned column, bool ascending) {
  if (flat) flatList->SortBy(column, ascending);
}

// Four fixed columns plus two per source; for example, 3 sources give 4 + 6 = 10 columns.
unsigned ResultsModel::GetColumnCount() const { return static_cast<unsigned>(4 + 2 * sources.size()); }

wxString ResultsModel::GetColumnType(unsigned) const { return wxS("string"); }

wxString ResultsModel::CellText(const ResultNode& node, unsigned column) const {
  if (node.isFolder && column == kStatusColumn) {
    auto summary = folderSummaries->byFolder.find(&node);
    // A folder with no summary entry shows an empty status.
    return summary == folderSummaries->byFolder.end() ? wxString() : ToWx(FolderStatusText(summary->second.counts));
  }
  return ToWx(ResultCellText(node, column));
}

bool ResultsModel::RowAttr(const ResultNode& node, wxDataViewItemAttr& attr) const {
  RowClass rowClass = RowClass::Identical;
  if (node.isFolder) {
    auto summary = folderSummaries->byFolder.find(&node);
    // A folder that has no summary, or whose summary counts nothing, keeps the view's default look
    // (false).
    if (summary == folderSummaries->byFolder.end() || summary->second.counts.total == 0) return false;
    rowClass = summary->second.strongest;
  } else if (node.result != nullptr) {
    rowClass = ClassifyRow(*node.result);
  } else {
    return false;
  }
  const ThemeColours& colours = ThemeManager::Instance()->current;
  attr.SetBackgroundColour(RowColour(rowClass, node.result, colours));
  attr.SetColour(colours.listtxt);
  return true;
}

void ResultsModel::GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const {
  const ResultNode* node = NodeOf(item);
  value = node == nullptr ? wxString() : CellText(*node, column);
}

bool ResultsModel::GetAttr(const wxDataViewItem& item, unsigned, wxDataViewItemAttr& attr) const {
  const ResultNode* node = NodeOf(item);
  return node != nullptr && RowAttr(*node, attr);
}

int ResultsModel::Compare(const wxDataViewItem& item1, const wxDataViewItem& item2, unsigned column,
                          bool ascending) const {
  // The keys are rebuilt only when the column changes; the toolkit calls Compare many times for
  // one sort, and the direction is not part of the keys, so reversing a sort reuses them.
  if (!sortKeys || sortKeysColumn != column) {
    std::vector<const ResultNode*> rows;
    rows.reserve(tree.nodes.size());
    for (const auto& node : tree.nodes) rows.push_back(node.get());
    sortKeys = std::make_unique<RowSortKeys>(rows, column);
    sortKeysColumn = column;
    // A folder's key is replaced by the summary text it shows, so folders sort by what the user
    // sees.
    if (column == kStatusColumn) {  // a folder sorts by the summary it shows
      for (const auto& [folder, summary] : folderSummaries->byFolder)
        sortKeys->texts[folder->index] = FolderStatusText(summary.counts);
    }
  }
  const uint32_t a = NodeOf(item1)->index, b = NodeOf(item2)->index;
  if (sortKeys->Less(a, b)) return ascending ? -1 : 1;
  if (sortKeys->Less(b, a)) return ascending ? 1 : -1;
  // Ties are broken by ascending node index in both directions, so equal rows keep one fixed
  // order.
  return a < b ? -1 : a > b ? 1 : 0;
}

// The results are read-only, matching the inert renderers.
bool ResultsModel::SetValue(const wxVariant&, const wxDataViewItem&, unsigned) { return false; }

wxDataViewItem ResultsModel::GetParent(const wxDataViewItem& item) const {
  const ResultNode* node = NodeOf(item);
  // A null parent gives the invalid item, which wx takes to be the root.
  return node == nullptr ? wxDataViewItem() : ItemOf(node->parent);
}

bool ResultsModel::IsContainer(const wxDataViewItem& item) const {
  const ResultNode* node = NodeOf(item);
  return node == nullptr || node->isFolder;  // the invisible root holds the top level
}

bool ResultsModel::HasContainerColumns(const wxDataViewItem&) const { return true; }

unsigned ResultsModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  const ResultNode* node = NodeOf(item);
  // In flat mode the tree model shows no rows, so the same rows are not exposed twice.
  if (node == nullptr && flat) return 0;  // the flat list shows these rows
  const std::vector<ResultNode*>& rows = node == nullptr ? tree.topLevel : node->children;
  for (ResultNode* row : rows) children.Add(ItemOf(row));
  return static_cast<unsigned>(rows.size());
}

FlatResultsList::FlatResultsList(const ResultsModel& resultsModel) : owner(resultsModel) {}

void FlatResultsList::ShowAll() {
  size_t count = owner.TopLevel().size();
  order.resize(count);
  rowOfTop.resize(count);
  // Identity order; with 3 rows, both order and rowOfTop become {0,1,2}.
  for (uint32_t i = 0; i < count; ++i) order[i] = rowOfTop[i] = i;
  // Reset tells the virtual list its new row count.
  Reset(static_cast<unsigned>(count));
}

void FlatResultsList::SortBy(unsigned column, bool ascending) {
  order = SortedRowOrder(owner.Tree(), column, ascending);
  // rowOfTop is made the inverse of order; for example, order {2,0,1} gives rowOfTop {1,2,0}.
  for (uint32_t row = 0; row < order.size(); ++row) rowOfTop[order[row]] = row;
  Reset(static_cast<unsigned>(order.size()));
}

const ResultNode* FlatResultsList::NodeAt(unsigned row) const {
  // Rows outside the list give null, which the callers below turn into empty cells and default
  // attributes.
  return row < order.size() ? owner.TopLevel()[order[row]] : nullptr;
}

// topLevelIndex is not range-checked; it must be below TopLevel().size().
wxDataViewItem FlatResultsList::ItemOfRow(uint32_t topLevelIndex) const { return GetItem(rowOfTop[topLevelIndex]); }

unsigned FlatResultsList::GetColumnCount() const { return owner.GetColumnCount(); }

wxString FlatResultsList::GetColumnType(unsigned) const { return wxS("string"); }

void FlatResultsList::GetValueByRow(wxVariant& value, unsigned row, unsigned column) const {
  const ResultNode* node = NodeAt(row);
  // Uses the owner's text, so both models show the same cells.
  value = node == nullptr ? wxString() : owner.CellText(*node, column);
}

bool FlatResultsList::GetAttrByRow(unsigned row, unsigned, wxDataViewItemAttr& attr) const {
  const ResultNode* node = NodeAt(row);
  return node != nullptr && owner.RowAttr(*node, attr);
}

bool FlatResultsList::SetValueByRow(const wxVariant&, unsigned, unsigned) { return false; }

}  // namespace Tarnwell
