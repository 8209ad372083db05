/*
 * Builds the model comparison dialog. It reads each file with the facet order of the variant's
 * style and makes one canvas of the variant's class per model, in a row, each under a label. Below
 * them it adds the link checkbox, a hint, Reset View and Close. The canvases stay in views in file
 * order. Ticking the checkbox asks ModelLinks for each view's follower indexes and hands the
 * matching canvases to that view, and reset sends the reset angles to every view.
 */
#include "compare/model_compare_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "compare/close_handlers.h"
#include "compare/multi_model_canvas.h"
#include "compare/pair_model_canvas.h"
#include "compare/plain_model_canvas.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

std::vector<LoadedModel> ReadModels(const std::vector<std::string>& paths, ModelViewVariant variant) {
  // The busy cursor lasts until the function returns, so it covers every file read.
  wxBusyCursor busy;
  std::vector<LoadedModel> models;
  for (const std::string& path : paths) models.push_back(ReadModelFile(path, StyleOf(variant).facetOrder));
  return models;
}

ModelCanvas* MakeCanvas(wxWindow* parent, ModelViewVariant variant, LoadedModel model, const wxSize& size) {
  switch (variant) {
    case ModelViewVariant::kMulti:
      return new MultiModelCanvas(parent, std::move(model), size);
    case ModelViewVariant::kPair:
      return new PairModelCanvas(parent, std::move(model), size);
    case ModelViewVariant::kPlain:
      // Plain falls through to the plain canvas, as does any value not listed, so a canvas is
      // always returned.
      break;
  }
  return new PlainModelCanvas(parent, std::move(model), size);
}

// The smallest canvas: squares that share about 1000 pixels of width, from 200 to 400 a side.
wxSize CanvasSize(const wxWindow* window, size_t count) {
  // 1000 is shared by the count and clamped: 2 models give 500, which becomes 400; 3 give 333; 6
  // give 166, which becomes 200; 0 is treated as 1 and gives 400. FromDIP then scales the result
  // for the display.
  const int side = std::clamp(1000 / static_cast<int>(std::max<size_t>(count, 1)), 200, 400);
  return window->FromDIP(wxSize(side, side));
}

wxString CanvasLabel(const std::string& name, const LoadedModel& model) {
  // When the model carries a message the label leaves out the facet count.
  if (!model.message.empty()) return ToWx(name);
  return ToWx(name + "  (" + std::to_string(model.facets.size()) + " facets)");
}

}  // namespace

wxBEGIN_EVENT_TABLE(ModelCompareDialog, wxDialog)
  EVT_CHECKBOX(wxID_ANY, ModelCompareDialog::OnLinkViews)
  EVT_BUTTON(wxID_RESET, ModelCompareDialog::OnResetViews)
wxEND_EVENT_TABLE()

ModelCompareDialog::ModelCompareDialog(wxWindow* parent, ModelViewVariant variant,
                                       const std::vector<std::string>& paths, const std::vector<std::string>& names)
    : ModelCompareDialog(parent, variant, ReadModels(paths, variant), names) {}

ModelCompareDialog::ModelCompareDialog(wxWindow* parent, ModelViewVariant variant, std::vector<LoadedModel> models,
                                       const std::vector<std::string>& names)
    : wxDialog(parent, wxID_ANY, wxS("3D Model Comparison"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      variant(variant) {
  auto* canvasRow = new wxBoxSizer(wxHORIZONTAL);
  const wxSize canvasSize = CanvasSize(this, models.size());
  for (size_t i = 0; i < models.size(); ++i) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // When names is shorter than models, the remaining canvases get an empty label.
    column->Add(new wxStaticText(this, wxID_ANY, CanvasLabel(i < names.size() ? names[i] : "", models[i])), 0,
                wxBOTTOM, FromDIP(4));
    ModelCanvas* canvas = MakeCanvas(this, variant, std::move(models[i]), canvasSize);
    // The minimum size keeps each canvas at least as large as the computed square when the dialog
    // is fitted.
    canvas->SetMinSize(canvasSize);
    column->Add(canvas, 1, wxEXPAND);
    canvasRow->Add(column, 1, wxEXPAND | wxALL, FromDIP(6));
    views.push_back(canvas);
  }

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  linkCheck = new wxCheckBox(this, wxID_ANY, wxS("Link views"));
  buttonRow->Add(linkCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  buttonRow->Add(new wxStaticText(this, wxID_ANY, wxS("Drag to turn, scroll to zoom")), 0, wxALIGN_CENTER_VERTICAL);
  buttonRow->AddStretchSpacer();
  buttonRow->Add(new wxButton(this, wxID_RESET, wxS("Reset View")), 0, wxRIGHT, FromDIP(6));
  auto* closeButton = new wxButton(this, wxID_CLOSE, wxS("Close"));
  buttonRow->Add(closeButton);
  closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButton(*this); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { CloseOnEscape(*this, event); });

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(canvasRow, 1, wxEXPAND | wxALL, FromDIP(6));
  top->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);
  // Set after SetSizerAndFit, so this smaller minimum replaces the fitted one and the user can
  // shrink the dialog below its first size.
  SetMinSize(FromDIP(wxSize(480, 360)));
  CentreOnParent();
}

void ModelCompareDialog::OnLinkViews(wxCommandEvent& event) {
  const auto links = ModelLinks(StyleOf(variant).linking, views.size(), event.IsChecked());
  // When ModelLinks gives nothing, every view keeps its current followers.
  if (!links) return;
  for (size_t i = 0; i < views.size(); ++i) {
    std::vector<ModelCanvas*> followers;
    // Each inner list holds indexes into views, so (*links)[i] = {1, 2} makes views 1 and 2 follow
    // view i.
    for (size_t other : (*links)[i]) followers.push_back(views[other]);
    views[i]->SetFollowers(followers);
  }
}

void ModelCompareDialog::OnResetViews(wxCommandEvent&) {
  // SetAngles does not pass angles to followers, so each view is reset on its own, whether linked
  // or not.
  for (ModelCanvas* view : views) view->SetAngles(ResetModelView());
}

}  // namespace Tarnwell
