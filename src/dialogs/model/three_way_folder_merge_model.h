#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/three_way_merge_item.h"

namespace Tarnwell {

// What the detail area shows for one row, and which per-item buttons act.
struct ThreeWayMergeDetail {
  std::string title;   // the relative path, or "(nothing selected)"
  std::string status;  // "<status>   Resolution: <resolution>", or empty
  bool useOurs = false;
  bool useTheirs = false;
  bool useBase = false;
  bool skip = false;
  bool openMerge = false;
};

// The conflict navigation's text and buttons.
struct ThreeWayMergeNavigation {
  std::string text;  // "No conflicts" or "Conflict %d of %d"
  bool prevEnabled = false;
  bool nextEnabled = false;
};

// The state of one three-way folder merge: the three roots, the items of every relative path
// found under them (in byte order, so an item's index is its list row), their resolutions and
// the position among the conflicts. Rows are item indices; a row outside the items is none.
class ThreeWayFolderMergeModel {
 public:
  ThreeWayFolderMergeModel(std::string basePath, std::string oursPath, std::string theirsPath,
                           std::string baseLabel, std::string oursLabel, std::string theirsLabel);

  // Rebuilds items and conflictRows from the three roots, every item Unresolved; what could
  // not be read goes to scanProblems. currentConflict is left as it is.
  void ScanAndClassify();
  // Gives every Unresolved item its automatic resolution; other resolutions stay.
  void AutoResolve();

  bool IsRow(int32_t row) const { return row >= 0 && row < static_cast<int32_t>(items.size()); }
  // The position of row in conflictRows, or -1 when it is no conflict.
  int32_t ConflictPositionOf(int32_t row) const;
  // The first position after currentConflict whose conflict is still Unresolved, or -1.
  int32_t NextUnresolvedConflict() const;
  // The conflicts still Unresolved.
  int32_t UnresolvedConflictCount() const;

  // Texts and enable states of the window's parts. DetailOf tests the sides' files on disk now.
  std::string HeaderText() const;
  std::string SummaryText() const;
  ThreeWayMergeNavigation Navigation() const;
  ThreeWayMergeDetail DetailOf(int32_t row) const;

  // The file of row under root (basePath, oursPath, theirsPath or outputDir).
  std::string PathUnder(const std::string& root, int32_t row) const;
  // The texts a file merge of row starts from, BASE, OURS and THEIRS; a side without the file
  // gives empty text.
  std::vector<std::string> FileMergeTexts(int32_t row) const;
  // Stores an accepted file merge of row (merged as the merge window gives it, with LF line
  // ends; texts what FileMergeTexts gave it) as its mergedText, with CR LF line ends where
  // OURS or THEIRS used them, and resolves the row Merged.
  void AcceptFileMerge(int32_t row, const std::string& merged, const std::vector<std::string>& texts);

  std::string basePath;
  std::string oursPath;
  std::string theirsPath;
  std::string baseLabel;
  std::string oursLabel;
  std::string theirsLabel;
  std::string outputDir;  // empty until chosen
  std::vector<ThreeWayMergeItem> items;
  int32_t currentConflict = -1;       // position in conflictRows last navigated to
  std::vector<int32_t> conflictRows;  // rows of the conflict states, in item order
  std::vector<std::string> scanProblems;  // "<path>: <reason>" of what the scan could not read
};

}  // namespace Tarnwell
