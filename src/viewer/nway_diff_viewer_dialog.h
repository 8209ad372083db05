#pragma once
#include <wx/dialog.h>
#include <wx/fdrepdlg.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/merge_result.h"
#include "analysis/pdf_text_extractor.h"
#include "platform/launcher.h"
#include "presentation/syntax_highlighter.h"
#include "records/hunk_annotation.h"
#include "viewer/model/diff_bands.h"
#include "viewer/model/grammar_line_significance.h"
#include "viewer/model/merge_pane.h"
#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer/model/pane_commit.h"
#include "viewer/model/pane_save.h"
#include "viewer/model/spreadsheet_export.h"
#include "viewer/model/viewer_options.h"
#include "viewer/model/viewer_file_kind.h"
#include "viewer/pane_colour_layers.h"
#include "viewer/source_pane.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCollapsiblePane;
class wxListBox;
class wxSlider;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;
class wxWebView;
class wxWebViewEvent;

namespace Tarnwell {

class LocationPane;

// The modal window that shows one relative file as it exists in two or more sources side by
// side: one pane per source (text, or image for image files), the overview strip, the
// navigation and option rows, the hidden merge panel and the button row. The opener builds it
// with one path per source (empty where the source lacks the file), shows it with ShowModal
// and destroys it; the files must stay in place until ShowModal returns.
//
// Construction builds every control, loads every source and, in text mode, runs the first
// comparison; work that needs the finished window is queued with CallAfter. Everything runs
// on the user-interface thread.
class NWayDiffViewerDialog : public wxDialog {
 public:
  // sourceLabels may be shorter than filePaths or empty; minorDifference picks the importance
  // label ("Minor Difference" or "Important Difference").
  NWayDiffViewerDialog(wxWindow* parent, const std::vector<std::string>& filePaths,
                       const std::vector<std::string>& sourceLabels, const std::string& fileName,
                       bool minorDifference);

  // Compares the panes' contents with the current options and puts the display texts, info
  // lines, bands, stops, overview markers and label texts into the window. Nothing without
  // panes or in image mode.
  void RunComparison();

  // Reads source index's file into its pane: content holds the bytes as read, the text
  // control shows them decoded; a missing file leaves the pane empty and read-only, an
  // unreadable one shows why, both on the missing-file background. Nothing when index is out
  // of range or the pane has no text control.
  void LoadTextPane(size_t index, const std::string& path);

  // LoadTextPane but for the text itself, for a pane whose text the comparison run (or the hex
  // view) that follows puts in: a file's text is put into GTK's buffer once, not twice.
  void ReadTextPaneFile(size_t index, const std::string& path);

  // Loads source index's image into its pane and sourceImages; a missing or undecodable file
  // shows why. Nothing when index is out of range or the pane has no image control.
  void LoadImagePane(size_t index, const std::string& path);

  // Makes the scrolled area of an image pane the image's size plus 20 × 50 pixels.
  void SizeImageScroller(SourcePane& pane, const wxSize& imageSize);

  // Refills every pane for viewMode: Hex shows the dumps with their differences marked, Web View
  // (HTML files) each source's page, Markdown each source's Markdown made into a page; Text (and
  // Web View for a file that is not HTML) shows the comparison.
  void RefreshView();

  // Markdown pages: a "#anchor" scrolls every pane's page to that heading, an http(s) address
  // opens in the browser (launcher), the page the viewer set loads; everything else is vetoed.
  void OnWebViewNavigating(wxWebViewEvent& event);

  // Attaches OnWebViewTitleChanged to view's title changes, once per pane.
  void BindWebViewScrollSync(wxWebView* view);

  // With "Synchronized Scrolling" on, a page's scroll reporter title ("scroll:0.2500") puts every
  // other pane's page at the same share of its height; webScrollSyncActive keeps the pages so
  // moved from moving the others in turn until a queued call clears it.
  void OnWebViewTitleChanged(wxWebViewEvent& event);

  // Arranges the shown panes (and the merge panel while mergeShown) in nested vertical
  // splitters inside paneContainer, then queues EqualizePaneWidths.
  void RebuildPaneLayout();

  // Gives every shown pane, the merge panel included, an equal share of the width.
  void EqualizePaneWidths();

  // Shows the overview strip's clicked line in every text pane, each at the start of that
  // line in its own text, with the caret there.
  void ScrollPanesToLine(int line);

  // "Diff <currentDiff + 1> / <stops>", or "Diff 0 / 0" without stops.
  void ShowDiffCounter();

  // Moves the current-line highlight to display line `line` of every text pane: the line
  // (without its line break) takes currentLineColour over the style of its first character,
  // and the line highlighted before gets the colours of the last comparison back (its saved
  // style where the pane shows no comparison). An empty line or one past the
  // end gets no highlight. Restyles without freezing, so the panes stay where they are.
  void HighlightCurrentLine(int line);

  // Difference navigation (Next / Prev, F3 / Shift+F3): the next or previous stop, wrapping
  // round, shown in every pane with its line highlighted and the counter updated. Nothing
  // without stops.
  void GoToNextDiff();
  void GoToPreviousDiff();

  // Enables pane index's Save button in the unsaved-edits colour and marks the title with "* "
  // (once). Nothing for an index out of range or a pane already marked.
  void MarkPaneModified(size_t index);

  // Writes pane index's rows back to its file (PaneSaveText over the text as loaded and the
  // lines collapsing hid) and marks the pane clean, with "Saved: <name>" in caretStatusLabel.
  // Nothing for a pane without text control or file; a refused or failed write says why under
  // "Save Failed" and leaves the pane modified and the file as it was.
  void SaveSourcePane(size_t index);

  // A colour chosen for a key swatch: into the theme colour it shows and the swatch, then the
  // panes and the merge pane repainted with it.
  void ApplySwatchColour(wxPanel* swatch, wxColour& themeColour, const wxColour& chosen);

  // Copies display rows startRow.. of source onto target (HunkCopyEdits): each target row keeps
  // its numbered prefix and takes the source row's text; rows past the target's end are
  // appended. An ordinary edit of target, which so counts as modified.
  static void CopyHunkLines(wxTextCtrl* source, wxTextCtrl* target, int startRow, int rowCount);

  // The caret line's line, column and character in caretStatusLabel; the structure path of the
  // caret line in statusLabel (kept when the caret is outside the text).
  void UpdateCursorStatus(wxTextCtrl* pane);
  void UpdateStructurePath(wxTextCtrl* pane);

  // Image mode: every pane's image at zoomPercent, and the overlay of the first two sources
  // blended by the transparency slider.
  void ApplyImageZoom();
  void UpdateImageOverlay();

  // Marks, in the Hex panes, the bytes that differ between the sources' first 64 KiB.
  void HighlightHexDifferences();

  // Replaces the notes before the window is shown; the notes pane opens when there are any.
  void SetAnnotations(const std::vector<HunkAnnotation>& notes);

  // Notes: Ctrl+N and "Add Note (Ctrl+N)" ask for a note on the current difference; "Edit /
  // Delete" and a double click in the list edit or delete the selected one. RefreshNotesList
  // puts the notes into the list and their count into the pane's caption.
  void AddNote();
  void EditOrDeleteNote();
  void RefreshNotesList();

  // "Find": the one modeless "Find in Text" dialog (raised when it is open). Each search looks
  // through the focused pane's displayed text (the first pane when none has the focus),
  // wrapping round, and selects the match; OnFindClose destroys the dialog.
  void OnFindButton(wxCommandEvent& event);
  void OnFindNext(wxFindDialogEvent& event);
  void OnFindClose(wxFindDialogEvent& event);

  // "Print": the HTML report of every pane, through the system's print dialog.
  void PrintReport();

  // "Export to Spreadsheet...": the panes (and the shown merge result) side by side as a CSV
  // file the user picks, written atomically as UTF-8, and offered to open.
  void ExportCsv();

  // Tells the window that its panes show the extracted text of these PDFs, one per source
  // (empty where a source has none), and shows the PDF encoding choice. Where a viewer path
  // differs from its PDF, it names a text file that the opener made for this window; a viewer
  // path equal to its PDF is the PDF itself and is never written.
  void SetPdfSourcePaths(const std::vector<std::string>& paths);

  // The PDF encoding chosen: every PDF's text extracted again into its text file, those panes
  // loaded again and the view shown refilled (one comparison in the Text view).
  void OnPdfEncodingChanged(wxCommandEvent& event);

  // Merges the panes' contents line by line over the first, applies the chosen strategy and shows the
  // result in mergeText with its colours and line maps. Nothing without the merge controls
  // or panes.
  void UpdateMergePane();

  // sourceLineRows (and sourceRowLines) again from the panes' texts: per pane, the row of every
  // line number.
  void RebuildSourceLineRows();

  // Per source, where its file lives on GitHub; the Save button of a source with an owner
  // commits there instead of writing the local file (Ctrl+S always writes the file).
  std::vector<GitHubFileContext> gitHubContexts;

  // The pane record and file path of every source, in source order.
  std::vector<SourcePane> sourcePanes;
  std::vector<std::string> filePaths;
  std::string fileName;

  // The notes on the differences as the user leaves them; the opener stores them.
  std::vector<HunkAnnotation> annotations;
  // The PDFs whose text the panes show; empty unless the opener set them.
  std::vector<std::string> pdfSourcePaths;
  PdfEncodingMode pdfEncodingMode = PdfEncodingMode::kAuto;  // the encoding chosen last

  // The find dialog's search text and flags, kept between searches, and the open dialog.
  wxFindReplaceData findData;
  wxFindReplaceDialog* findDialog = nullptr;

  // Per source, whether its file is the file in a local folder, which the line-ending fix may
  // rewrite (not a program's copy of a remote, archived or extracted file); empty: every
  // file is. The opener sets it before ShowModal.
  std::vector<bool> filesInLocalFolders;

  // What opens web addresses from the panes' pages; the opener may set its own.
  std::shared_ptr<Launcher> launcher = std::make_shared<XdgOpenLauncher>();

  bool isImageMode = false;
  bool isHtmlFile = false;
  bool isMarkdownFile = false;

  // The viewer options: read from the settings store when the window opens, stored whenever
  // a box changes.
  DiffViewerOptions options;
  int32_t collapseContext = 3;

  bool webScrollSyncActive = false;
  bool scrollSyncInProgress = false;
  bool suppressEditTracking = false;  // the window itself is writing into its text controls
  ViewMode viewMode = ViewMode::Text;

  // What the last comparison left.
  int32_t currentDiff = -1;
  std::vector<int32_t> diffPositions;  // first-pane positions of the Next/Previous stops
  std::vector<int32_t> diffRows;       // the pane row of every stop
  std::vector<DiffBand> diffBands;     // every GutterPanel points at this one vector
  int32_t bandCount = 0;
  std::vector<std::vector<HiddenLineRun>> hiddenLineNumbers;  // per source, the lines of each collapsed run

  // Syntax colours and the current line.
  SyntaxHighlighter syntaxHighlighter;  // its colours are chosen again before every colouring
  int currentLine = -1;                 // the display line last highlighted
  std::vector<int> lineHighlightStart;  // per pane, the highlighted range; -1 when none
  std::vector<int> lineHighlightEnd;
  std::vector<wxTextAttr> savedLineStyles;  // per pane, the style the range had before

  int32_t zoomPercent = 100;
  std::vector<wxImage> sourceImages;  // image mode: the unscaled image of every source
  int32_t fontSize = 10;
  bool mergeShown = false;

  // Layout.
  wxPanel* paneContainer = nullptr;
  wxBoxSizer* panesRowSizer = nullptr;
  wxBoxSizer* optionsRow2Sizer = nullptr;
  wxBoxSizer* colourKeySizer = nullptr;
  LocationPane* locationPane = nullptr;  // text mode

  wxStaticText* headerLabel = nullptr;

  // Image controls.
  wxSlider* zoomSlider = nullptr;
  wxStaticText* zoomLabel = nullptr;
  wxButton* fitButton = nullptr;
  wxCheckBox* overlayCheck = nullptr;
  wxStaticText* transparencyLabel = nullptr;
  wxSlider* transparencySlider = nullptr;
  wxPanel* overlayPanel = nullptr;
  wxStaticBitmap* overlayBitmap = nullptr;

  // Text controls.
  wxButton* prevDiffButton = nullptr;
  wxButton* nextDiffButton = nullptr;
  wxStaticText* diffCounterLabel = nullptr;
  wxStaticText* importanceLabel = nullptr;
  wxStaticText* statisticsLabel = nullptr;
  wxCollapsiblePane* notesPane = nullptr;
  wxButton* addNoteButton = nullptr;
  wxButton* editNoteButton = nullptr;
  wxListBox* notesList = nullptr;
  wxCheckBox* syncScrollCheck = nullptr;
  wxCheckBox* ignoreEmptyLinesCheck = nullptr;
  wxCheckBox* ignoreWhitespaceCheck = nullptr;
  wxCheckBox* smartAlignmentCheck = nullptr;
  wxCheckBox* collapseIdenticalCheck = nullptr;
  wxCheckBox* wordWrapCheck = nullptr;
  wxCheckBox* showInvisibleCheck = nullptr;
  wxCheckBox* normalizeLineEndsCheck = nullptr;
  wxCheckBox* prettyPrintCheck = nullptr;
  wxChoice* viewChoice = nullptr;
  wxStaticText* pdfEncodingLabel = nullptr;
  wxChoice* pdfEncodingChoice = nullptr;
  wxButton* findButton = nullptr;
  wxButton* printButton = nullptr;
  wxToggleButton* mergeToggle = nullptr;

  // The merge result panel, hidden until the Merge Result toggle shows it.
  wxPanel* mergePanel = nullptr;
  wxChoice* mergeModeChoice = nullptr;
  wxButton* mergeSaveButton = nullptr;
  wxTextCtrl* mergeText = nullptr;
  std::unique_ptr<PaneScroller> mergeScroller;
  bool mergeEventsBound = false;  // BindTextPaneEvents runs once for mergeText

  // What the last UpdateMergePane left (the maps of RenderMergePane and RowsOfLineNumbers).
  MergeResult mergeResult;
  std::vector<std::vector<int32_t>> mergeToSourceLines;
  std::vector<std::vector<int32_t>> sourceToMergeLines;
  std::vector<std::vector<int32_t>> sourceLineRows;
  std::vector<std::vector<int32_t>> sourceRowLines;  // FirstLinesFromRows of sourceLineRows

  wxStaticText* caretStatusLabel = nullptr;  // text mode: the caret's line and column
  wxStaticText* statusLabel = nullptr;       // the structure path of the caret's line
  wxButton* exportButton = nullptr;
  wxButton* closeButton = nullptr;

 private:
  void BuildImageControls(wxBoxSizer* mainSizer);
  void BuildNavigationRow(wxBoxSizer* mainSizer, bool minorDifference);
  void BuildNotesPane(wxBoxSizer* mainSizer);
  void FitNotesPane();  // after the notes pane opened or closed
  void BuildOptionRows(wxBoxSizer* mainSizer);
  wxCheckBox* AddOptionCheckBox(wxBoxSizer* row, const wxString& caption, bool value,
                                const wxString& tooltip = wxString());
  void BuildSourcePane(size_t index, const std::vector<std::string>& sourceLabels);
  void BuildTextPaneControls(size_t index, wxBoxSizer* paneSizer);
  void BuildImagePaneControls(size_t index, wxBoxSizer* paneSizer);
  void BuildLocationPane();
  void BuildMergePanel();
  void BuildOverlayPanel(wxBoxSizer* mainSizer);
  void BuildStatusLabels(wxBoxSizer* mainSizer);
  void BuildButtonRow(wxBoxSizer* mainSizer);
  void FitToDisplay();

  void OnViewModeChoice(wxCommandEvent& event);
  void ShowTextView();
  void ShowHexView();
  void ShowWebView();
  void ShowMarkdownView();
  // Every pane shows its web view (web) or its text control with its gutter; a pane without
  // web view always shows its text. The overview strip shows only beside text.
  void ShowWebViews(bool web);
  // Puts page (UTF-8 HTML) into pane's web view, with an empty base address.
  static void SetWebPage(SourcePane& pane, const std::string& page);
  SourcePane* PaneOfWebView(const wxObject* view);
  // Hex view: every source's first bytes as the dumps show them, the differing bytes marked,
  // and the rows that hold them as the difference stops.
  std::vector<std::string> HexHeads() const;
  void MarkHexDifferences(const std::vector<std::string>& heads);
  void ShowHexStops(const std::vector<int32_t>& rows);
  // A source that looks binary (IsBinaryContent) opens the window in the Hex view.
  bool HoldsBinaryContent() const;
  void OpenInHexView();
  // Every source's bytes as read (SourcePane::content), in source order.
  std::vector<std::string> SourceContents() const;
  // The sources as the comparison model reads them, their contents left empty (the run borrows
  // SourcePane::content), and the options it runs with.
  std::vector<ViewerPaneSource> PaneSources() const;
  ViewerOptions CurrentOptions() const;
  void UpdateLocationPane(const ViewerComparison& comparison);
  // The language of the first source's file name in the Text view (None otherwise or without
  // one), and the text colour of each token kind in the theme's syntax colours.
  SyntaxLanguage SyntaxColouring(TokenColours& tokenColours);
  // Every text pane's colouring for comparison from its laid colours (LayPaneColours).
  void PreparePaneColourings(const ViewerComparison& comparison, std::vector<PaneColourLayers> layers);
  // Colours pane's lines in view and a screen above and below them; nothing while it is frozen.
  void ColourPaneView(SourcePane& pane);
  // Puts every colour of the pane holding text into it, before an edit moves its lines.
  void ColourWholePane(const wxTextCtrl* text);
  // Forgets the current-line highlight: the panes were rewritten.
  void ResetCurrentLine();
  // Queued after construction: when two sources differ only in line endings, offers to view
  // them normalised or to rewrite them on disk with LF line ends.
  void CheckLineEndingDifferences();
  void FixLineEndingsOnDisk(std::pair<size_t, size_t> pair);

  // The colour key: a swatch per entry of ColourKeyEntries over the theme's current colours.
  // A click picks another colour for the theme in memory (the theme file is not written) and
  // repaints the panes.
  void BuildColourKey();
  void AddColourKeySwatch(wxColour& themeColour, const std::string& caption);
  void OnSwatchClick(wxPanel* swatch, wxColour& themeColour);

  // Options.
  void SaveOptions();  // all nine; a failure is logged
  // Whether a pane's lines wrap: with "Wrap Lines", and always where the pane says why its file
  // cannot be read.
  bool WrapsPane(const SourcePane& pane) const;
  void BindOptionHandlers();

  // Navigation and keys.
  void BindNavigationHandlers();
  void ShowCurrentDiff();
  void OnCharHook(wxKeyEvent& event);
  void OnNotesShortcut(wxKeyEvent& event);

  // Notes, find, print, export and the PDF encoding.
  void BindNoteHandlers();
  void BindOutputHandlers();  // Find, Print and Export
  void BindPdfHandlers();
  // The panes' text controls, and the merge result's while it shows, as export columns.
  std::vector<ExportColumn> ExportColumns() const;
  // The pane whose text control has the focus, else the first; null without panes.
  SourcePane* SearchedPane();

  // Edits, the close guard and copying.
  bool HasUnsavedEdits() const;
  void MarkPaneClean(size_t index);  // the Save button disabled, "* " gone with the last edit

  // Saving panes.
  void OnPaneSaveButton(wxCommandEvent& event);
  void SaveFocusedPane();  // Ctrl+S: the focused pane, else the first modified one
  PaneDisplayOptions DisplayOptionsOf(size_t index) const;
  bool RefusePaneWrite(size_t index);  // true, after saying why, while the pane shows other text
  bool RefuseCopyInto(const wxTextCtrl* target);  // RefusePaneWrite for target's pane
  // The file text of pane index as a save writes it; nothing, after saying why under "Save
  // Failed", when the file's code page cannot hold a character of the pane.
  std::optional<std::string> PaneFileText(size_t index);
  bool CommitsToGitHub(size_t index) const;
  void CommitSourcePaneToGitHub(size_t index);
  void OnCloseWindow(wxCloseEvent& event);
  void OnPaneTextChanged(wxCommandEvent& event);
  void OnPaneCopy(wxClipboardTextEvent& event);

  // Synchronised scrolling.
  enum class ScrollRequest { LineDown, LineUp, PageDown, PageUp };
  void BindTextPaneEvents(wxTextCtrl* pane);
  // A scroll of pane's own (scroll bar, GTK's scrolling) is followed as a thumb track and release.
  void FollowPaneScrolling(SourcePane& pane);
  SourcePane* PaneOf(const wxTextCtrl* text);
  void OnPaneKeyDown(wxKeyEvent& event);
  void OnPaneNavigationKey(wxKeyEvent& event);
  void OnPaneMouseWheel(wxMouseEvent& event);
  void OnPaneScrollStep(wxScrollWinEvent& event, ScrollRequest request);
  static void Step(PaneScroller& scroller, ScrollRequest request);
  void ScrollAllPanes(ScrollRequest request);
  // Defers SyncMergePaneFromSource with the first pane while the merge pane is shown.
  void QueueMergeSyncFromFirstPane();
  // Puts target at the share of its scroll range that source's position is of source's range;
  // nothing when source's range is negative.
  static void SetShareOfRange(PaneScroller& target, const PaneScroller::ScrollInfo& source);
  void OnPaneThumbTrack(wxTextCtrl* source);
  void OnPaneThumbRelease(wxTextCtrl* source);
  void AlignPanesToSource(wxTextCtrl* source);
  void QueueViewportUpdate();
  void UpdateLocationViewport();
  void OnSize(wxSizeEvent& event);

  // The merge pane.
  void BindMergeHandlers();
  void OnMergeToggle(wxCommandEvent& event);
  void OnMergeModeChanged(wxCommandEvent& event);
  void SaveMergeResult(wxCommandEvent& event);
  void ColourMergeLines(const std::vector<MergePaneLineColour>& colours);
  bool IsMergeControl(const wxObject* object) const;
  // The scroll coupling of the shown merge pane with the source panes, each guarded by
  // scrollSyncInProgress so that neither starts the other.
  void SyncMergePaneFromSource(wxTextCtrl* source);
  void SyncSourcePanesFromMerge();

  // Image mode.
  void BindImageHandlers();
  void ShowZoom(int32_t percent);
  void OnZoomSlider(wxCommandEvent& event);
  void OnFitToWindow(wxCommandEvent& event);
  void OnOverlayToggled(wxCommandEvent& event);
  void OnTransparencySlider(wxCommandEvent& event);

  NWayDiffViewerModel viewerModel{GrammarRuleSignificanceScorer(), kDefaultClusterCount};
};

}  // namespace Tarnwell
