#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace Tarnwell {

// The built-in user guide: a heading and a notebook of seven read-only text pages, with
// "Close" (wxID_CLOSE) and Escape ending it. The caller builds it on its stack and runs
// ShowModal, whose result carries no meaning.
class HelpDialog : public wxDialog {
 public:
  explicit HelpDialog(wxWindow* parent);
  ~HelpDialog() override;

 private:
  void BuildPages();

  wxNotebook* notebook = nullptr;
};

}  // namespace Tarnwell
