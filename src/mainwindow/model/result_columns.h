#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/model/result_node.h"
#include "records/source_location.h"

namespace Tarnwell {

// One column of the results view.
struct ResultColumn {
  std::string title;
  int width = 0;
  bool centred = false;
  bool rightAligned = false;
  bool sortable = true;
};

// The short name of a source in column titles: the last component of its display name (or of
// its location when that is empty), then of its parent when the text ends in a separator ("/"
// and "\" both separate), without the ": " after a kind's name ("Dropbox: /" gives "Dropbox");
// "S" and the 1-based number when nothing is left.
std::string SourceColumnLabel(const SourceLocation& source, size_t index);

// "Path", "Filename", "Status", "Actions", then "Size (…)" and "Modified (…)" per source, titled
// by SourceColumnLabel and, where two sources share a label, the source's number ("a 1", "a 2").
std::vector<ResultColumn> ResultColumns(const std::vector<SourceLocation>& sources);

// The status a row shows: its status text, and for a row that some but not all sources hold in
// two or more copies, how many of them agree ("2/3 sources, 2 agree") or ", copies differ".
std::string RowStatusText(const ComparisonResult& row);

// What a row shows in a column: its folder and name, the status, the sync arrow and per source
// the size and the modification time ("-" where the source lacks the file; to the minute beside
// more than two sources); folders show only their path and name.
std::string ResultCellText(const ResultNode& node, unsigned column);

// What rows sort by in one column: their texts, or in a size column their sizes by value ("-"
// and folders lowest).
struct RowSortKeys {
  RowSortKeys(const std::vector<const ResultNode*>& rows, unsigned column);
  // Whether row a comes before row b, both indices into the rows given.
  bool Less(size_t a, size_t b) const { return bySize ? sizes[a] < sizes[b] : texts[a] < texts[b]; }

  bool bySize;
  std::vector<std::string> texts;  // empty in a size column
  std::vector<int64_t> sizes;      // empty in a text column
};

// The order of tree.topLevel by a column's text (sizes by value, "-" first), stable; indices
// into tree.topLevel.
std::vector<uint32_t> SortedRowOrder(const ResultTree& tree, unsigned column, bool ascending);

}  // namespace Tarnwell
