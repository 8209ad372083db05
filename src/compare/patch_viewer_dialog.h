#pragma once
#include <wx/dialog.h>
#include <wx/treebase.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analysis/patch_reader.h"

class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

namespace Tarnwell {

// "Patch Viewer - <path>": a patch file's files as a folder tree with their added and removed
// line counts, the selected file's hunks side by side (Before and After, row by row), and the
// whole patch applied to a folder the user picks. Built on the caller's stack and shown modally;
// "Close" and Escape end it with wxID_CLOSE. Everything runs on the user-interface thread.
class PatchViewerDialog : public wxDialog {
 public:
  // Reads and parses the patch file at patchPath (a byte path); one that cannot be read is
  // reported with a message box before the constructor returns, and the viewer stays empty.
  PatchViewerDialog(wxWindow* parent, const std::string& patchPath);
  ~PatchViewerDialog() override;

 private:
  void CreateControls();
  void PopulateTree();
  // Fills both panes and the summary with entry index; nothing for an index out of range.
  void ShowEntry(int32_t index);
  wxTreeItemId FindFirstFileItem(const wxTreeItemId& item) const;

  void OnTreeSelChanged(wxTreeEvent& event);
  void OnApplyToDirectory(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  std::vector<PatchFileEntry> entries;
  std::string patchPath;
  wxSplitterWindow* outerSplitter = nullptr;
  wxTreeCtrl* fileTree = nullptr;
  wxSplitterWindow* diffSplitter = nullptr;
  wxTextCtrl* beforeText = nullptr;
  wxTextCtrl* afterText = nullptr;
  wxStaticText* summaryText = nullptr;
  wxStaticText* headerText = nullptr;
  std::map<void*, int32_t> itemToEntry;  // file items (by their id) -> index into entries
  int32_t shownEntry = -1;               // the entry in the panes, so a repeated selection does not refill them

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
