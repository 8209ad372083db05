#pragma once
#include <wx/dialog.h>
#include <wx/image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image_diff_viewer/model/exif_entry.h"
#include "image_diff_viewer/model/view_image_cache.h"
#include "image_diff_viewer/model/view_state.h"

class wxButton;
class wxChoice;
class wxListCtrl;
class wxMouseCaptureLostEvent;
class wxPanel;
class wxScrollEvent;
class wxSizer;
class wxSlider;
class wxStaticText;
class wxTimer;
class wxTimerEvent;

namespace Tarnwell {

// The modeless window that compares two image files: Side by Side, Overlay, Difference Map
// or Flicker, with zoom, fit, pan, rotation of image 2 in quarter degrees, dragging image 2
// over image 1, an automatic alignment search, swapping and saving what the canvas shows.
// Both images are turned upright by their EXIF orientation; the EXIF entries of both files
// are listed below the canvas.
//
// Create it on the heap and Show it; it destroys itself when closed (the "Close" button, the
// close box or Escape). A file that does not load leaves it open with a black canvas, after
// the message "Failed to load one or both images".
class ImageDiffViewer : public wxDialog {
 public:
  // path1 and path2 are the files (bytes, as the file system names them); label1 and label2
  // are shown with the sizes and above the EXIF lists (UTF-8).
  ImageDiffViewer(wxWindow* parent, const std::string& path1, const std::string& path2, const std::string& label1,
                  const std::string& label2);
  ~ImageDiffViewer() override;

 private:
  void CreateControls();
  wxPanel* CreateToolbar();
  wxPanel* CreateInfoPanel();
  wxSizer* CreateExifColumn(wxWindow* parent, wxListCtrl*& slot, const std::string& label);
  bool LoadImages();
  void ComputeSimilarity();
  void FillExifList(wxListCtrl* list, const std::vector<ExifEntry>& entries);
  void FitToWindow();
  void ZoomBy(double factor);
  void RefreshCanvas();

  void OnModeChanged(wxCommandEvent& event);
  void OnOpacityTrack(wxScrollEvent& event);
  void OnOpacityChanged(wxScrollEvent& event);
  void OnRotationChanged(wxScrollEvent& event);
  void OnAutoAlign(wxCommandEvent& event);
  void OnZoomIn(wxCommandEvent& event);
  void OnZoomOut(wxCommandEvent& event);
  void OnFit(wxCommandEvent& event);
  void OnActualSize(wxCommandEvent& event);
  void OnSwap(wxCommandEvent& event);
  void OnSaveComposite(wxCommandEvent& event);
  void OnClose(wxEvent& event);
  void OnFlickerTimer(wxTimerEvent& event);
  void OnCanvasPaint(wxPaintEvent& event);
  void OnCanvasMouse(wxMouseEvent& event);
  void OnCanvasCaptureLost(wxMouseCaptureLostEvent& event);
  void OnCharHook(wxKeyEvent& event);

  wxPanel* canvas = nullptr;
  wxChoice* modeChoice = nullptr;
  wxSlider* opacitySlider = nullptr;
  wxSlider* rotationSlider = nullptr;
  wxStaticText* rotationLabel = nullptr;
  wxButton* autoAlignButton = nullptr;
  wxStaticText* infoLabel = nullptr;
  wxStaticText* similarityLabel = nullptr;
  wxStaticText* dimensionsLabel = nullptr;
  wxListCtrl* exifList1 = nullptr;
  wxListCtrl* exifList2 = nullptr;
  wxButton* zoomInButton = nullptr;
  wxButton* zoomOutButton = nullptr;
  wxButton* fitButton = nullptr;
  wxButton* actualSizeButton = nullptr;
  wxButton* swapButton = nullptr;
  wxButton* saveButton = nullptr;
  wxImage image1;
  wxImage image2;
  std::string path1;
  std::string path2;
  std::string label1;
  std::string label2;
  ImageViewState view;  // mode, opacity, zooms, rotation, pan, offset and the flicker flag
  std::unique_ptr<wxTimer> flickerTimer;
  int64_t diffPixels = 0;
  int64_t totalPixels = 0;
  double similarity = 100.0;
  bool dragging = false;
  int32_t lastMouseX = 0;
  int32_t lastMouseY = 0;
  ViewImageCache imageCache;  // resampled, rotated and difference images of recent repaints

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
