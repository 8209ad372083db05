/*
 * Draws a loaded triangle model with OpenGL, turns or zooms it with the mouse, and passes each
 * change on to the canvases linked to it. The constructor makes the context. RenderLitScene sets
 * lighting up once per canvas and then draws each frame, and PaintWithMessage draws the model's
 * message over the frame with a paint DC. A left press captures the pointer and starts a drag,
 * each motion turns the view by the distance from the last position, and a release or a lost
 * capture ends the drag. Angles reach followers through SetAngles, which never passes them on
 * again, so linked canvases cannot bounce a change back and forth.
 */
#include "compare/model_canvas.h"

#include <GL/gl.h>
#include <wx/arrstr.h>
#include <wx/dcclient.h>

#include "compare/model_gl_scene.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// RGBA and double buffered for SwapBuffers, with a 24-bit depth buffer that the lit scene's depth
// test needs.
wxGLAttributes CanvasAttributes() {
  wxGLAttributes attributes;
  attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
  return attributes;
}

// text broken into lines at blanks so that each fits width when drawn with dc (a word longer
// than width keeps a line of its own).
wxString WrapToWidth(wxDC& dc, const wxString& text, int width) {
  wxString wrapped;
  wxString line;
  // With no escape character every blank splits. A line is closed only when adding the next word
  // would pass width. For width 50 and "aa bb cc", where any two words with their blank measure
  // over 50, the result is "aa\nbb\ncc".
  for (const wxString& word : wxSplit(text, wxS(' '), wxS('\0'))) {
    const wxString candidate = line.empty() ? word : line + wxS(" ") + word;
    if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
      wrapped += line + wxS("\n");
      line = word;
    } else {
      line = candidate;
    }
  }
  return wrapped + line;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ModelCanvas, wxGLCanvas)
  EVT_PAINT(ModelCanvas::OnPaint)
  EVT_SIZE(ModelCanvas::OnSize)
  EVT_LEFT_DOWN(ModelCanvas::OnLeftDown)
  EVT_LEFT_UP(ModelCanvas::OnLeftUp)
  EVT_MOTION(ModelCanvas::OnMotion)
  EVT_MOUSEWHEEL(ModelCanvas::OnWheel)
  EVT_ERASE_BACKGROUND(ModelCanvas::OnEraseBackground)
  EVT_MOUSE_CAPTURE_LOST(ModelCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()

ModelCanvas::ModelCanvas(wxWindow* parent, ModelViewVariant variant, LoadedModel&& model, const wxSize& size)
    : wxGLCanvas(parent, CanvasAttributes(), wxID_ANY, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE),
      style(StyleOf(variant)),
      pitch(ResetModelView().pitch),
      yaw(ResetModelView().yaw),
      zoom(ResetModelView().zoom),
      facets(std::move(model.facets)),
      centre(model.centre),
      scale(model.scale) {
  // A context that fails is deleted and left null, so both Render versions then return false and
  // draw nothing.
  context = new wxGLContext(this);
  if (!context->IsOK()) {
    delete context;
    context = nullptr;
  }
}

ModelCanvas::~ModelCanvas() { delete context; }

void ModelCanvas::SetAngles(const ModelViewAngles& angles) {
  pitch = angles.pitch;
  yaw = angles.yaw;
  zoom = angles.zoom;
  Refresh(false);
}

bool ModelCanvas::RenderLitScene() {
  if (!IsShownOnScreen() || context == nullptr) return false;
  SetCurrent(*context);
  // Lighting and the clear colour are context state, so they are set only on the first frame drawn
  // with this canvas's context.
  if (!initialised) {
    SetUpModelLighting(style);
    glClearColor(kModelClearColour[0], kModelClearColour[1], kModelClearColour[2], 1.0f);
    initialised = true;
  }
  // Client size is in logical pixels, but the viewport needs physical ones on scaled displays.
  const wxSize size = GetClientSize() * GetContentScaleFactor();
  if (size.x < 1 || size.y < 1) return false;
  glViewport(0, 0, size.x, size.y);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetUpModelCamera(style, Angles(), static_cast<float>(size.x) / static_cast<float>(size.y), centre, scale);
  if (facets.empty()) {
    // An empty canvas still shows its clear colour (and the message drawn over it).
    glDisable(GL_LIGHTING);
  } else {
    glColor3fv(style.fill.data());
    DrawModelFacets(facets, style.facetOrder, true);
    if (DrawsWireOverlay(style, facets.size())) DrawWireOverlay(style, facets);
  }
  SwapBuffers();
  return true;
}

void ModelCanvas::PaintWithMessage(const std::string& message) {
  wxPaintDC dc(this);
  Render();
  if (message.empty()) return;
  dc.SetTextForeground(wxColour(255, 0, 0));
  dc.DrawText(WrapToWidth(dc, ToWx(message), GetClientSize().x - 20), 10, 10);
}

void ModelCanvas::EndDrag() {
  dragging = false;
  if (HasCapture()) ReleaseMouse();
}

void ModelCanvas::OnSize(wxSizeEvent& event) {
  Refresh(true);
  event.Skip();
}

void ModelCanvas::OnLeftDown(wxMouseEvent& event) {
  dragging = true;
  lastMouse = event.GetPosition();
  if (!HasCapture()) CaptureMouse();
  event.Skip();
}

void ModelCanvas::OnLeftUp(wxMouseEvent& event) {
  EndDrag();
  event.Skip();
}

void ModelCanvas::OnMotion(wxMouseEvent& event) {
  // Skipped first so that other handlers still get the motion even when no drag is on.
  event.Skip();
  if (!dragging) return;
  const wxPoint position = event.GetPosition();
  ModelViewAngles angles = Angles();
  ApplyModelDrag(angles, position.x - lastMouse.x, position.y - lastMouse.y);
  lastMouse = position;
  SetAngles(angles);
  // Followers take this canvas's pitch and yaw but keep their own zoom, and their SetAngles does
  // not reach their own followers.
  for (ModelCanvas* follower : Followers()) {
    follower->SetAngles({pitch, yaw, follower->zoom});
  }
}

void ModelCanvas::OnWheel(wxMouseEvent& event) {
  event.Skip();
  ModelViewAngles angles = Angles();
  ApplyModelWheel(angles, event.GetWheelRotation());
  SetAngles(angles);
  for (ModelCanvas* follower : Followers()) {
    // Followers take only the new zoom and keep their own pitch and yaw.
    follower->SetAngles({follower->pitch, follower->yaw, zoom});
  }
}

// Doing nothing here leaves the GL clear as the only erase, so the window is not blanked before
// each frame.
void ModelCanvas::OnEraseBackground(wxEraseEvent&) {}

// The capture is already gone, so only the drag flag is reset and later motion no longer turns the
// view.
void ModelCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) { dragging = false; }

}  // namespace Tarnwell
