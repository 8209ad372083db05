// The constructors of the three model canvases and the plain view's own drawing.
#include <GL/gl.h>
#include <wx/dcclient.h>

#include "compare/model_gl_scene.h"
#include "compare/multi_model_canvas.h"
#include "compare/pair_model_canvas.h"
#include "compare/plain_model_canvas.h"

namespace Tarnwell {

// The base constructor takes model by reference and moves out only its facets. model.message is
// therefore still whole when this member is moved from it afterwards.
MultiModelCanvas::MultiModelCanvas(wxWindow* parent, LoadedModel model, const wxSize& size)
    : ModelCanvas(parent, ModelViewVariant::kMulti, std::move(model), size), message(std::move(model.message)) {}

PairModelCanvas::PairModelCanvas(wxWindow* parent, LoadedModel model, const wxSize& size)
    : ModelCanvas(parent, ModelViewVariant::kPair, std::move(model), size), message(std::move(model.message)) {}

PlainModelCanvas::PlainModelCanvas(wxWindow* parent, LoadedModel model, const wxSize& size)
    : ModelCanvas(parent, ModelViewVariant::kPlain, std::move(model), size) {}

// Unlike RenderLitScene, this version draws while the canvas is hidden, sets the clear colour
// every frame and draws no wire overlay.
bool PlainModelCanvas::Render() {
  if (context == nullptr) return false;
  SetCurrent(*context);
  if (!initialised) {
    SetUpModelLighting(style);
    initialised = true;
  }
  const wxSize size = GetClientSize() * GetContentScaleFactor();
  glViewport(0, 0, size.x, size.y);
  glClearColor(kModelClearColour[0], kModelClearColour[1], kModelClearColour[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A zero height gives aspect 1 instead of dividing by zero.
  const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
  SetUpModelCamera(style, Angles(), aspect, centre, scale);
  glColor3fv(style.fill.data());
  DrawModelFacets(facets, style.facetOrder, true);
  SwapBuffers();
  return true;
}

void PlainModelCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Render();
}

// Ends a drag only when one is on; EndDrag also releases the mouse if this canvas holds it.
void PlainModelCanvas::OnLeftUp(wxMouseEvent& event) {
  if (dragging) EndDrag();
  event.Skip();
}

}  // namespace Tarnwell
