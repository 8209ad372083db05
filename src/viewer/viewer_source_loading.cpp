// Filling the viewer's panes: each source's file as loaded, and the view modes.
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/atomic_file.h"
#include "platform/gui/pane_wrap.h"
#include "platform/gui/pane_buffer.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "viewer/gutter_panel.h"
#include "viewer/model/pane_loading.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

void NWayDiffViewerDialog::LoadTextPane(size_t index, const std::string& path) {
  if (index >= sourcePanes.size() || sourcePanes[index].text == nullptr) return;
  SourcePane& pane = sourcePanes[index];
  PaneFileLoad load = LoadPaneFile(path);
  pane.content = std::move(load.content);
  pane.fileState = load.state;
  pane.readError = std::move(load.readError);
  const bool loaded = pane.fileState == PaneFileState::Loaded;
  suppressEditTracking = true;
  pane.colouring = PaneColouring();
  if (loaded)
    SetPaneText(pane.text, PaneTextOf(pane.content));
  else
    pane.text->ChangeValue(ToWx(pane.readError));
  pane.text->SetEditable(loaded);
  SetWrap(pane.text, WrapsPane(pane));  // why a file cannot be read shows whole
  // The theme's pane colours (the toolkit's own where they agree with it), again for a reload
  // after the file appeared; the syntax colours are chosen for that background.
  const ThemeColours& theme = ThemeManager::Instance()->current;
  const wxVisualAttributes toolkit = pane.text->GetDefaultAttributes();
  const wxColour background = theme.textbg == toolkit.colBg ? wxNullColour : theme.textbg;
  const wxColour text = theme.texttxt == toolkit.colFg ? wxNullColour : theme.texttxt;
  pane.text->SetBackgroundColour(loaded ? background : ToWxColour(kMissingPaneBackground));
  pane.text->SetForegroundColour(loaded ? text : wxNullColour);
  suppressEditTracking = false;
  // A gutter copies only between two panes that show their files.
  for (size_t i = 1; i < sourcePanes.size(); ++i)
    if (sourcePanes[i].gutter != nullptr)
      sourcePanes[i].gutter->copies = sourcePanes[i].fileState == PaneFileState::Loaded &&
                                      sourcePanes[i - 1].fileState == PaneFileState::Loaded;
}

void NWayDiffViewerDialog::LoadImagePane(size_t index, const std::string& path) {
  if (index >= sourcePanes.size() || sourcePanes[index].image == nullptr) return;
  SourcePane& pane = sourcePanes[index];
  if (path.empty()) {
    pane.imageInfo->SetLabel(ToWx(FileNotFoundText(index)));
    pane.imageScroller->SetBackgroundColour(ToWxColour(kMissingPaneBackground));
    return;
  }
  // The bytes are read here and decoded from memory, so a path that is not UTF-8 still loads.
  wxImage image;
  std::string bytes;
  if (ReadWholeFileBytes(path, bytes)) {
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY)) image = wxImage();
  }
  if (!image.IsOk()) {
    pane.imageInfo->SetLabel(ToWx(ImageLoadFailedText(path, PathExists(path))));
    pane.imageScroller->SetBackgroundColour(ToWxColour(kMissingPaneBackground));
    return;
  }
  sourceImages[index] = image;
  pane.imageScroller->SetBackgroundColour(wxNullColour);
  pane.image->SetBitmap(wxBitmap(image));
  pane.imageInfo->SetLabel(ToWx(ImageSizeText(image.GetWidth(), image.GetHeight())));
  SizeImageScroller(pane, image.GetSize());
}

// The scrolled area follows the minimum of the sizer that holds the image and its label (the
// one item of the scroller's own sizer), so that minimum is where the size is set.
void NWayDiffViewerDialog::SizeImageScroller(SourcePane& pane, const wxSize& imageSize) {
  pane.imageScroller->GetSizer()->GetItem(size_t{0})->GetSizer()->SetMinSize(imageSize + wxSize(20, 50));
  pane.imageScroller->FitInside();
}

void NWayDiffViewerDialog::OnViewModeChoice(wxCommandEvent& event) {
  const int selection = event.GetSelection();
  const bool known = selection >= 0 && static_cast<unsigned>(selection) < viewChoice->GetCount();
  viewMode = ViewModeFromChoiceText(known ? FromWx(viewChoice->GetString(selection)) : std::string());
  RefreshView();
}

std::vector<std::string> NWayDiffViewerDialog::SourceContents() const {
  std::vector<std::string> contents;
  for (const SourcePane& pane : sourcePanes) contents.push_back(pane.content);
  return contents;
}

void NWayDiffViewerDialog::RefreshView() {
  if (isImageMode) return;
  if (viewMode == ViewMode::Hex)
    ShowHexView();
  else if (viewMode == ViewMode::WebView && isHtmlFile)
    ShowWebView();
  else if (viewMode == ViewMode::Markdown)
    ShowMarkdownView();
  else
    ShowTextView();
  if (mergeShown) UpdateMergePane();
}

void NWayDiffViewerDialog::ShowTextView() {
  ShowWebViews(false);
  RunComparison();
  Layout();
}

}  // namespace Tarnwell
