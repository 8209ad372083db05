#pragma once
#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

namespace Tarnwell {

// "Compare Clipboard Text": two side-by-side text panes, "Text A:" starting with the
// clipboard's text and "Text B:" empty, with "Compare" (wxID_OK) and "Cancel". The caller
// shows it with ShowModal and then reads the texts.
class ClipboardCompareDialog : public wxDialog {
 public:
  explicit ClipboardCompareDialog(wxWindow* parent);

  // The panes' texts as UTF-8 with LF line ends, as they are compared.
  std::string TextA() const;
  std::string TextB() const;

 private:
  wxTextCtrl* textA = nullptr;
  wxTextCtrl* textB = nullptr;
};

}  // namespace Tarnwell
