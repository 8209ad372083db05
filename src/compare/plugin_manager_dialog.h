#pragma once
#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;
class wxStaticText;

namespace Tarnwell {
class FileViewerPluginRegistry;
}

// "Plugin Manager": lists the registered file viewer plugins (mark, name, extensions, source,
// status), shows the selected plugin's description and extensions, and switches plugins on and
// off with "Toggle Enable/Disable", a double click, Space or Enter on a row. A switch goes
// straight into the registry and lasts until the process ends; nothing is saved. The caller
// builds it on its stack and shows it with ShowModal; "Close" ends it with wxID_OK.
// (Declared outside the namespace Tarnwell, as the main window's plugin manager command names it.)
class PluginManagerDialog : public wxDialog {
 public:
  // A manager of the process-wide registry.
  explicit PluginManagerDialog(wxWindow* parent);
  // A manager of registry, which must outlive the dialog.
  PluginManagerDialog(wxWindow* parent, Tarnwell::FileViewerPluginRegistry& registry);

 private:
  // Fills the list from the registry, one row per plugin in registry order.
  void PopulateList();
  void OnItemSelected(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  void OnToggle(wxCommandEvent& event);
  // Flips the plugin of row and rewrites the row's mark and status; the details stay.
  void TogglePluginRow(long row);

  Tarnwell::FileViewerPluginRegistry& registry;
  wxListCtrl* pluginList = nullptr;
  wxStaticText* descriptionLabel = nullptr;  // first details line
  wxStaticText* extensionsLabel = nullptr;   // second details line

  wxDECLARE_EVENT_TABLE();
};
