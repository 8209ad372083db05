/*
 * Builds the dialog that shows a smart folder alignment proposal. From top to bottom it holds a
 * confidence and evidence summary, then one block per source with BEFORE and AFTER sample trees,
 * then the buttons. Texts, colours and tree contents come from model functions such as
 * BuildEvidenceLines, BuildSourceBlocks and BuildSampleTree; this file turns them into wx
 * controls. The constructor builds the layout and fills the trees, then grows the height to fit
 * the blocks. Buttons and Escape end the dialog through Finish, which records skipped before the
 * return code.
 */
#include "dialogs/alignment_dialog.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "dialogs/model/alignment_dialog_model.h"
#include "dialogs/rgb_to_wx.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Command IDs that tie the buttons built in BuildButtonRow to the event table below.
constexpr int kIdUseAlignment = 6000;
constexpr int kIdSkip = 6001;
constexpr int kIdAdjustManually = 6002;
constexpr int kIdHelp = 6003;

// Colours for the BEFORE and AFTER titles, the arrow between them, and the highlighted sample
// folders.
const wxColour kBeforeColour(0, 0, 255);
const wxColour kAfterColour(0, 128, 0);
const wxColour kArrowColour(255, 0, 0);
const wxColour kStrippedItemColour(255, 0, 0);

wxStaticText* Heading(wxWindow* parent, const wxString& text, int pointSize) {
  auto* heading = new wxStaticText(parent, wxID_ANY, text);
  wxFont font = heading->GetFont();
  font.SetPointSize(pointSize);
  font.SetWeight(wxFONTWEIGHT_BOLD);
  heading->SetFont(font);
  return heading;
}

wxStaticText* BoldText(wxWindow* parent, const wxString& text) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->SetFont(label->GetFont().Bold());
  return label;
}

wxStaticText* ColouredText(wxWindow* parent, const wxString& text, const wxColour& colour) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->SetForegroundColour(colour);
  return label;
}

// A line naming a path, which may be wider than its half of the dialog: shortened in the
// middle to the width it gets, the whole line in its tooltip.
wxStaticText* PathText(wxWindow* parent, const wxString& text) {
  auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
  // The small minimum width lets the sizer shrink the label below its text width, which is what
  // makes the middle ellipsis appear.
  label->SetMinSize(wxSize(parent->FromDIP(100), -1));
  label->SetToolTip(text);
  return label;
}

// One side of a source's block: its title, its sample tree and its base line.
wxPanel* TreePanel(wxWindow* parent, const wxString& title, const wxColour& titleColour, const wxString& baseLine,
                   wxTreeCtrl*& tree, wxStaticText*& baseLabel) {
  auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(ColouredText(panel, title, titleColour), 0, wxALL, 2);
  // The new tree and base label go back to the caller through the reference parameters, to be kept
  // in its SourceRowWidgets.
  tree = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, panel->FromDIP(wxSize(300, 120)),
                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  sizer->Add(tree, 1, wxEXPAND | wxALL, 2);
  baseLabel = PathText(panel, baseLine);
  sizer->Add(baseLabel, 0, wxEXPAND | wxALL, 2);
  panel->SetSizer(sizer);
  return panel;
}

}  // namespace

// Only these three buttons are routed here; Escape is bound separately in the constructor through
// a char hook.
wxBEGIN_EVENT_TABLE(AlignmentDialog, wxDialog)
  EVT_BUTTON(kIdUseAlignment, AlignmentDialog::OnUseAlignment)
  EVT_BUTTON(kIdSkip, AlignmentDialog::OnSkip)
  EVT_BUTTON(kIdHelp, AlignmentDialog::OnHelp)
wxEND_EVENT_TABLE()

AlignmentDialog::AlignmentDialog(wxWindow* parent, const AlignmentResult& alignmentProposal,
                                 const std::vector<SourceLocation>& comparedSources)
    : wxDialog(parent, wxID_ANY, wxS("Smart Folder Alignment Detected"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      adjustedRoots(alignmentProposal.alignedRoots),
      proposal(alignmentProposal),
      sources(comparedSources) {
  // The starting size is set before building, so the first Layout works at this width;
  // FitHeightToScreen may then add height.
  SetSize(FromDIP(wxSize(900, 700)));
  BuildLayout();
  // Runs after BuildLayout, which creates proposalPanel and gives it its virtual size.
  FitHeightToScreen();
  CentreOnParent(wxBOTH);
  // A char hook sees Escape before any child control does, so Escape ends the dialog even while a
  // tree has focus.
  Bind(wxEVT_CHAR_HOOK, &AlignmentDialog::OnCharHook, this);
}

AlignmentDialog::~AlignmentDialog() = default;

void AlignmentDialog::FitHeightToScreen() {
  const int screenHeight = wxDisplay(this).GetClientArea().GetHeight();
  // How much taller the scrolled content is than the panel showing it. Example: dialog 700 high,
  // content 900, panel 500 gives missing 400 and wanted min(1100, screen), which is 1040 on a
  // 1040-pixel screen. When the content already fits, missing is zero or less, so the dialog never
  // shrinks here.
  const int missing = proposalPanel->GetVirtualSize().GetHeight() - proposalPanel->GetClientSize().GetHeight();
  const int wanted = std::min(GetSize().GetHeight() + missing, screenHeight);
  if (wanted > GetSize().GetHeight()) SetSize(wxSize(GetSize().GetWidth(), wanted));
}

void AlignmentDialog::BuildLayout() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(BuildSummaryPanel(), 0, wxEXPAND | wxALL, 10);
  sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(BuildProposalPanel(), 1, wxEXPAND | wxALL, 10);
  sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(BuildButtonRow(), 0, wxEXPAND | wxALL, 10);
  SetSizer(sizer);
  // PopulateTrees needs rows, which BuildProposalPanel has just filled.
  Layout();
  PopulateTrees();
}

wxWindow* AlignmentDialog::BuildSummaryPanel() {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Heading(panel, wxS("Detection Summary"), 12), 0, wxALL, 5);

  auto* confidenceRow = new wxBoxSizer(wxHORIZONTAL);
  confidenceRow->Add(new wxStaticText(panel, wxID_ANY, wxS("Confidence:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  // The gauge and the label share the confidence level's colour; the gauge runs from 0 to 100 for
  // ConfidencePercent.
  const wxColour levelColour = ToWxColour(ConfidenceColour(proposal.confidence));
  gauge = new wxGauge(panel, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
  gauge->SetValue(ConfidencePercent(proposal.confidence));
  gauge->SetForegroundColour(levelColour);  // GTK's theme may draw its own bar colour
  confidenceRow->Add(gauge, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  percentageLabel = BoldText(panel, ToWx(ConfidenceLabel(proposal.confidence)));
  percentageLabel->SetForegroundColour(levelColour);
  confidenceRow->Add(percentageLabel, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(confidenceRow, 0, wxEXPAND | wxALL, 5);

  explanationBox = new wxTextCtrl(panel, wxID_ANY, ToWx(proposal.explanation), wxDefaultPosition, wxSize(-1, 80),
                                  wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  // At least 80 pixels, and tall enough for the explanation's lines (up to eight).
  const int explanationLines = std::min<int>(8, std::count(proposal.explanation.begin(), proposal.explanation.end(), '\n') + 1);
  // Example: three newlines make four lines; at a character height of 16 that is 4*16+6 = 70, so
  // the 80-pixel floor applies.
  const int explanationHeight = explanationLines * explanationBox->GetCharHeight() + explanationBox->FromDIP(6);
  explanationBox->SetMinSize(wxSize(-1, std::max(80, explanationHeight)));
  sizer->Add(explanationBox, 0, wxEXPAND | wxALL, 5);

  sizer->Add(new wxStaticText(panel, wxID_ANY, wxS("Evidence:")), 0, wxALL, 5);
  evidenceList = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 80), 0, nullptr, wxLB_SINGLE);
  for (const std::string& line : BuildEvidenceLines(proposal, sources.size())) evidenceList->Append(ToWx(line));
  // Tall enough for every evidence line (there are at most four); GTK pads each row.
  const int rowHeight = evidenceList->GetCharHeight() + evidenceList->FromDIP(8);
  // Example: four lines at a character height of 16 give 4*(16+8)+6 = 102 pixels at 100% scaling.
  const int evidenceHeight = static_cast<int>(evidenceList->GetCount()) * rowHeight + evidenceList->FromDIP(6);
  evidenceList->SetMinSize(wxSize(-1, std::max(80, evidenceHeight)));
  sizer->Add(evidenceList, 0, wxEXPAND | wxALL, 5);
  panel->SetSizer(sizer);
  return panel;
}

wxWindow* AlignmentDialog::BuildProposalPanel() {
  // Scrolls when the sources' blocks do not fit the dialog's height.
  auto* panel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxBORDER_NONE | wxVSCROLL);
  proposalPanel = panel;
  // Vertical scrolling only, in 10-pixel steps; the x rate of 0 turns off horizontal scrolling.
  panel->SetScrollRate(0, 10);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Heading(panel, wxS("Proposed Alignment"), 12), 0, wxALL, 5);

  // rows[i] keeps the controls of blocks[i], and PopulateTrees pairs rows[i] with
  // proposal.prefixes[i].
  const std::vector<AlignmentSourceBlock> blocks = BuildSourceBlocks(proposal, sources);
  for (size_t i = 0; i < blocks.size(); ++i) {
    const AlignmentSourceBlock& block = blocks[i];
    SourceRowWidgets row;
    row.headline = BoldText(panel, ToWx(block.headline));
    sizer->Add(row.headline, 0, wxALL, 5);

    auto* trees = new wxBoxSizer(wxHORIZONTAL);
    row.beforePanel = TreePanel(panel, wxS("BEFORE"), kBeforeColour, ToWx(block.baseLine), row.beforeTree, row.baseLine);
    trees->Add(row.beforePanel, 1, wxEXPAND | wxRIGHT, 5);
    auto* arrow = ColouredText(panel, wxS("\u2550\u2550\u2550>"), kArrowColour);
    wxFont arrowFont = arrow->GetFont();
    arrowFont.SetPointSize(14);
    arrowFont.SetWeight(wxFONTWEIGHT_BOLD);
    arrow->SetFont(arrowFont);
    trees->Add(arrow, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    row.afterPanel = TreePanel(panel, wxS("AFTER"), kAfterColour, ToWx(block.newBaseLine), row.afterTree, row.newBaseLine);
    trees->Add(row.afterPanel, 1, wxEXPAND | wxLEFT, 5);
    // The tree pair takes the block's stretch, so a taller dialog gives the trees more room.
    sizer->Add(trees, 1, wxEXPAND | wxALL, 5);

    row.statusLine = ColouredText(panel, ToWx(block.status), ToWxColour(block.statusColour));
    sizer->Add(row.statusLine, 0, wxALL, 5);
    // A separator goes only between blocks, not after the last one.
    if (i + 1 < blocks.size()) sizer->Add(new wxStaticLine(panel, wxID_ANY), 0, wxEXPAND | wxTOP | wxBOTTOM, 10);
    rows.push_back(row);
  }
  panel->SetSizer(sizer);
  // FitInside sets the virtual size from the sizer; the scrollbars and FitHeightToScreen both
  // measure it.
  panel->FitInside();
  return panel;
}

wxWindow* AlignmentDialog::BuildButtonRow() {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  helpButton = new wxButton(panel, kIdHelp, wxS("? &Help"));
  sizer->Add(helpButton, 0, wxALL, 5);
  sizer->AddStretchSpacer(1);
  adjustButton = new wxButton(panel, kIdAdjustManually, wxS("Adjust &Manually..."));
  adjustButton->SetToolTip(wxS("Manually adjust the number of path levels to strip from each source"));
  adjustButton->Disable();
  sizer->Add(adjustButton, 0, wxALL, 5);
  skipButton = new wxButton(panel, kIdSkip, wxS("S&kip"));
  skipButton->SetToolTip(wxS("Skip alignment and compare using original paths"));
  sizer->Add(skipButton, 0, wxALL, 5);
  useButton = new wxButton(panel, kIdUseAlignment, wxS("&Use Alignment"));
  useButton->SetToolTip(wxS("Apply the detected alignment and compare with adjusted paths"));
  useButton->SetFont(useButton->GetFont().Bold());
  // As the default button, it is activated by Enter in the dialog.
  useButton->SetDefault();
  sizer->Add(useButton, 0, wxALL, 5);
  panel->SetSizer(sizer);
  return panel;
}

void AlignmentDialog::PopulateTrees() {
  for (const SourceRowWidgets& row : rows) {
    // Each tree stays frozen while it is filled, so it repaints once after all its items are in.
    row.beforeTree->Freeze();
    row.afterTree->Freeze();
  }
  const std::vector<std::string> samples = TreeSamplePaths(proposal);
  // Each BEFORE tree is built with its source's StripLevels. Every AFTER tree gets the same items,
  // built once with 0.
  const std::vector<SampleTreeItem> unmarked = BuildSampleTree(samples, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Requires proposal.prefixes to have an entry for each row.
    FillTree(rows[i].beforeTree, BuildSampleTree(samples, StripLevels(proposal.prefixes[i])));
    FillTree(rows[i].afterTree, unmarked);
  }
  for (const SourceRowWidgets& row : rows) {
    row.beforeTree->Thaw();
    row.afterTree->Thaw();
  }
}

void AlignmentDialog::FillTree(wxTreeCtrl* tree, const std::vector<SampleTreeItem>& items) {
  tree->DeleteAllItems();
  // The root is hidden (wxTR_HIDE_ROOT), so its children show as the top level.
  const wxTreeItemId root = tree->AddRoot(wxS("Root"));
  for (const SampleTreeItem& item : items) AddPathToTree(tree, root, item);
  // The hidden root itself cannot be expanded.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
    tree->ExpandAllChildren(child);
}

void AlignmentDialog::AddPathToTree(wxTreeCtrl* tree, const wxTreeItemId& parent, const SampleTreeItem& item) {
  // The recursion appends children depth-first under the item just added, which keeps the sample
  // tree's shape.
  const wxTreeItemId added = tree->AppendItem(parent, ToWx(item.text));
  if (item.highlighted) {
    tree->SetItemTextColour(added, kStrippedItemColour);
    tree->SetItemBold(added);
  }
  for (const SampleTreeItem& child : item.children) AddPathToTree(tree, added, child);
}

void AlignmentDialog::Finish(int32_t skippedValue, int code) {
  // skipped is set before the dialog ends, so the caller can read it as soon as ShowModal returns.
  skipped = skippedValue;
  SetReturnCode(code);  // EndDialog keeps the code only for a modal loop
  EndDialog(code);
}

void AlignmentDialog::OnUseAlignment(wxCommandEvent&) { Finish(0, wxID_OK); }

void AlignmentDialog::OnSkip(wxCommandEvent&) { Finish(1, wxID_CANCEL); }

void AlignmentDialog::OnHelp(wxCommandEvent&) {
  wxMessageBox(ToWx(AlignmentHelpText()), ToWx(kAlignmentHelpCaption), wxOK | wxICON_INFORMATION, this);
}

void AlignmentDialog::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    // Escape acts like Skip. Any other key is passed on with Skip() so the controls still receive
    // it.
    Finish(1, wxID_CANCEL);
    return;
  }
  event.Skip();
}

}  // namespace Tarnwell
