/*
 * Builds every control of the N-way diff window and loads each source into it. The constructor
 * picks image or text mode from the compared file name, then calls the Build helpers top to bottom
 * in the order the rows appear. Each source gets a pane whose file is read while the pane is
 * built. The panes row is then laid out, and either the first comparison or the Hex view fills the
 * text panes. Handlers are bound only once every control exists, and work that needs the finished,
 * sized window is queued with CallAfter.
 */
#include "viewer/nway_diff_viewer_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/webview.h>
#include <wx/wrapsizer.h>

#include <cstdint>

#include "platform/gui/text_edge.h"
#include "platform/gui/web_view_scripting.h"
#include "platform/settings_store.h"
#include "viewer/gutter_panel.h"
#include "viewer/location_pane.h"
#include "viewer/model/pane_loading.h"
#include "viewer/model/viewer_captions.h"
#include "viewer/monospace_font.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

// Resizable and maximisable with a caption and close box; there is no minimise box.
constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;

// Adds a label at its natural width with the given flags and no border size, and returns it so
// callers can hide, disable or relabel it later.
wxStaticText* AddLabel(wxWindow* parent, wxBoxSizer* row, const wxString& text, int flags = wxALIGN_CENTER_VERTICAL) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  row->Add(label, 0, flags);
  return label;
}

// Entries are appended in order and the first one is selected, so a handler reading the selection
// sees index 0 before the user picks anything.
wxChoice* MakeChoice(wxWindow* parent, const std::vector<std::string>& entries) {
  auto* choice = new wxChoice(parent, wxID_ANY);
  for (const std::string& entry : entries) choice->Append(ToWx(entry));
  choice->SetSelection(0);
  return choice;
}

}  // namespace

NWayDiffViewerDialog::NWayDiffViewerDialog(wxWindow* parent, const std::vector<std::string>& paths,
                                           const std::vector<std::string>& sourceLabels,
                                           const std::string& comparedFileName, bool minorDifference)
    : wxDialog(parent, wxID_ANY, ToWx(ViewerTitle(comparedFileName)), wxDefaultPosition, wxDefaultSize, kDialogStyle),
      filePaths(paths),
      fileName(comparedFileName) {
  // Sizing comes first, while the window is still empty; the sizer set at the end only arranges
  // controls inside this size.
  FitToDisplay();
  // Options must be loaded before BuildOptionRows, whose check boxes take their initial values
  // from them.
  options = LoadDiffViewerOptions(SettingsStore::Instance());

  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  headerLabel = new wxStaticText(this, wxID_ANY, ToWx(ComparingHeader(filePaths.size())));
  headerLabel->SetFont(headerLabel->GetFont().Bold().Scaled(1.2f));
  mainSizer->Add(headerLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  // One empty image slot per source, so LoadImagePane can store each decoded image at its source
  // index.
  isImageMode = IsImageFileName(fileName);
  if (isImageMode) sourceImages.resize(filePaths.size());
  // HTML and Markdown apply only outside image mode; they choose the View entries and whether
  // panes get web views.
  isHtmlFile = !isImageMode && IsHtmlFileName(fileName);
  isMarkdownFile = !isImageMode && IsMarkdownFileName(fileName);

  // Image mode gets only the zoom and overlay row; text mode gets navigation, statistics, notes
  // and the option rows, in that order from the top.
  if (isImageMode) {
    BuildImageControls(mainSizer);
  } else {
    BuildNavigationRow(mainSizer, minorDifference);
    statisticsLabel = new wxStaticText(this, wxID_ANY, wxS("Loading..."));
    statisticsLabel->SetForegroundColour(wxColour(80, 80, 80));
    mainSizer->Add(statisticsLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    BuildNotesPane(mainSizer);
    BuildOptionRows(mainSizer);
  }

  // The container must exist before BuildSourcePane, which makes every pane panel its child; panes
  // are built in source order because each gutter refers to the previous pane's text control.
  paneContainer = new wxPanel(this);
  paneContainer->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  for (size_t i = 0; i < filePaths.size(); ++i) BuildSourcePane(i, sourceLabels);

  // The row holds the pane container, plus the location strip to its right in text mode.
  panesRowSizer = new wxBoxSizer(wxHORIZONTAL);
  panesRowSizer->Add(paneContainer, 1, wxEXPAND);
  if (!isImageMode) BuildLocationPane();
  // The merge panel is built in both modes and starts hidden; it must exist before
  // RebuildPaneLayout, which places it beside the panes while mergeShown.
  BuildMergePanel();
  RebuildPaneLayout();
  mainSizer->Add(panesRowSizer, 1, wxEXPAND | wxALL, 5);

  // The overlay panel takes proportion 1 below the panes row, so the two share the height that is
  // left.
  if (isImageMode) BuildOverlayPanel(mainSizer);
  // ReadTextPaneFile left the text controls empty, so one of these two must fill them; a source
  // that looks binary opens straight in the Hex view instead of a text comparison.
  if (!isImageMode && HoldsBinaryContent())
    OpenInHexView();
  else if (!isImageMode)
    RunComparison();
  // Status labels and buttons are added after the panes row, so they sit below it.
  BuildStatusLabels(mainSizer);
  BuildButtonRow(mainSizer);

  // Until this call GetSizer() is null, which FitNotesPane uses to skip fitting while the window
  // is still being built.
  SetSizer(mainSizer);
  Centre(wxBOTH);
  // Image mode binds only the image handlers; Find, Print and Export are bound in both modes.
  if (isImageMode) {
    BindImageHandlers();
  } else {
    BindOptionHandlers();
    BindNavigationHandlers();
    BindMergeHandlers();
    BindNoteHandlers();
    BindPdfHandlers();
  }
  BindOutputHandlers();
  // The close event is where the unsaved-edits guard runs, whether the title bar's close box or
  // the Close button asks.
  Bind(wxEVT_CLOSE_WINDOW, &NWayDiffViewerDialog::OnCloseWindow, this);
  Bind(wxEVT_SIZE, &NWayDiffViewerDialog::OnSize, this);
  // Both calls need the finished, laid-out window: equal widths need the real client size, and the
  // line-ending offer shows a prompt over the visible window.
  CallAfter(&NWayDiffViewerDialog::EqualizePaneWidths);
  if (!isImageMode) CallAfter(&NWayDiffViewerDialog::CheckLineEndingDifferences);
}

// 1600 × 900, but never larger than the screen the window opens on: on a smaller display the
// window would otherwise reach past its edges.
void NWayDiffViewerDialog::FitToDisplay() {
  // DecTo lowers each dimension on its own; for example, 1600 × 900 on a 1366 × 728 client area
  // becomes 1366 × 728, and on 1920 × 1040 it stays 1600 × 900.
  wxSize size = FromDIP(wxSize(1600, 900));
  // The parent's display is used when there is a parent, because the dialog has no position of its
  // own yet; wxNOT_FOUND falls back to display 0.
  const int display = wxDisplay::GetFromWindow(GetParent() != nullptr ? GetParent() : this);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  // A zero-sized client area is ignored, and the unclamped size is kept.
  if (area.width > 0 && area.height > 0) size.DecTo(area.GetSize());
  SetSize(size);
}

void NWayDiffViewerDialog::BuildImageControls(wxBoxSizer* mainSizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  AddLabel(this, row, wxS("Zoom:"), wxALIGN_CENTER_VERTICAL | wxRIGHT);
  // The zoom slider runs from 10 to 400 percent and starts at 100, which matches the "100%" label
  // beside it.
  zoomSlider = new wxSlider(this, wxID_ANY, 100, 10, 400, wxDefaultPosition, FromDIP(wxSize(150, -1)));
  row->Add(zoomSlider, 0, wxALIGN_CENTER_VERTICAL);
  zoomLabel = AddLabel(this, row, wxS("100%"), wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT);
  fitButton = new wxButton(this, wxID_ANY, wxS("Fit to Window"));
  row->Add(fitButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  overlayCheck = new wxCheckBox(this, wxID_ANY, wxS("Overlay Mode"));
  // Overlay blends two images, so with any other source count the box stays disabled for good and
  // its tooltip says why.
  if (filePaths.size() != 2) {
    overlayCheck->Disable();
    overlayCheck->SetToolTip(wxS("Overlay mode is only available when comparing exactly 2 images."));
  }
  row->Add(overlayCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  transparencyLabel = AddLabel(this, row, wxS("Transparency:"), wxALIGN_CENTER_VERTICAL | wxRIGHT);
  // The transparency label and slider start disabled; the slider runs from 0 to 100 and starts at
  // 50.
  transparencyLabel->Disable();
  transparencySlider = new wxSlider(this, wxID_ANY, 50, 0, 100, wxDefaultPosition, FromDIP(wxSize(150, -1)));
  transparencySlider->Disable();
  row->Add(transparencySlider, 0, wxALIGN_CENTER_VERTICAL);
  mainSizer->Add(row, 0, wxALL, 5);
}

void NWayDiffViewerDialog::BuildNavigationRow(wxBoxSizer* mainSizer, bool minorDifference) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Stretch spacers on both sides centre the buttons, counter and importance label in the row.
  row->AddStretchSpacer();
  prevDiffButton = new wxButton(this, wxID_ANY, wxS("< Prev Diff  (Shift+F3)"), wxDefaultPosition,
                                FromDIP(wxSize(170, 30)));
  row->Add(prevDiffButton, 0, wxALIGN_CENTER_VERTICAL);
  // Fixed width without auto-resize, so a longer count such as "Diff 12 / 140" does not shift the
  // buttons beside it.
  diffCounterLabel = new wxStaticText(this, wxID_ANY, wxS("Diff 0 / 0"), wxDefaultPosition, FromDIP(wxSize(100, -1)),
                                      wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  row->Add(diffCounterLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  // The importance text and its colour both come from minorDifference; the label is bold at a
  // fixed width.
  const ImportanceLabel importance = ImportanceOf(minorDifference);
  importanceLabel = new wxStaticText(this, wxID_ANY, ToWx(importance.text), wxDefaultPosition,
                                     FromDIP(wxSize(160, -1)), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  importanceLabel->SetFont(importanceLabel->GetFont().Bold());
  importanceLabel->SetForegroundColour(ToWxColour(importance.colour));
  row->Add(importanceLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  nextDiffButton = new wxButton(this, wxID_ANY, wxS("Next Diff (F3)  >"), wxDefaultPosition, FromDIP(wxSize(170, 30)));
  row->Add(nextDiffButton, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  mainSizer->Add(row, 0, wxEXPAND | wxALL, 5);
}

void NWayDiffViewerDialog::BuildNotesPane(wxBoxSizer* mainSizer) {
  // wxCP_NO_TLW_RESIZE keeps the pane from resizing the dialog itself; FitNotesPane decides the
  // size instead, whenever the pane opens or closes.
  notesPane = new wxCollapsiblePane(this, wxID_ANY, wxS("Notes  (Ctrl+N to add a note to current diff)"),
                                    wxDefaultPosition, wxDefaultSize, wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE);
  wxWindow* inside = notesPane->GetPane();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addNoteButton = new wxButton(inside, wxID_ANY, wxS("Add Note (Ctrl+N)"));
  editNoteButton = new wxButton(inside, wxID_ANY, wxS("Edit / Delete"));
  buttons->Add(addNoteButton, 0, wxRIGHT, 5);
  buttons->Add(editNoteButton, 0);
  sizer->Add(buttons, 0, wxBOTTOM, 5);
  // The notes list is a fixed 70 DIP tall, and its width follows the pane.
  notesList = new wxListBox(inside, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(-1, 70)));
  sizer->Add(notesList, 0, wxEXPAND);
  inside->SetSizer(sizer);
  notesPane->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent&) { FitNotesPane(); });
  mainSizer->Add(notesPane, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
}

// The expanded pane must fit: the dialog's minimum follows its sizer and the window grows
// when it is too small, but it is never shrunk to that minimum (it may be maximised).
void NWayDiffViewerDialog::FitNotesPane() {
  // Layout must run first so the sizer's minimum reflects the pane's new state; for example, a
  // client of 1200 × 600 with a minimum of 800 × 700 becomes 1200 × 700, while a client of 1200 ×
  // 900 keeps its height.
  Layout();
  if (GetSizer() == nullptr) return;  // still being built
  const wxSize minimum = GetSizer()->GetMinSize();
  SetMinClientSize(minimum);
  wxSize client = GetClientSize();
  client.IncTo(minimum);
  SetClientSize(client);
}

wxCheckBox* NWayDiffViewerDialog::AddOptionCheckBox(wxBoxSizer* row, const wxString& caption, bool value,
                                                    const wxString& tooltip) {
  auto* box = new wxCheckBox(this, wxID_ANY, caption);
  box->SetValue(value);
  // An empty tooltip sets none, so boxes without one show no empty tip.
  if (!tooltip.empty()) box->SetToolTip(tooltip);
  row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  return box;
}

void NWayDiffViewerDialog::BuildOptionRows(wxBoxSizer* mainSizer) {
  // The first row holds the six comparison and display boxes, each initialised from the loaded
  // options.
  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  syncScrollCheck = AddOptionCheckBox(row1, wxS("Synchronized Scrolling"), options.syncScroll);
  ignoreEmptyLinesCheck = AddOptionCheckBox(row1, wxS("Ignore Empty Lines"), options.ignoreEmptyLines);
  ignoreWhitespaceCheck = AddOptionCheckBox(row1, wxS("Ignore Whitespace"), options.ignoreWhitespace);
  smartAlignmentCheck = AddOptionCheckBox(row1, wxS("Smart Line Alignment"), options.smartAlignment);
  collapseIdenticalCheck = AddOptionCheckBox(row1, wxS("Collapse Identical"), options.collapseIdentical);
  wordWrapCheck = AddOptionCheckBox(row1, wxS("Wrap Lines"), options.wordWrap,
                                    wxS("Soft-wrap long lines (panes may drift with very long lines)"));
  mainSizer->Add(row1, 0, wxLEFT | wxRIGHT | wxTOP, 5);

  optionsRow2Sizer = new wxBoxSizer(wxHORIZONTAL);
  showInvisibleCheck = AddOptionCheckBox(optionsRow2Sizer, wxS("Show Invisible Characters"), options.showInvisible);
  normalizeLineEndsCheck =
      AddOptionCheckBox(optionsRow2Sizer, wxS("Normalize Line Endings"), options.normalizeLineEnds);
  prettyPrintCheck = AddOptionCheckBox(optionsRow2Sizer, wxS("Pretty Print"), options.prettyPrint,
                                       wxS("Auto-format JSON or XML before comparing (makes minified files readable)"));
  AddLabel(this, optionsRow2Sizer, wxS("View:"), wxALIGN_CENTER_VERTICAL | wxRIGHT);
  viewChoice = MakeChoice(this, ViewChoiceEntries(isHtmlFile, isMarkdownFile));
  // The View choice is bound here, while it is built, and not in BindOptionHandlers.
  viewChoice->Bind(wxEVT_CHOICE, &NWayDiffViewerDialog::OnViewModeChoice, this);
  optionsRow2Sizer->Add(viewChoice, 0, wxALIGN_CENTER_VERTICAL);
  pdfEncodingLabel = AddLabel(this, optionsRow2Sizer, wxS(" | PDF Encoding:"), wxALIGN_CENTER_VERTICAL | wxRIGHT);
  pdfEncodingChoice = MakeChoice(this, {"Auto", "WinAnsi", "MacRoman", "Raw Bytes"});
  pdfEncodingChoice->SetToolTip(wxS("Switch PDF text encoding if the extracted text looks garbled"));
  optionsRow2Sizer->Add(pdfEncodingChoice, 0, wxALIGN_CENTER_VERTICAL);
  // The PDF encoding label and choice take their place in the row but stay hidden until
  // SetPdfSourcePaths shows them.
  pdfEncodingLabel->Hide();
  pdfEncodingChoice->Hide();
  AddLabel(this, optionsRow2Sizer, wxS(" | "));
  findButton = new wxButton(this, wxID_ANY, wxS("Find"), wxDefaultPosition, FromDIP(wxSize(60, -1)));
  optionsRow2Sizer->Add(findButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  printButton = new wxButton(this, wxID_ANY, wxS("Print"), wxDefaultPosition, FromDIP(wxSize(60, -1)));
  optionsRow2Sizer->Add(printButton, 0, wxALIGN_CENTER_VERTICAL);
  AddLabel(this, optionsRow2Sizer, wxS(" | "));
  mergeToggle = new wxToggleButton(this, wxID_ANY, wxS("Merge Result"), wxDefaultPosition, FromDIP(wxSize(100, -1)));
  optionsRow2Sizer->Add(mergeToggle, 0, wxALIGN_CENTER_VERTICAL);
  mainSizer->Add(optionsRow2Sizer, 0, wxLEFT | wxRIGHT | wxTOP, 5);

  // The colour key gets a row of its own under the options, starting with its "Key:" label.
  colourKeySizer = new wxBoxSizer(wxHORIZONTAL);
  AddLabel(this, colourKeySizer, wxS("Key:"), wxALIGN_CENTER_VERTICAL | wxRIGHT);
  if (!isImageMode) BuildColourKey();
  mainSizer->Add(colourKeySizer, 0, wxLEFT | wxRIGHT | wxTOP, 5);
}

void NWayDiffViewerDialog::BuildSourcePane(size_t index, const std::vector<std::string>& sourceLabels) {
  // sourcePanes grows by one here, so its size equals index only while panes are built in order 0,
  // 1, 2, and so on; the reference is not kept past this call, since a later emplace_back may move
  // the vector.
  SourcePane& pane = sourcePanes.emplace_back();
  pane.panel = new wxPanel(paneContainer);
  auto* paneSizer = new wxBoxSizer(wxVERTICAL);

  // The header row: the source's name, which shortens in the middle in a narrow pane, and the
  // Save button at its own width. The info line has a row of its own and shortens at its start,
  // so the encoding and line ending at its end always show.
  auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
  pane.header = new wxStaticText(pane.panel, wxID_ANY, ToWx(SourceHeader(index, sourceLabels)), wxDefaultPosition,
                                 wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
  pane.header->SetFont(pane.header->GetFont().Bold());
  pane.header->SetToolTip(pane.header->GetLabel());
  // A 40 DIP minimum lets the header shrink with its middle ellipsis instead of forcing the pane
  // wider; the full label stays in the tooltip.
  pane.header->SetMinSize(wxSize(FromDIP(40), -1));
  headerRow->Add(pane.header, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  if (!isImageMode) {
    pane.saveButton = new wxButton(pane.panel, wxID_ANY, wxS("Save"), wxDefaultPosition, FromDIP(wxSize(60, -1)));
    // The button is at least 60 DIP wide, or wider when its caption needs more.
    wxSize natural = pane.saveButton->GetBestSize();
    natural.IncTo(FromDIP(wxSize(60, -1)));
    pane.saveButton->SetMinSize(natural);
    // The source index rides in the button's client data as a pointer-sized integer, so one
    // handler serves every pane's Save button.
    pane.saveButton->SetClientData(reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    pane.saveButton->SetToolTip(wxS("Save changes to disk (Ctrl+S)"));
    // The button stays disabled until MarkPaneModified enables it after an edit.
    pane.saveButton->Disable();
    pane.saveButton->Bind(wxEVT_BUTTON, &NWayDiffViewerDialog::OnPaneSaveButton, this);
    headerRow->Add(pane.saveButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  }
  paneSizer->Add(headerRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  // The start ellipsis keeps the end of the info line visible in a narrow pane.
  pane.infoLine = new wxStaticText(pane.panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxST_ELLIPSIZE_START);
  pane.infoLine->SetForegroundColour(wxColour(90, 90, 130));
  pane.infoLine->SetFont(MonospaceFont(8));
  pane.infoLine->SetMinSize(wxSize(FromDIP(40), -1));
  paneSizer->Add(pane.infoLine, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

  if (isImageMode)
    BuildImagePaneControls(index, paneSizer);
  else
    BuildTextPaneControls(index, paneSizer);
  pane.panel->SetSizer(paneSizer);

  // Loading happens only after the pane's controls and sizer exist, because the loaders write into
  // them.
  if (isImageMode)
    LoadImagePane(index, filePaths[index]);
  else
    ReadTextPaneFile(index, filePaths[index]);  // the comparison run (or hex view) puts the text in
}

void NWayDiffViewerDialog::BuildTextPaneControls(size_t index, wxBoxSizer* paneSizer) {
  SourcePane& pane = sourcePanes[index];
  // No wrapping and a horizontal scroll bar keep display rows one-to-one with lines by default.
  pane.text = new wxTextCtrl(pane.panel, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(450, 650)),
                             wxTE_MULTILINE | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL);
  pane.text->SetFont(MonospaceFont(fontSize));
  // Narrow enough for four panes side by side on a 1280-pixel screen.
  pane.text->SetMinSize(FromDIP(wxSize(150, 300)));
  // The pane owns its scroller, and a gutter borrows a raw pointer to it, which stays valid as
  // long as the pane lives.
  pane.scroller = std::make_unique<PaneScroller>(pane.text);
  BindTextPaneEvents(pane.text);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Every pane after the first gets a gutter on its left that draws the shared diffBands between
  // the previous pane's text and this one.
  if (index > 0) {
    pane.gutter = new GutterPanel(pane.panel, pane.text, &diffBands, sourcePanes[index - 1].text);
    pane.gutter->scroller = pane.scroller.get();
    // The hook returns true to refuse a copy into target; otherwise the whole target is coloured
    // before the copy shifts its lines, and the copy goes ahead.
    pane.gutter->refuseCopyInto = [this](wxTextCtrl* target) {
      if (RefuseCopyInto(target)) return true;
      ColourWholePane(target);  // the copy moves its lines
      return false;
    };
    row->Add(pane.gutter, 0, wxEXPAND);
  }
  row->Add(pane.text, 1, wxEXPAND);
  paneSizer->Add(row, 1, wxEXPAND | wxALL, 5);
  FollowPaneScrolling(pane);

  if (isHtmlFile || isMarkdownFile) {
    // wxWebView::New may return null, for example without a backend; such a pane simply has no web
    // view and always shows its text.
    pane.webView = wxWebView::New(pane.panel, wxID_ANY, wxS("about:blank"), wxDefaultPosition,
                                  FromDIP(wxSize(450, 650)));
    if (pane.webView != nullptr) {
      // HTML sources run no scripts; Markdown pages keep them for the viewer's own two.
      if (isHtmlFile) SetWebViewScriptsEnabled(pane.webView, false);
      pane.webView->Hide();
      paneSizer->Add(pane.webView, 1, wxEXPAND | wxALL, 5);
    }
  }
}

void NWayDiffViewerDialog::BuildImagePaneControls(size_t index, wxBoxSizer* paneSizer) {
  SourcePane& pane = sourcePanes[index];
  // Image panes scroll in 10-pixel steps both ways.
  pane.imageScroller = new wxScrolledWindow(pane.panel, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(400, 600)),
                                            wxHSCROLL | wxVSCROLL);
  pane.imageScroller->SetScrollRate(10, 10);
  // The initial size would also become the least one, and the overlay panel below the
  // panes, which shares the height with them, would be squeezed to what is left over.
  pane.imageScroller->SetMinSize(FromDIP(wxSize(100, 100)));
  // The image and its label sit in a sizer of their own, whose minimum sets the scrolled
  // area (SizeImageScroller): a scrolled window sizes its area by its sizer's items.
  auto* content = new wxBoxSizer(wxVERTICAL);
  // Both controls start empty; LoadImagePane fills them with the image and its info text.
  pane.image = new wxStaticBitmap(pane.imageScroller, wxID_ANY, wxBitmap());
  content->Add(pane.image, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  pane.imageInfo = new wxStaticText(pane.imageScroller, wxID_ANY, wxString());
  content->Add(pane.imageInfo, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The content sizer expands inside the scroller's sizer, which gives the scrolled window items
  // to size its virtual area from.
  sizer->Add(content, 1, wxEXPAND);
  pane.imageScroller->SetSizer(sizer);
  paneSizer->Add(pane.imageScroller, 1, wxEXPAND | wxALL, 5);
}

void NWayDiffViewerDialog::BuildLocationPane() {
  locationPane = new LocationPane(this, wxID_ANY);
  // A click on the overview strip scrolls every text pane to the clicked line.
  locationPane->onLineClicked = [this](int line) { ScrollPanesToLine(line); };
  panesRowSizer->Add(locationPane, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 5);
}

void NWayDiffViewerDialog::BuildMergePanel() {
  mergePanel = new wxPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The header wraps in a narrow panel, so the strategy choice and Save stay reachable.
  auto* row = new wxWrapSizer(wxHORIZONTAL);
  auto* title = new wxStaticText(mergePanel, wxID_ANY, wxS("MERGE RESULT"));
  title->SetFont(wxFont(wxFontInfo(10).Bold()));
  row->Add(title, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  // The merge strategy entries depend on how many sources there are.
  mergeModeChoice = MakeChoice(mergePanel, MergeChoiceEntries(filePaths.size()));
  row->Add(mergeModeChoice, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  mergeSaveButton = new wxButton(mergePanel, wxID_ANY, wxS("Save..."), wxDefaultPosition, FromDIP(wxSize(60, -1)));
  row->Add(mergeSaveButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  sizer->Add(row, 0, wxEXPAND | wxALL, 5);
  // The merge result is read-only and unwrapped, and has its own scroller for the scroll coupling
  // with the source panes.
  mergeText = new wxTextCtrl(mergePanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL);
  mergeText->SetFont(MonospaceFont(10));
  mergeScroller = std::make_unique<PaneScroller>(mergeText);
  sizer->Add(mergeText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  mergePanel->SetSizer(sizer);
  // The panel starts hidden until the Merge Result toggle shows it.
  mergePanel->Hide();
}

void NWayDiffViewerDialog::BuildOverlayPanel(wxBoxSizer* mainSizer) {
  overlayPanel = new wxPanel(this);
  // A black background behind the centred overlay bitmap, which stays empty until an overlay is
  // drawn.
  overlayPanel->SetBackgroundColour(*wxBLACK);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  overlayBitmap = new wxStaticBitmap(overlayPanel, wxID_ANY, wxBitmap());
  sizer->Add(overlayBitmap, 1, wxALIGN_CENTER);
  overlayPanel->SetSizer(sizer);
  overlayPanel->Hide();
  mainSizer->Add(overlayPanel, 1, wxEXPAND);
}

void NWayDiffViewerDialog::BuildStatusLabels(wxBoxSizer* mainSizer) {
  if (!isImageMode) {
    // The caret line and column label exists only in text mode, so image-mode code must treat it
    // as null.
    caretStatusLabel = new wxStaticText(this, wxID_ANY, wxS("  Ln -, Col -"));
    caretStatusLabel->SetFont(MonospaceFont(8));
    caretStatusLabel->SetForegroundColour(wxColour(80, 80, 80));
    mainSizer->Add(caretStatusLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  }
  // The structure-path label is built in both modes, below the caret label when there is one.
  statusLabel = new wxStaticText(this, wxID_ANY, wxString());
  statusLabel->SetFont(MonospaceFont(8));
  statusLabel->SetForegroundColour(wxColour(60, 100, 60));
  mainSizer->Add(statusLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
}

void NWayDiffViewerDialog::BuildButtonRow(wxBoxSizer* mainSizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  exportButton = new wxButton(this, wxID_ANY, wxS("Export to Spreadsheet..."));
  // The export writes every source column, plus the merge result while it shows, to a CSV file.
  exportButton->SetToolTip(
      wxS("Export all source columns and merge result to a CSV file (opens in a spreadsheet program)"));
  row->Add(exportButton, 0);
  row->AddSpacer(10);
  closeButton = new wxButton(this, wxID_CLOSE, wxS("Close"));
  // Close() raises wxEVT_CLOSE_WINDOW, so the button goes through OnCloseWindow's unsaved-edits
  // guard just as the title bar's close box does.
  closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
  row->Add(closeButton, 0);
  mainSizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
}

}  // namespace Tarnwell
