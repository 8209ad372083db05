#pragma once
#include <string>
#include <vector>

#include "compare/model_canvas.h"

namespace Tarnwell {

// A canvas of the pair view: lit sand-coloured fill with a wire overlay, the model's message
// drawn over the scene, and at most one partner that follows it while linked.
class PairModelCanvas : public ModelCanvas {
 public:
  PairModelCanvas(wxWindow* parent, LoadedModel model, const wxSize& size);

  void SetFollowers(const std::vector<ModelCanvas*>& followers) override {
    partner = followers.empty() ? nullptr : followers.front();
  }
  std::vector<ModelCanvas*> Followers() const override {
    return partner == nullptr ? std::vector<ModelCanvas*>{} : std::vector<ModelCanvas*>{partner};
  }
  bool Render() override { return RenderLitScene(); }

 private:
  void OnPaint(wxPaintEvent&) override { PaintWithMessage(message); }

  std::string message;
  ModelCanvas* partner = nullptr;
};

}  // namespace Tarnwell
