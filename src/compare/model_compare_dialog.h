#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "compare/model/model_file_reader.h"
#include "compare/model/model_view_style.h"

class wxCheckBox;

namespace Tarnwell {

class ModelCanvas;

// "3D Model Comparison": one model canvas per file side by side, each under its file name, a
// "Link views" checkbox that makes the views follow each other as the variant links them, a
// "Reset View" button (5111) that returns every view to pitch 20, yaw -30, zoom 1, and "Close".
// The common shape of MultiModelDialog, PairModelDialog and PlainModelDialog; the caller shows
// it with ShowModal and deletes it.
class ModelCompareDialog : public wxDialog {
 public:
  // Reads each file at paths (a file that cannot be read shows its reason on its canvas; names
  // label the canvases, in the same order).
  ModelCompareDialog(wxWindow* parent, ModelViewVariant variant, const std::vector<std::string>& paths,
                     const std::vector<std::string>& names);
  // The same over models already read.
  ModelCompareDialog(wxWindow* parent, ModelViewVariant variant, std::vector<LoadedModel> models,
                     const std::vector<std::string>& names);

  // The canvases in file order.
  const std::vector<ModelCanvas*>& Views() const { return views; }

 private:
  void OnLinkViews(wxCommandEvent& event);
  void OnResetViews(wxCommandEvent& event);

  ModelViewVariant variant;
  std::vector<ModelCanvas*> views;
  wxCheckBox* linkCheck = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// Many models, every view linked to all others; opened for three or more model files.
class MultiModelDialog : public ModelCompareDialog {
 public:
  MultiModelDialog(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names)
      : ModelCompareDialog(parent, ModelViewVariant::kMulti, paths, names) {}
};

// Two models whose views follow each other; opened for two model files.
class PairModelDialog : public ModelCompareDialog {
 public:
  PairModelDialog(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names)
      : ModelCompareDialog(parent, ModelViewVariant::kPair, paths, names) {}
};

// The plain view: no overlay and no message, every view linked to all others.
class PlainModelDialog : public ModelCompareDialog {
 public:
  PlainModelDialog(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names)
      : ModelCompareDialog(parent, ModelViewVariant::kPlain, paths, names) {}
};

}  // namespace Tarnwell
