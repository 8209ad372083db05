/*
 * Loads two images, shows them side by side at a shared zoom, computes their per-pixel difference
 * and counts the pixels that differ. ReloadImages is the hub: it decodes both paths, hands the
 * images to the panels, sets the info lines, recomputes diffImage when both load, and refreshes
 * the stats line. UpdateStats reads the images back from the panels. The right panel doubles as
 * the diff view: the toggle swaps its image between diffImage and a fresh decode of rightPath. The
 * zoom is kept as one factor in the frame and pushed to both panels.
 */
#include "compare/pixel_diff_frame.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>

#include "compare/model/pixel_diff.h"
#include "engine/similarity/image_file_decoder.h"
#include "platform/atomic_file.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// Control ids used by the event table below.
enum {
  kZoomSliderId = 11999,
  kToggleDiffId = 12000,
  kExportDiffId = 12001,
  kSelectLeftId = 12002,
  kSelectRightId = 12003,
};

// Slider bounds in percent. OnZoomScroll divides the value by 100, so 100 is a factor of 1.0.
constexpr int kMinZoomPercent = 10;
constexpr int kMaxZoomPercent = 800;

// Passed through GtkFileDialogWildcard before it reaches the open dialog.
const wxString kImageFilter = wxS(
    "Image files (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff;*.tif;*.webp;*.ico)|*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff;*.tif;"
    "*.webp;*.ico|All files (*.*)|*.*");

// The image at path through the one decoder with the header-size check and pixel cap; not
// valid for an empty path, a refused or an unreadable file.
wxImage LoadImage(const std::string& path) {
  wxImage image;
  // Every failure returns a default wxImage, so callers only need to test IsOk.
  if (path.empty() || DecodeImageFile(path, image) != ImageDecodeOutcome::Decoded || !image.IsOk()) return wxImage();
  return image;
}

// Writes image as PNG to path, replacing any file there atomically; false when nothing was written.
bool SavePng(const wxImage& image, const std::string& path) {
  wxMemoryOutputStream encoded;
  {
    wxLogNull quiet;  // the caller reports the failure
    if (!image.SaveFile(encoded, wxBITMAP_TYPE_PNG)) return false;
  }
  // Copies the encoded PNG into a byte string for WriteFileAtomically.
  std::string bytes(encoded.GetLength(), '\0');
  encoded.CopyTo(bytes.data(), bytes.size());
  return WriteFileAtomically(path, bytes);
}

wxImage SizedTo(const wxImage& image, int width, int height) {
  // Already the requested size: the image is returned as it is, without rescaling.
  if (image.GetWidth() == width && image.GetHeight() == height) return image;
  return image.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
}

}  // namespace

wxBEGIN_EVENT_TABLE(PixelDiffPanel, wxScrolledWindow)
  EVT_PAINT(PixelDiffPanel::OnPaint)
wxEND_EVENT_TABLE()

PixelDiffPanel::PixelDiffPanel(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER) {
  SetBackgroundColour(wxColour(64, 64, 64));
  // Scrolls 10 pixels per step. The scrollable extent is the virtual size that UpdateBitmap sets.
  SetScrollRate(10, 10);
}

void PixelDiffPanel::ShowImage(const wxImage& shown, double factor) {
  image = shown;
  scale = factor;
  UpdateBitmap();
}

void PixelDiffPanel::SetScale(double factor) {
  scale = factor;
  UpdateBitmap();
}

void PixelDiffPanel::UpdateBitmap() {
  if (!image.IsOk()) {
    bitmap = wxBitmap();
    SetVirtualSize(0, 0);
    Refresh();
    return;
  }
  // Sizes are truncated and kept at least 1. For example, 640 pixels at 0.1 gives 64, and 5 pixels
  // at 0.1 gives 0, which is raised to 1.
  const int width = std::max(1, static_cast<int>(image.GetWidth() * scale));
  const int height = std::max(1, static_cast<int>(image.GetHeight() * scale));
  // The scaled bitmap is cached, so OnPaint only blits it and rescaling happens only on ShowImage
  // and SetScale.
  bitmap = wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
  SetVirtualSize(width, height);
  Refresh(true);
}

void PixelDiffPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Shifts the origin by the scroll position, so drawing at 0,0 scrolls with the pane.
  DoPrepareDC(dc);
  if (bitmap.IsOk()) {
    dc.DrawBitmap(bitmap, 0, 0, false);
    return;
  }
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(wxS("No image"), 10, 10);
}

wxBEGIN_EVENT_TABLE(PixelDiffFrame, wxFrame)
  EVT_COMMAND_SCROLL(kZoomSliderId, PixelDiffFrame::OnZoomScroll)
  EVT_BUTTON(kToggleDiffId, PixelDiffFrame::OnToggleDiff)
  EVT_BUTTON(kExportDiffId, PixelDiffFrame::OnExportDiff)
  EVT_BUTTON(kSelectLeftId, PixelDiffFrame::OnSelectLeft)
  EVT_BUTTON(kSelectRightId, PixelDiffFrame::OnSelectRight)
wxEND_EVENT_TABLE()

PixelDiffFrame::PixelDiffFrame(wxWindow* parent, const std::string& left, const std::string& right)
    : wxFrame(parent, wxID_ANY, wxS("Pixel Difference"), wxDefaultPosition, wxDefaultSize),
      leftPath(left),
      rightPath(right) {
  // Registers the wxWidgets image handlers. SavePng's PNG encoding depends on them.
  wxInitAllImageHandlers();
  CreateControls();
  // With neither path set nothing is loaded, and UpdateStats alone puts up the prompt.
  if (!leftPath.empty() || !rightPath.empty())
    ReloadImages();
  else
    UpdateStats();
}

void PixelDiffFrame::CreateControls() {
  auto* panel = new wxPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(panel, kSelectLeftId, wxS("Left Image...")), 0, wxALL, FromDIP(4));
  buttons->Add(new wxButton(panel, kSelectRightId, wxS("Right Image...")), 0, wxALL, FromDIP(4));
  buttons->Add(new wxButton(panel, kToggleDiffId, wxS("Show Diff")), 0, wxALL, FromDIP(4));
  buttons->Add(new wxButton(panel, kExportDiffId, wxS("Export Diff...")), 0, wxALL, FromDIP(4));
  buttons->AddStretchSpacer();
  buttons->Add(new wxStaticText(panel, wxID_ANY, wxS("Zoom:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(8));
  zoomSlider = new wxSlider(panel, kZoomSliderId, 100, kMinZoomPercent, kMaxZoomPercent, wxDefaultPosition,
                            FromDIP(wxSize(200, -1)));
  buttons->Add(zoomSlider, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(4));
  zoomLabel = new wxStaticText(panel, wxID_ANY, wxS("100%"), wxDefaultPosition, FromDIP(wxSize(48, -1)));
  buttons->Add(zoomLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
  sizer->Add(buttons, 0, wxEXPAND);

  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  // Builds one column: an info line, ellipsized in the middle so that long paths fit, above a
  // panel that takes the remaining height.
  auto addSide = [&](PixelDiffPanel*& pane, wxStaticText*& info) {
    auto* side = new wxBoxSizer(wxVERTICAL);
    info = new wxStaticText(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    side->Add(info, 0, wxEXPAND | wxALL, FromDIP(4));
    pane = new PixelDiffPanel(panel);
    side->Add(pane, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));
    panes->Add(side, 1, wxEXPAND);
  };
  addSide(leftPanel, leftInfo);
  addSide(rightPanel, rightInfo);
  sizer->Add(panes, 1, wxEXPAND);

  statsLabel = new wxStaticText(panel, wxID_ANY, wxEmptyString);
  sizer->Add(statsLabel, 0, wxEXPAND | wxALL, FromDIP(6));
  panel->SetSizer(sizer);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(panel, 1, wxEXPAND);
  SetSizer(outer);
  SetSize(FromDIP(wxSize(1000, 680)));
  SetMinSize(FromDIP(wxSize(640, 400)));
}

wxImage PixelDiffFrame::ComputeDiffImage(const wxImage& left, const wxImage& right) {
  if (!left.IsOk() || !right.IsOk()) return wxImage();
  // The smaller of each dimension is used. For example, 100x80 against 120x60 gives a 100x60
  // difference, and both images are scaled to that size.
  const int width = std::min(left.GetWidth(), right.GetWidth());
  const int height = std::min(left.GetHeight(), right.GetHeight());
  if (width <= 0 || height <= 0) return wxImage();
  const wxImage l = SizedTo(left, width, height);
  const wxImage r = SizedTo(right, width, height);
  // true clears the new image to black before DiffRgbBytes fills it.
  wxImage diff(width, height, true);
  // The byte count is computed in size_t so that width * height * 3 cannot overflow int on large
  // images.
  DiffRgbBytes(l.GetData(), r.GetData(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3,
               diff.GetData());
  return diff;
}

std::string PixelDiffFrame::DescribeImage(const wxImage& image, const std::string& path) {
  return DescribeImageLine(image.GetWidth(), image.GetHeight(), path);
}

void PixelDiffFrame::ReloadImages() {
  const wxImage left = LoadImage(leftPath);
  const wxImage right = LoadImage(rightPath);
  leftPanel->ShowImage(left, zoom);
  rightPanel->ShowImage(right, zoom);
  leftInfo->SetLabel(left.IsOk() ? ToWx(DescribeImage(left, leftPath)) : wxString(wxS("Failed to load")));
  rightInfo->SetLabel(right.IsOk() ? ToWx(DescribeImage(right, rightPath)) : wxString(wxS("Failed to load")));
  if (left.IsOk() && right.IsOk()) diffImage = ComputeDiffImage(left, right);
  UpdateStats();
}

void PixelDiffFrame::UpdateStats() {
  const wxImage& left = leftPanel->Image();
  const wxImage& right = rightPanel->Image();
  if (!left.IsOk() || !right.IsOk()) {
    statsLabel->SetLabel(wxS("Load two images to compare."));
    return;
  }
  if (diffImage.IsOk()) {
    // The product is formed in 64 bits for the same reason, before CountLitPixels walks the
    // difference.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(diffImage.GetWidth()) * static_cast<std::uint64_t>(diffImage.GetHeight());
    statsLabel->SetLabel(ToWx(DifferenceStatsLine(left.GetWidth(), left.GetHeight(), right.GetWidth(), right.GetHeight(),
                                                  CountLitPixels(diffImage.GetData(), pixels), pixels)));
    return;
  }
  // The fallback line is built from the four dimensions alone.
  statsLabel->SetLabel(ToWx(DifferentSizesStatsLine(left.GetWidth(), left.GetHeight(), right.GetWidth(), right.GetHeight())));
}

void PixelDiffFrame::ApplyZoom() {
  leftPanel->SetScale(zoom);
  rightPanel->SetScale(zoom);
  // The label shows the slider's percent. For example, 250 reads "250%" while zoom is 2.5.
  zoomLabel->SetLabel(wxString::Format(wxS("%d%%"), zoomSlider->GetValue()));
}

void PixelDiffFrame::OnZoomScroll(wxScrollEvent&) {
  // Dividing by 100.0 keeps the factor fractional. Integer division would turn 150 into 1.
  zoom = zoomSlider->GetValue() / 100.0;
  ApplyZoom();
}

void PixelDiffFrame::OnToggleDiff(wxCommandEvent& event) {
  showingDiff = !showingDiff;
  // wxDynamicCast yields null when the event did not come from a wxButton, and then the label is
  // left unchanged.
  if (auto* button = wxDynamicCast(event.GetEventObject(), wxButton)) {
    button->SetLabel(showingDiff ? wxS("Show Original") : wxS("Show Diff"));
    button->GetParent()->Layout();  // the longer label widens the button
  }
  // When the difference is requested but diffImage is not valid, and on every switch back,
  // rightPath is decoded again rather than taken from a cached image.
  rightPanel->ShowImage(showingDiff && diffImage.IsOk() ? diffImage : LoadImage(rightPath), zoom);
}

void PixelDiffFrame::OnExportDiff(wxCommandEvent&) {
  if (!diffImage.IsOk()) {
    wxMessageBox(wxS("No diff image to export. Load two images first."), wxS("Export Diff"), wxOK | wxICON_INFORMATION);
    return;
  }
  wxFileDialog chooser(this, wxS("Export Diff Image"), wxEmptyString, wxS("diff.png"), wxS("PNG images (*.png)|*.png"),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return;
  // SavePng returns false both when PNG encoding fails and when the atomic write fails.
  if (SavePng(diffImage, FromWx(chooser.GetPath())))
    wxMessageBox(wxS("Diff image saved."), wxS("Export Diff"), wxOK | wxICON_INFORMATION);
  else
    wxMessageBox(wxS("Failed to save diff image."), wxS("Export Diff"), wxOK | wxICON_ERROR);
}

bool PixelDiffFrame::ChooseImage(const wxString& title, std::string& path) {
  // wxFD_FILE_MUST_EXIST keeps the dialog from returning a path that does not exist.
  wxFileDialog chooser(this, title, wxEmptyString, wxEmptyString, ToWx(GtkFileDialogWildcard(FromWx(kImageFilter))), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) return false;
  path = FromWx(chooser.GetPath());
  return true;
}

void PixelDiffFrame::OnSelectLeft(wxCommandEvent&) {
  // The images are reloaded only after a choice is made. A cancelled dialog leaves the path and
  // the panes as they were.
  if (ChooseImage(wxS("Select Left Image"), leftPath)) ReloadImages();
}

void PixelDiffFrame::OnSelectRight(wxCommandEvent&) {
  if (ChooseImage(wxS("Select Right Image"), rightPath)) ReloadImages();
}

}  // namespace Tarnwell
