// The main window's theme commands: the colour settings dialog and the next base theme.
#include <wx/msgdlg.h>

#include "mainwindow/main_frame.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "presentation/windows/colour_settings_frame.h"

namespace Tarnwell {

// Modal; only OK goes on. ThemeManager then applies the theme starting from this frame, and
// Refresh(true) repaints the frame with its background erased.
void MainFrame::OnColourSettings(wxCommandEvent&) {
  ColourSettingsFrame dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  ThemeManager::Instance()->ApplyToAllWindows(this);
  Refresh(true);
}

void MainFrame::OnNextTheme(wxCommandEvent&) {
  ThemeManager* theme = ThemeManager::Instance();
  // The base theme is cycled before the name is read, so the box names the theme just applied; the
  // box has no parent window.
  theme->CycleBaseTheme();
  theme->ApplyToAllWindows(this);
  wxMessageBox(ToWx(theme->GetBaseThemeName() +
                    " theme applied! Restart the application or reopen dialogs to see full effect."),
               wxS("Theme Changed"), wxOK | wxICON_INFORMATION, nullptr);
  Refresh(true);
}

}  // namespace Tarnwell
