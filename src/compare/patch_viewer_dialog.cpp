/*
 * Shows a parsed patch file as a folder tree of its files beside a two-pane Before/After view, and
 * applies the whole patch to a folder the user picks. The constructor reads the file's bytes,
 * parses them into entries, builds the controls and then calls PopulateTree. PopulateTree turns
 * the flat node list from BuildPatchTree into tree items and records which items are files in
 * itemToEntry. A selection change looks the item's id up in that map and calls ShowEntry, which
 * refills the panes only when the entry index differs from shownEntry. CreateControls must run
 * before PopulateTree, because the tree, panes and summary it fills are created there.
 */
#include "compare/patch_viewer_dialog.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "analysis/patch_applier.h"
#include "compare/close_handlers.h"
#include "compare/model/patch_viewer_model.h"
#include "compare/styled_pane.h"
#include "platform/atomic_file.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Builds a read-only, unwrapped multi-line pane in a 9-point monospace font, so that hunk columns
// line up and long lines scroll sideways instead of wrapping. wxTE_RICH2 allows per-range text
// styles.
wxTextCtrl* MakeSidePane(wxWindow* parent) {
  auto* pane = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL);
  pane->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
  return pane;
}

}  // namespace

// Tree selection changes from any id go to OnTreeSelChanged, and the two buttons are matched by
// the stock ids given in CreateControls. The char hook receives keys before the focused child
// control does, which is how Escape reaches CloseOnEscape.
wxBEGIN_EVENT_TABLE(PatchViewerDialog, wxDialog)
  EVT_TREE_SEL_CHANGED(wxID_ANY, PatchViewerDialog::OnTreeSelChanged)
  EVT_BUTTON(wxID_APPLY, PatchViewerDialog::OnApplyToDirectory)
  EVT_BUTTON(wxID_CLOSE, PatchViewerDialog::OnClose)
  EVT_CHAR_HOOK(PatchViewerDialog::OnCharHook)
wxEND_EVENT_TABLE()

PatchViewerDialog::PatchViewerDialog(wxWindow* parent, const std::string& patchPath)
    : wxDialog(parent, wxID_ANY, ToWx(kViewerTitlePrefix + patchPath), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      patchPath(patchPath) {
  std::string text;
  // Entries are parsed only when the read succeeds. Otherwise entries stays empty, so the header
  // count, the tree and Apply all see an empty patch.
  const bool readable = ReadWholeFileBytes(patchPath, text);
  if (readable) entries = ParsePatchFile(text);
  SetMinSize(FromDIP(wxSize(900, 600)));
  CreateControls();
  PopulateTree();
  Centre(wxBOTH);
  // The error is reported only after the empty dialog is fully built and centred, so the
  // constructor still returns a usable dialog.
  if (!readable) wxMessageBox(ToWx(CannotOpenPatchMessage(patchPath)), ToWx(kOpenPatchCaption), wxOK | wxICON_ERROR);
}

PatchViewerDialog::~PatchViewerDialog() = default;

void PatchViewerDialog::CreateControls() {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
  // The count is taken once, here. In this file entries is set only in the constructor, before
  // this runs.
  headerText = new wxStaticText(panel, wxID_ANY, ToWx(PatchFileCountText(entries.size())));
  const wxFont headingFont = headerText->GetFont().Bold();
  headerText->SetFont(headingFont);
  headerRow->Add(headerText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(8));
  headerRow->AddSpacer(FromDIP(16));
  summaryText = new wxStaticText(panel, wxID_ANY, ToWx(kSelectFileToView));
  headerRow->Add(summaryText, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(headerRow, 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(4));

  outerSplitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  outerSplitter->SetMinimumPaneSize(FromDIP(160));
  fileTree = new wxTreeCtrl(outerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SUNKEN);
  auto* diffPanel = new wxPanel(outerSplitter);
  auto* diffSizer = new wxBoxSizer(wxVERTICAL);
  auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
  // Each label gets proportion 1, so the row splits evenly. Together with the 0.5 sash gravity
  // below, each heading stays roughly over its pane.
  for (const char* label : {kBeforeLabel, kAfterLabel}) {
    auto* text = new wxStaticText(diffPanel, wxID_ANY, ToWx(label));
    text->SetFont(headingFont);
    labelRow->Add(text, 1, wxLEFT, FromDIP(4));
  }
  diffSizer->Add(labelRow, 0, wxEXPAND | wxBOTTOM, FromDIP(2));
  diffSplitter = new wxSplitterWindow(diffPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  diffSplitter->SetMinimumPaneSize(FromDIP(100));
  // Gravity 0.5 shares any change in width equally between the Before and After panes when the
  // dialog is resized.
  diffSplitter->SetSashGravity(0.5);
  beforeText = MakeSidePane(diffSplitter);
  afterText = MakeSidePane(diffSplitter);
  diffSplitter->SplitVertically(beforeText, afterText);
  diffSizer->Add(diffSplitter, 1, wxEXPAND);
  diffPanel->SetSizer(diffSizer);
  // The tree starts 220 DIP wide. The 160 DIP minimum pane size keeps either side from being
  // dragged shut.
  outerSplitter->SplitVertically(fileTree, diffPanel, FromDIP(220));
  sizer->Add(outerSplitter, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  buttonRow->AddStretchSpacer();
  buttonRow->Add(new wxButton(panel, wxID_APPLY, ToWx(kApplyToDirectoryLabel)), 0, wxRIGHT, FromDIP(4));
  buttonRow->Add(new wxButton(panel, wxID_CLOSE, wxS("Close")), 0);
  sizer->Add(buttonRow, 0, wxEXPAND | wxALL, FromDIP(8));
  panel->SetSizer(sizer);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(panel, 1, wxEXPAND);
  SetSizer(top);
  Fit();  // no smaller than the minimum size set before
}

void PatchViewerDialog::PopulateTree() {
  // Clearing both the tree and the map first keeps stale item ids out of itemToEntry if the tree
  // is rebuilt.
  fileTree->DeleteAllItems();
  itemToEntry.clear();
  const std::vector<PatchTreeNode> nodes = BuildPatchTree(entries);
  if (nodes.empty()) return;
  std::vector<wxTreeItemId> items;
  items.reserve(nodes.size());
  for (const PatchTreeNode& node : nodes) {
    const wxString label = ToWx(node.label);
    // Each node's parent index must name an earlier node, because items holds only the nodes
    // already added. For nodes {root, -1}, {"src", parent 0}, {"a.cpp", parent 1, entry 0},
    // "a.cpp" is appended under "src", and only its id is mapped, to entry 0.
    items.push_back(node.parent < 0 ? fileTree->AddRoot(label) : fileTree->AppendItem(items[node.parent], label));
    if (node.entry >= 0) itemToEntry[items.back().GetID()] = node.entry;
  }
  fileTree->ExpandAll();
  // items.front() is the root. The search returns the first file item depth-first, or an invalid
  // id when the tree holds only folders.
  const wxTreeItemId first = FindFirstFileItem(items.front());
  if (first.IsOk()) {
    fileTree->SelectItem(first);
    // shownEntry starts at -1, so this first call always fills the panes.
    ShowEntry(itemToEntry[first.GetID()]);
  }
}

// Depth-first search: it returns the item itself when it is a file item, otherwise the first
// child, in tree order, whose subtree has one, and otherwise an empty (invalid) id.
wxTreeItemId PatchViewerDialog::FindFirstFileItem(const wxTreeItemId& item) const {
  if (itemToEntry.count(item.GetID()) > 0) return item;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = fileTree->GetFirstChild(item, cookie); child.IsOk();
       child = fileTree->GetNextChild(item, cookie)) {
    const wxTreeItemId found = FindFirstFileItem(child);
    if (found.IsOk()) return found;
  }
  return {};
}

void PatchViewerDialog::ShowEntry(int32_t index) {
  // Re-selecting the entry already shown returns here, leaving the panes and their scroll
  // positions untouched.
  if (index < 0 || static_cast<size_t>(index) >= entries.size() || index == shownEntry) return;
  shownEntry = index;
  const PatchFileEntry& entry = entries[static_cast<size_t>(index)];
  const SideBySideLines panes = SideBySideOf(entry);
  ShowStyledLines(beforeText, panes.before);
  ShowStyledLines(afterText, panes.after);
  // For a binary entry the summary keeps its previous text: either the prompt or the last text
  // entry's summary.
  if (!entry.binary) summaryText->SetLabel(ToWx(EntrySummaryText(entry)));
}

void PatchViewerDialog::OnTreeSelChanged(wxTreeEvent& event) {
  const auto found = itemToEntry.find(event.GetItem().GetID());
  // Folder items are not in the map, so selecting one leaves the panes as they were.
  if (found != itemToEntry.end()) ShowEntry(found->second);
}

void PatchViewerDialog::OnApplyToDirectory(wxCommandEvent&) {
  if (entries.empty()) {
    wxMessageBox(ToWx(kNothingToApply), ToWx(kApplyCaption), wxOK | wxICON_INFORMATION, this);
    return;
  }
  wxDirDialog picker(this, ToWx(kApplyToDirectoryPrompt), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  // Cancelling the folder picker returns without applying anything.
  if (picker.ShowModal() != wxID_OK) return;
  // The viewer applies every file of the patch.
  const std::vector<bool> selection(entries.size(), true);
  // ApplyPatch fills messages. They are shown only when it returns false.
  std::vector<std::string> messages;
  if (ApplyPatch(entries, selection, FromWx(picker.GetPath()), messages))
    wxMessageBox(ToWx(kViewerApplied), ToWx(kApplyCaption), wxOK | wxICON_INFORMATION, this);
  else
    wxMessageBox(ToWx(ViewerApplyErrorsMessage(messages)), ToWx(kApplyErrorsCaption), wxOK | wxICON_WARNING, this);
}

// Close and Escape share their handling with the other compare dialogs through these helpers.
void PatchViewerDialog::OnClose(wxCommandEvent&) { OnCloseButton(*this); }

void PatchViewerDialog::OnCharHook(wxKeyEvent& event) { CloseOnEscape(*this, event); }

}  // namespace Tarnwell
