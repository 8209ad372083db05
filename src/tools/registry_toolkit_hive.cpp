// The registry toolkit's hive backup and restore: a whole hive written to a ".reg" file and a
// ".reg" file merged back, through the HiveTool of the registry prefix in use.
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <future>

#include "platform/gui/text_edge.h"
#include "platform/registry_prefix.h"
#include "tools/model/hive_tool.h"
#include "tools/model/registry_export.h"
#include "tools/registry_toolkit_dialog.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// Filter for both file pickers, with .reg files first and then every file; it is converted by
// GtkFileDialogWildcard before each use.
constexpr char kRegFilter[] = "Registry Files (*.reg)|*.reg|All files (*.*)|*.*";

void Message(wxWindow* parent, const std::string& text, const std::string& title, long style) {
  wxMessageBox(ToWx(text), ToWx(title), style, parent);
}

// Runs job on a thread of its own while every window is disabled and the event loop keeps
// repainting them; its result, or -1 when it threw.
int RunWithWindowsDisabled(std::function<int()> job) {
  // wxWindowDisabler disables every top-level window and wxBusyCursor shows the busy cursor until
  // this function returns, so no second backup or restore can start while one runs.
  wxWindowDisabler disabler;
  wxBusyCursor busy;
  // std::launch::async forces a thread of its own; catching everything inside it turns an
  // exception into -1 instead of letting get() rethrow it on the GUI thread.
  std::future<int> result = std::async(std::launch::async, [job = std::move(job)] {
    try {
      return job();
    } catch (...) {
      return -1;
    }
  });
  // Polls every 20 ms and yields only UI-category events so the disabled windows keep repainting;
  // other event categories wait until the job is done.
  while (result.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
  }
  return result.get();
}

}  // namespace

void RegistryToolkitDialog::OnBackupHive(wxCommandEvent&) {
  // The first selected row, or -1 when none is selected.
  const long row = hiveList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0) {
    Message(this, "Select a hive to backup.", "No Selection", wxOK | wxICON_WARNING);
    return;
  }
  // Row 0 is HKEY_CURRENT_USER and any other row is HKEY_LOCAL_MACHINE; the name also gives the
  // default file name, e.g. HKEY_CURRENT_USER.reg.
  const std::string hive = row == 0 ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
  wxFileDialog dialog(this, wxS("Save Registry Backup"), wxString(), ToWx(hive + ".reg"), ToWx(GtkFileDialogWildcard(kRegFilter)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string path = FromWx(dialog.GetPath());
  // A path that IsSafeCommandArgument rejects is refused before any tool runs.
  if (!IsSafeCommandArgument(path)) {
    Message(this, "The selected output path contains unsupported command characters.", "Backup Failed",
            wxOK | wxICON_ERROR);
    return;
  }
  const HiveTool tool(ActiveRegistryPrefix());
  // tool, hive and path are captured by value, so the worker thread holds its own copies while
  // this handler waits; any nonzero code, including -1 from an exception, counts as failure.
  const int code = RunWithWindowsDisabled([tool, hive, path] { return tool.Export(hive, path); });
  if (code != 0) {
    Message(this, "reg export failed (code " + std::to_string(code) + ").", "Backup Failed", wxOK | wxICON_ERROR);
    return;
  }
  // Column 1 of the chosen row shows where that hive's last backup went.
  hiveList->SetItem(row, 1, ToWx(path));
  Message(this, "Backup complete: " + path, "Backup Done", wxOK | wxICON_INFORMATION);
}

void RegistryToolkitDialog::OnRestoreHive(wxCommandEvent&) {
  wxFileDialog dialog(this, wxS("Open Registry File to Restore"), wxString(), wxString(), ToWx(GtkFileDialogWildcard(kRegFilter)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string path = FromWx(dialog.GetPath());
  // The confirmation comes after the file is chosen but before the path check, so a refused path
  // is reported only after the user has agreed.
  const int answer = wxMessageBox(wxS("WARNING: This will merge the selected .reg file into the registry.\n"
                                      "Incorrect registry changes can harm your system.\n\nContinue?"),
                                  wxS("Confirm Restore"), wxYES_NO | wxICON_WARNING, this);
  if (answer != wxYES) return;
  if (!IsSafeCommandArgument(path)) {
    Message(this, "The selected registry file path contains unsupported command characters.", "Restore Failed",
            wxOK | wxICON_ERROR);
    return;
  }
  const HiveTool tool(ActiveRegistryPrefix());
  const int code = RunWithWindowsDisabled([tool, path] { return tool.Import(path); });
  if (code != 0) {
    Message(this, "reg import failed (code " + std::to_string(code) + ").", "Restore Failed", wxOK | wxICON_ERROR);
    return;
  }
  Message(this, "Restore complete.", "Restore Done", wxOK | wxICON_INFORMATION);
}

}  // namespace Tarnwell
