#pragma once
#include <wx/glcanvas.h>

#include <string>
#include <vector>

#include "compare/model/model_file_reader.h"
#include "compare/model/model_view.h"
#include "compare/model/model_view_style.h"

namespace Tarnwell {

// One OpenGL view of a triangle model: dragging with the left button turns it (half a degree
// per pixel), the wheel zooms it, and every turn and zoom is copied to the canvases that follow
// this one (set by the dialog's link checkbox). The common part of MultiModelCanvas,
// PairModelCanvas and PlainModelCanvas, which differ in colours, facet layout, overlay and links
// as their ModelViewStyle says. A canvas is a child window of its dialog; the canvases it links
// to are its siblings, so no link outlives them.
class ModelCanvas : public wxGLCanvas {
 public:
  // A canvas of variant's style showing model (its facets in the style's FacetOrder), with the
  // reset view (pitch 20, yaw -30, zoom 1).
  ModelCanvas(wxWindow* parent, ModelViewVariant variant, LoadedModel&& model, const wxSize& size);
  ~ModelCanvas() override;

  ModelCanvas(const ModelCanvas&) = delete;
  ModelCanvas& operator=(const ModelCanvas&) = delete;

  ModelViewAngles Angles() const { return {pitch, yaw, zoom}; }
  // Takes angles (already within their limits) and redraws; the followers are left alone.
  void SetAngles(const ModelViewAngles& angles);

  // The canvases that copy this one's turns and zoom: every one given (multi and plain views),
  // or the first as the partner, none for an empty list (pair view).
  virtual void SetFollowers(const std::vector<ModelCanvas*>& followers) = 0;
  virtual std::vector<ModelCanvas*> Followers() const = 0;

  // Draws one frame of the scene and swaps it to the screen; false when nothing was drawn (the
  // canvas is hidden, has no context or no area). Painting calls it.
  virtual bool Render() = 0;

  size_t FacetCount() const { return facets.size(); }
  // The OpenGL context the canvas draws with; null when none could be made.
  wxGLContext* GetContext() const { return context; }

 protected:
  const ModelViewStyle& style;
  float pitch;
  float yaw;
  float zoom;
  wxGLContext* context = nullptr;
  std::vector<ModelFacet> facets;
  ModelVector centre;
  float scale;
  wxPoint lastMouse;
  bool dragging = false;
  bool initialised = false;

  // Render of the multi and pair views: lit fill, then the wire overlay for models of at most
  // kMaxWireOverlayFacets facets.
  bool RenderLitScene();
  // Their paint handler: Render, then message (when not empty) in red at (10, 10).
  void PaintWithMessage(const std::string& message);
  // Releases the mouse when this canvas holds it.
  void EndDrag();

  virtual void OnPaint(wxPaintEvent& event) = 0;
  virtual void OnLeftUp(wxMouseEvent& event);

 private:
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
