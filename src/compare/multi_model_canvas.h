#pragma once
#include <string>
#include <vector>

#include "compare/model_canvas.h"

namespace Tarnwell {

// A canvas of the multi-model view: lit blue-grey fill with a wire overlay, the model's message
// drawn over the scene, and every other view of the dialog following it while linked.
class MultiModelCanvas : public ModelCanvas {
 public:
  MultiModelCanvas(wxWindow* parent, LoadedModel model, const wxSize& size);

  void SetFollowers(const std::vector<ModelCanvas*>& followers) override { linked = followers; }
  std::vector<ModelCanvas*> Followers() const override { return linked; }
  bool Render() override { return RenderLitScene(); }

 private:
  void OnPaint(wxPaintEvent&) override { PaintWithMessage(message); }

  std::string message;
  std::vector<ModelCanvas*> linked;
};

}  // namespace Tarnwell
