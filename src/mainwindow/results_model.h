#pragma once
#include <wx/dataview.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "mainwindow/model/result_node.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

class FlatResultsList;
struct FolderSummaries;
struct RowSortKeys;

// The data-view model of the results view: an item is the address of a ResultNode; the
// children of the invisible root are the top-level rows, a folder's children its rows. The
// results the nodes point into belong to the main window, which rebuilds or clears the model
// whenever it replaces them.
//
// In flat mode, and for a tree without folders, the view shows the same rows through
// FlatResultsList, a virtual list the toolkit pages through by index: GTK walks a tree model's
// rows one at a time with a linear search each, so 100,000 rows of one folder would take seconds.
class ResultsModel : public wxDataViewModel {
 public:
  ResultsModel();
  ~ResultsModel() override;

  // Replaces every row (flat list or folder tree with `folders` always present) and tells the
  // view once that everything changed.
  void Rebuild(const std::vector<ComparisonResult>& results, const std::vector<SourceLocation>& runSources,
               bool flat, const std::vector<std::string>& folders);
  void Clear();

  // The row of item; null for none and for folders.
  const ComparisonResult* GetResult(const wxDataViewItem& item) const;

  // Appends every result row, in creation order.
  void GetResultItems(wxDataViewItemArray& items) const;

  // The model the view shows: this one, or the flat list.
  wxDataViewModel* ViewModel();
  // Reorders the rows of the flat list by a column; a tree keeps the toolkit's own sorting.
  void SortFlatRows(unsigned column, bool ascending);

  const std::vector<SourceLocation>& Sources() const { return sources; }
  const ResultTree& Tree() const { return tree; }
  const std::vector<ResultNode*>& TopLevel() const { return tree.topLevel; }

  // What a row shows in a column; a folder's status tells what it holds ("3 differ, 1 missing").
  wxString CellText(const ResultNode& node, unsigned column) const;
  // A row's background in the theme's colour of its class (a folder's: the strongest class of
  // what it holds) with the theme's list text on it.
  bool RowAttr(const ResultNode& node, wxDataViewItemAttr& attr) const;

  unsigned GetColumnCount() const override;
  wxString GetColumnType(unsigned column) const override;
  void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const override;
  bool SetValue(const wxVariant& value, const wxDataViewItem& item, unsigned column) override;
  bool GetAttr(const wxDataViewItem& item, unsigned column, wxDataViewItemAttr& attr) const override;
  // The toolkit's sorting of a folder's rows, in the flat list's order: sizes by value, equal
  // rows in creation order.
  int Compare(const wxDataViewItem& item1, const wxDataViewItem& item2, unsigned column,
              bool ascending) const override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  bool HasContainerColumns(const wxDataViewItem& item) const override;
  unsigned GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

 private:
  std::vector<SourceLocation> sources;
  ResultTree tree;  // `nodes` and `topLevel`
  std::unique_ptr<FolderSummaries> folderSummaries;  // of tree's folders
  mutable std::unique_ptr<RowSortKeys> sortKeys;     // of tree.nodes, made at the first Compare
  mutable unsigned sortKeysColumn = 0;
  bool flat = false;
  FlatResultsList* flatList;  // reference-counted by wx
};

// The rows of a flat ResultsModel as a virtual list, in a sortable order.
class FlatResultsList : public wxDataViewVirtualListModel {
 public:
  explicit FlatResultsList(const ResultsModel& owner);

  // Shows the owner's rows in creation order.
  void ShowAll();
  void SortBy(unsigned column, bool ascending);
  // The node of a row of the view; null outside the rows.
  const ResultNode* NodeAt(unsigned row) const;
  // The view item of the owner's top-level row index.
  wxDataViewItem ItemOfRow(uint32_t topLevelIndex) const;

  unsigned GetColumnCount() const override;
  wxString GetColumnType(unsigned column) const override;
  void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override;
  bool SetValueByRow(const wxVariant& value, unsigned row, unsigned column) override;
  bool GetAttrByRow(unsigned row, unsigned column, wxDataViewItemAttr& attr) const override;

 private:
  const ResultsModel& owner;
  std::vector<uint32_t> order;     // view row → top-level index
  std::vector<uint32_t> rowOfTop;  // top-level index → view row
};

}  // namespace Tarnwell
