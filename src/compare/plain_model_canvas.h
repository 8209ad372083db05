#pragma once
#include <vector>

#include "compare/model_canvas.h"

namespace Tarnwell {

// A canvas of the plain view: lit blue fill without overlay or message; every other view of the
// dialog follows it while linked. Its painting is Render alone.
class PlainModelCanvas : public ModelCanvas {
 public:
  PlainModelCanvas(wxWindow* parent, LoadedModel model, const wxSize& size);

  void SetFollowers(const std::vector<ModelCanvas*>& followers) override { linked = followers; }
  std::vector<ModelCanvas*> Followers() const override { return linked; }
  // Draws the scene whenever the canvas has a context (whatever its size); true then.
  bool Render() override;

 private:
  void OnPaint(wxPaintEvent&) override;
  // Ends a drag only when one was going on.
  void OnLeftUp(wxMouseEvent& event) override;

  std::vector<ModelCanvas*> linked;
};

}  // namespace Tarnwell
