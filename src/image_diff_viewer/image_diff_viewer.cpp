// The image difference viewer: construction, layout, loading and the event table.
#include "image_diff_viewer/image_diff_viewer.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "image_diff_viewer/image_diff_viewer_ids.h"
#include "image_diff_viewer/model/image_diff_viewer_texts.h"
#include "image_diff_viewer/model/image_pair_loading.h"
#include "image_diff_viewer/model/pixel_similarity.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The toolbar's buttons are as wide as their labels with some padding, not the toolkit's
// minimum button width, so that the whole row fits the window's 1200 pixels; they keep the
// height of ordinary buttons.
wxButton* ToolbarButton(wxWindow* parent, int id, const wxString& label) {
  // wxBU_EXACTFIT lets the button shrink to its label. The minimum size then sets the width to the
  // label's text width plus 24 DIP and keeps the default button height. For example, a 20-pixel
  // label at 100% scaling gives a 44-pixel button.
  auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  button->SetMinSize(wxSize(button->GetTextExtent(label).GetWidth() + button->FromDIP(24),
                            wxButton::GetDefaultSize(parent).GetHeight()));
  return button;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ImageDiffViewer, wxDialog)
  EVT_CHOICE(kImageModeChoiceId, ImageDiffViewer::OnModeChanged)
  EVT_COMMAND_SCROLL_THUMBTRACK(kImageOpacitySliderId, ImageDiffViewer::OnOpacityTrack)
  EVT_COMMAND_SCROLL_THUMBRELEASE(kImageOpacitySliderId, ImageDiffViewer::OnOpacityChanged)
  EVT_COMMAND_SCROLL_CHANGED(kImageOpacitySliderId, ImageDiffViewer::OnOpacityChanged)
  EVT_COMMAND_SCROLL_TOP(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_BOTTOM(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_LINEUP(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_LINEDOWN(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_PAGEUP(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_PAGEDOWN(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_THUMBTRACK(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_THUMBRELEASE(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_COMMAND_SCROLL_CHANGED(kImageRotationSliderId, ImageDiffViewer::OnRotationChanged)
  EVT_BUTTON(kImageAutoAlignId, ImageDiffViewer::OnAutoAlign)
  EVT_BUTTON(kImageZoomInId, ImageDiffViewer::OnZoomIn)
  EVT_BUTTON(kImageZoomOutId, ImageDiffViewer::OnZoomOut)
  EVT_BUTTON(kImageFitId, ImageDiffViewer::OnFit)
  EVT_BUTTON(kImageActualSizeId, ImageDiffViewer::OnActualSize)
  EVT_BUTTON(kImageSwapId, ImageDiffViewer::OnSwap)
  EVT_BUTTON(kImageSaveId, ImageDiffViewer::OnSaveComposite)
  wx__DECLARE_EVT1(wxEVT_BUTTON, wxID_CLOSE, wxEventHandler(ImageDiffViewer::OnClose))
  wx__DECLARE_EVT1(wxEVT_CLOSE_WINDOW, wxID_ANY, wxEventHandler(ImageDiffViewer::OnClose))
  EVT_TIMER(kImageFlickerTimerId, ImageDiffViewer::OnFlickerTimer)
wxEND_EVENT_TABLE()
// clang-format on

ImageDiffViewer::ImageDiffViewer(wxWindow* parent, const std::string& firstPath, const std::string& secondPath,
                                 const std::string& firstLabel, const std::string& secondLabel)
    : wxDialog(parent, wxID_ANY, wxS("Image Difference Viewer"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX, wxS("dialog")),
      path1(firstPath),
      path2(secondPath),
      label1(firstLabel),
      label2(secondLabel) {
  // The initial size is 1200×800 DIP. FromDIP scales it for the display, so at 200% scaling the
  // window is 2400×1600 physical pixels.
  SetSize(FromDIP(wxSize(1200, 800)));
  // The controls must exist before LoadImages runs. LoadImages writes dimensionsLabel and both
  // EXIF lists and queues a call on canvas, and all of these are null until CreateControls has
  // run.
  CreateControls();
  // The timer is owned by the dialog and reported through EVT_TIMER to OnFlickerTimer. It does not
  // run until Flicker mode is chosen.
  flickerTimer = std::make_unique<wxTimer>(this, kImageFlickerTimerId);
  // The toolkit's image format handlers are registered here, before any image is loaded or a
  // composite is saved.
  wxInitAllImageHandlers();
  // On success, the similarity is computed, the canvas is painted and the zoom is fitted. On
  // failure, both images stay invalid, so the similarity label keeps its initial "100%" and the
  // lists keep their defaults.
  if (LoadImages()) {
    ComputeSimilarity();
    RefreshCanvas();
    // This fit uses the canvas's size before the first layout. LoadImages has already queued a
    // second fit for after layout, which corrects it.
    FitToWindow();
  } else {
    // The dialog is not closed here; it stays open and paints an empty black canvas.
    wxMessageBox(wxS("Failed to load one or both images"), wxS("Error"), wxOK | wxICON_ERROR, this);
  }
  Centre(wxBOTH);
  // wxEVT_CHAR_HOOK reaches the top-level window before the focused child, so Escape closes the
  // viewer even while a slider or list has focus.
  Bind(wxEVT_CHAR_HOOK, &ImageDiffViewer::OnCharHook, this);
}

ImageDiffViewer::~ImageDiffViewer() {
  // The timer is stopped first so that no tick is delivered while the dialog is being torn down;
  // the unique_ptr then deletes it.
  if (flickerTimer && flickerTimer->IsRunning()) flickerTimer->Stop();
}

// The layout is one vertical column: toolbar, canvas, info panel and a right-aligned Close row.
// Only the canvas has proportion 1, so it takes all extra height when the window is resized.
void ImageDiffViewer::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(CreateToolbar(), 0, wxEXPAND | wxALL, 5);

  canvas = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 600));
  canvas->SetBackgroundColour(*wxBLACK);
  canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);  // the paint handler clears it itself
  canvas->Bind(wxEVT_PAINT, &ImageDiffViewer::OnCanvasPaint, this);
  // Press, release and motion all go to OnCanvasMouse, which tells them apart itself.
  canvas->Bind(wxEVT_LEFT_DOWN, &ImageDiffViewer::OnCanvasMouse, this);
  canvas->Bind(wxEVT_LEFT_UP, &ImageDiffViewer::OnCanvasMouse, this);
  canvas->Bind(wxEVT_MOTION, &ImageDiffViewer::OnCanvasMouse, this);
  // The canvas captures the mouse while dragging, so losing that capture has to be handled to end
  // the drag.
  canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, &ImageDiffViewer::OnCanvasCaptureLost, this);
  column->Add(canvas, 1, wxEXPAND | wxALL, 5);

  column->Add(CreateInfoPanel(), 0, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  // wxID_CLOSE is routed by the event table to OnClose, the same handler as the window's close
  // box.
  buttons->Add(new wxButton(this, wxID_CLOSE, wxS("Close")), 0, wxALL, 5);
  column->Add(buttons, 0, wxEXPAND | wxALL, 5);
  SetSizer(column);
}

wxPanel* ImageDiffViewer::CreateToolbar() {
  auto* panel = new wxPanel(this);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(panel, wxID_ANY, wxS("Mode:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  modeChoice = new wxChoice(panel, kImageModeChoiceId);
  // OnModeChanged stores the selection index directly as view.mode. These entries must therefore
  // stay in the order the mode constants use.
  for (const wxString& mode : {wxS("Side by Side"), wxS("Overlay"), wxS("Difference Map"), wxS("Flicker")})
    modeChoice->Append(mode);
  modeChoice->SetSelection(0);
  row->Add(modeChoice, 0, wxRIGHT, 10);
  row->Add(new wxStaticText(panel, wxID_ANY, wxS("Opacity:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // The slider runs from 0 to 100 and starts at 50; the handlers divide the value by 100, so the
  // view starts at opacity 0.5.
  opacitySlider = new wxSlider(panel, kImageOpacitySliderId, 50, 0, 100, wxDefaultPosition, wxSize(150, -1),
                               wxSL_HORIZONTAL);
  row->Add(opacitySlider, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  rotationLabel = new wxStaticText(panel, wxID_ANY, wxS("Rotate: 0.0\u00b0"));
  row->Add(rotationLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // The slider works in quarter degrees, so −360..360 covers −90° to 90°. For example, a value of
  // 6 gives 1.5°. Auto Align sets the slider to the angle times 4.
  rotationSlider = new wxSlider(panel, kImageRotationSliderId, 0, -360, 360, wxDefaultPosition, wxSize(150, -1),
                                wxSL_HORIZONTAL);
  row->Add(rotationSlider, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  autoAlignButton = ToolbarButton(panel, kImageAutoAlignId, wxS("Auto Align"));
  autoAlignButton->SetToolTip(wxS("Automatically detect and apply rotation/offset to align images"));
  row->Add(autoAlignButton, 0, wxRIGHT, 10);
  zoomInButton = ToolbarButton(panel, kImageZoomInId, wxS("Zoom In"));
  row->Add(zoomInButton, 0, wxRIGHT, 2);
  zoomOutButton = ToolbarButton(panel, kImageZoomOutId, wxS("Zoom Out"));
  row->Add(zoomOutButton, 0, wxRIGHT, 2);
  fitButton = ToolbarButton(panel, kImageFitId, wxS("Fit"));
  row->Add(fitButton, 0, wxRIGHT, 2);
  actualSizeButton = ToolbarButton(panel, kImageActualSizeId, wxS("100%"));
  row->Add(actualSizeButton, 0, wxRIGHT, 10);
  swapButton = ToolbarButton(panel, kImageSwapId, wxS("Swap"));
  row->Add(swapButton, 0, wxRIGHT, 2);
  saveButton = ToolbarButton(panel, kImageSaveId, wxS("Save..."));
  row->Add(saveButton, 0);
  panel->SetSizer(row);
  return panel;
}

wxPanel* ImageDiffViewer::CreateInfoPanel() {
  auto* panel = new wxPanel(this);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* labels = new wxBoxSizer(wxHORIZONTAL);
  infoLabel = new wxStaticText(panel, wxID_ANY, wxS("Image information"));
  labels->Add(infoLabel, 1, wxALL, 5);
  // This initial text matches the similarity field's default of 100.0 and stays shown when loading
  // fails.
  similarityLabel = new wxStaticText(panel, wxID_ANY, wxS("Similarity: 100%"));
  labels->Add(similarityLabel, 0, wxALL, 5);
  dimensionsLabel = new wxStaticText(panel, wxID_ANY, wxS("Dimensions"));
  labels->Add(dimensionsLabel, 0, wxALL, 5);
  column->Add(labels, 0, wxEXPAND);

  auto* caption = new wxStaticText(panel, wxID_ANY, wxS("EXIF Metadata"));
  wxFont bold = panel->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  caption->SetFont(bold);
  column->Add(caption, 0, wxTOP | wxLEFT, 6);

  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  // exifList1 and exifList2 are passed by reference so that CreateExifColumn stores each new list
  // in its member. label1 and label2 are already set by the constructor's initialiser list at this
  // point.
  lists->Add(CreateExifColumn(panel, exifList1, label1), 1, wxEXPAND | wxRIGHT, 4);
  lists->Add(CreateExifColumn(panel, exifList2, label2), 1, wxEXPAND | wxRIGHT, 4);
  column->Add(lists, 0, wxEXPAND | wxALL, 4);
  panel->SetSizer(column);
  return panel;
}

wxSizer* ImageDiffViewer::CreateExifColumn(wxWindow* parent, wxListCtrl*& slot, const std::string& label) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(parent, wxID_ANY, ToWx(label)), 0, wxLEFT | wxBOTTOM, 2);
  slot = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 120),
                        wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  // FillExifList writes names into column 0 and values into column 1 through SetItem(row, 1, ...).
  slot->AppendColumn(wxS("Tag"), wxLIST_FORMAT_LEFT, 130);
  slot->AppendColumn(wxS("Value"), wxLIST_FORMAT_LEFT, 200);
  column->Add(slot, 1, wxEXPAND);
  return column;
}

bool ImageDiffViewer::LoadImages() {
  std::optional<LoadedImagePair> loaded = LoadImagePair(path1, path2);
  // On failure the images, the dimension text and the EXIF lists are left untouched.
  if (!loaded) return false;
  image1 = loaded->image1;
  image2 = loaded->image2;
  dimensionsLabel->SetLabel(ToWx(DimensionsText(label1, image1.GetWidth(), image1.GetHeight(), label2,
                                                image2.GetWidth(), image2.GetHeight())));
  FillExifList(exifList1, loaded->exif1);
  FillExifList(exifList2, loaded->exif2);
  // After the first layout the canvas has its real size.
  canvas->CallAfter([this] { FitToWindow(); });
  return true;
}

void ImageDiffViewer::FillExifList(wxListCtrl* list, const std::vector<ExifEntry>& entries) {
  // The list is emptied first so that filling it again does not append duplicates.
  list->DeleteAllItems();
  for (const ExifEntry& entry : entries) {
    // Each row is appended at the end, so the rows keep the order of entries.
    const long row = list->InsertItem(list->GetItemCount(), ToWx(entry.name));
    list->SetItem(row, 1, ToWx(entry.value));
  }
  // An empty entry list gets a single placeholder row with nothing in the Value column.
  if (entries.empty()) list->InsertItem(0, wxS("(no EXIF data)"));
}

void ImageDiffViewer::ComputeSimilarity() {
  // Nothing is computed unless both images are valid, so the counters and label keep their
  // defaults.
  if (!image1.IsOk() || !image2.IsOk()) return;
  // The call is qualified because an unqualified ComputeSimilarity here would find this member
  // function, not the free function that does the work.
  const PixelSimilarity result = Tarnwell::ComputeSimilarity(image1, image2);
  diffPixels = result.diffPixels;
  totalPixels = result.totalPixels;
  similarity = result.similarity;
  similarityLabel->SetLabel(ToWx(SimilarityText(result)));
}

// Destroy deletes this modeless window. The Close button and the window's close box both end here.
void ImageDiffViewer::OnClose(wxEvent&) { Destroy(); }

void ImageDiffViewer::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Destroy();
    return;
  }
  // Every key except Escape is passed on so the focused control still receives it.
  event.Skip();
}

}  // namespace Tarnwell
