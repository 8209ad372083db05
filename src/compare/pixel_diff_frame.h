#pragma once
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

#include <string>

class wxButton;
class wxPaintEvent;
class wxScrollEvent;
class wxSlider;
class wxStaticText;

namespace Tarnwell {

// A scrolled pane that draws one image scaled by a factor, or "No image" without one.
class PixelDiffPanel : public wxScrolledWindow {
 public:
  explicit PixelDiffPanel(wxWindow* parent);

  // Shows image (possibly not valid) at scale.
  void ShowImage(const wxImage& shown, double factor);
  // Keeps the image and draws it at factor.
  void SetScale(double factor);
  const wxImage& Image() const { return image; }
  const wxBitmap& Bitmap() const { return bitmap; }

 private:
  void UpdateBitmap();
  void OnPaint(wxPaintEvent& event);

  wxImage image;
  wxBitmap bitmap;
  double scale = 1.0;

  wxDECLARE_EVENT_TABLE();
};

// Two image files side by side at a common zoom, each with an info line, their pixel difference
// (shown in the right pane on request and exported as PNG) and a line counting the pixels that
// differ. No command opens it. Everything runs on the user-interface thread.
class PixelDiffFrame : public wxFrame {
 public:
  // Shows the two images when paths are given.
  PixelDiffFrame(wxWindow* parent, const std::string& left = {}, const std::string& right = {});

  // The difference of two images after each is scaled (nearest neighbour) to the smaller width
  // and height: per RGB byte min(4 * |L - R|, 255). Not valid when either has no pixels.
  static wxImage ComputeDiffImage(const wxImage& left, const wxImage& right);
  static std::string DescribeImage(const wxImage& image, const std::string& path);

 private:
  void CreateControls();
  void ReloadImages();
  void UpdateStats();
  void ApplyZoom();

  void OnZoomScroll(wxScrollEvent& event);
  void OnToggleDiff(wxCommandEvent& event);
  void OnExportDiff(wxCommandEvent& event);
  void OnSelectLeft(wxCommandEvent& event);
  void OnSelectRight(wxCommandEvent& event);
  // Asks for an image titled title; true with path set when one was chosen.
  bool ChooseImage(const wxString& title, std::string& path);

  std::string leftPath;
  std::string rightPath;
  wxImage diffImage;
  bool showingDiff = false;
  double zoom = 1.0;
  PixelDiffPanel* leftPanel = nullptr;
  PixelDiffPanel* rightPanel = nullptr;
  wxStaticText* leftInfo = nullptr;
  wxStaticText* rightInfo = nullptr;
  wxSlider* zoomSlider = nullptr;
  wxStaticText* zoomLabel = nullptr;
  wxStaticText* statsLabel = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
