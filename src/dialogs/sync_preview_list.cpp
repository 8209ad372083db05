/*
 * Backs the sync preview with a virtual list control. The rows are owned here, and wx asks for
 * each cell's text and each row's attribute on demand through OnGetItemText and OnGetItemAttr. The
 * constructor keeps one wxItemAttr per distinct row background and gives every row an index into
 * them. It then sets the item count and widens the columns from a sample of the longest cells.
 */
#include "dialogs/sync_preview_list.h"

#include <algorithm>

#include "dialogs/rgb_to_wx.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Matches the four columns appended in the constructor; WidenColumns loops over exactly these.
constexpr int kColumnCount = 4;
// Cells measured per column: the longest by bytes, since measuring every cell of a large plan
// would take seconds and the widest is almost always among them.
constexpr size_t kMeasuredCells = 32;

// Maps a column number to a row field; any column from 3 up gives modified.
const std::string& Cell(const SyncPreviewRow& row, long column) {
  switch (column) {
    case 0: return row.action;
    case 1: return row.file;
    case 2: return row.size;
    default: return row.modified;
  }
}

}  // namespace

SyncPreviewList::SyncPreviewList(wxWindow* parent, std::vector<SyncPreviewRow> shownRows)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_THEME),
      rows(std::move(shownRows)) {
  const ListColumn columns[] = {{"Action", 110}, {"File", 300}, {"Size", 80, ListAlign::Right}, {"Modified", 140}};
  AppendListColumns(this, columns);
  attributeOfRow.reserve(rows.size());
  std::vector<RgbColour> colours;
  for (const SyncPreviewRow& row : rows) {
    // Rows without a background get -1, and OnGetItemAttr returns null for them, so they keep the
    // default colours.
    if (!row.background) {
      attributeOfRow.push_back(-1);
      continue;
    }
    // A linear search over the distinct colours seen so far; for example, backgrounds A, B, A give
    // attributes [A, B] and indices 0, 1, 0.
    auto known = std::find(colours.begin(), colours.end(), *row.background);
    if (known == colours.end()) {
      colours.push_back(*row.background);
      known = colours.end() - 1;
    }
    attributeOfRow.push_back(static_cast<int>(known - colours.begin()));
  }
  // Filled once and never changed afterwards, so the pointers that OnGetItemAttr hands out stay
  // valid.
  for (const RgbColour& colour : colours) attributes.emplace_back(wxNullColour, ToWxColour(colour), wxNullFont);
  SetItemCount(static_cast<long>(rows.size()));
  WidenColumns();
}

wxString SyncPreviewList::OnGetItemText(long item, long column) const {
  if (item < 0 || static_cast<size_t>(item) >= rows.size()) return wxString();
  return ToWx(Cell(rows[item], column));
}

wxItemAttr* SyncPreviewList::OnGetItemAttr(long item) const {
  if (item < 0 || static_cast<size_t>(item) >= rows.size() || attributeOfRow[item] < 0) return nullptr;
  // The override is const but must return a non-const pointer; the attribute itself is never
  // changed after construction.
  return const_cast<wxItemAttr*>(&attributes[attributeOfRow[item]]);
}

void SyncPreviewList::WidenColumns() {
  const int padding = FromDIP(16);
  for (int column = 0; column < kColumnCount; ++column) {
    std::vector<const std::string*> cells;
    cells.reserve(rows.size());
    for (const SyncPreviewRow& row : rows) cells.push_back(&Cell(row, column));
    // For example, 1000 rows measure only the 32 longest cells, while 10 rows measure all 10.
    const size_t measured = std::min(cells.size(), kMeasuredCells);
    // Moves the cells with the most bytes to the front; byte length stands in for pixel width
    // here.
    std::partial_sort(cells.begin(), cells.begin() + measured, cells.end(),
                      [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
    // The width only grows: it starts from the current width and must also fit the title.
    int width = GetColumnWidth(column);
    wxListItem title;
    GetColumn(column, title);
    width = std::max(width, GetTextExtent(title.GetText()).GetWidth() + padding);
    for (size_t i = 0; i < measured; ++i) width = std::max(width, GetTextExtent(ToWx(*cells[i])).GetWidth() + padding);
    SetColumnWidth(column, width);
  }
}

}  // namespace Tarnwell
