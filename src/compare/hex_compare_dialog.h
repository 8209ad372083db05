#pragma once
#include <wx/dialog.h>

#include <string>

#include "compare/model/hex_dump.h"

class wxCloseEvent;
class wxMouseEvent;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// "Hex Viewer (<path>...)": the first mebibyte of one file as a coloured hex dump, with a
// Ctrl+wheel font zoom of 6 to 48 points. The constructor shows the dialog; its opener then runs
// it modally and deletes it afterwards. The close box and "Close" end the modal run with
// wxID_CLOSE and never destroy the dialog themselves. Everything runs on the user-interface thread.
class HexCompareDialog : public wxDialog {
 public:
  HexCompareDialog(wxWindow* parent, const std::string& path);

 private:
  void CreateControls(const std::string& path);
  void RenderSingle();
  void OnPaneMouseWheel(wxMouseEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  std::string filePath;
  LeadingBytes firstBytes;
  wxTextCtrl* firstPane = nullptr;
  wxStaticText* firstLabel = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
