// The main window's command table.
#include <wx/tglbtn.h>

#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"

namespace Tarnwell {

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_BUTTON(kIdCompare, MainFrame::OnCompare)
  EVT_MENU(kIdCompare, MainFrame::OnCompare)
  EVT_MENU(wxID_OPEN, MainFrame::OnCompare)
  EVT_TOGGLEBUTTON(kIdQuickFilterAll, MainFrame::OnQuickFilter)
  EVT_TOGGLEBUTTON(kIdQuickFilterAll + 1, MainFrame::OnQuickFilter)
  EVT_TOGGLEBUTTON(kIdQuickFilterAll + 2, MainFrame::OnQuickFilter)
  EVT_TOGGLEBUTTON(kIdQuickFilterAll + 3, MainFrame::OnQuickFilter)
  EVT_MENU(kIdToggleFiltersSuppressed, MainFrame::OnToggleFiltersSuppressed)
  EVT_MENU(wxID_EXIT, MainFrame::OnExit)
  EVT_CLOSE(MainFrame::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace Tarnwell
