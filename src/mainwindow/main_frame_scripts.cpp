// The script commands: Run Script (6051) and Scheduled Scripts (6107).
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "cli/script_engine.h"
#include "dialogs/task_scheduler_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/script_run.h"
#include "mainwindow/script_output_sink.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {

// Picks an existing script and runs it on this stack. Its output streams into a read-only,
// unwrapped teletype text box, shown modelessly during the run and modally afterwards so it can be
// read. Cancelling the picker opens nothing.
void MainFrame::OnRunScript(wxCommandEvent&) {
  wxFileDialog picker(this, wxS("Open Script File"), wxString(), wxString(),
                      ToWx(GtkFileDialogWildcard("TWL Scripts (*.twlscript)|*.twlscript|All files (*.*)|*.*")),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (picker.ShowModal() != wxID_OK) return;
  const std::string path = FromWx(picker.GetPath());

  wxDialog output(this, wxID_ANY, wxS("Script Output"), wxDefaultPosition, FromDIP(wxSize(620, 400)),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxTextCtrl(&output, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
  text->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  sizer->Add(text, 1, wxEXPAND | wxALL, FromDIP(6));
  auto* close = new wxButton(&output, wxID_OK, wxS("Close"));
  // Close stays disabled until the run has ended and a result has been appended below.
  close->Disable();
  sizer->Add(close, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(8));
  output.SetSizer(sizer);
  // The close box waits for the end of the run, as the Close button does.
  bool scriptRunning = true;
  // While the flag is set, a close that can be vetoed is refused. Otherwise Skip lets the dialog's
  // default close handling go on.
  output.Bind(wxEVT_CLOSE_WINDOW, [&scriptRunning](wxCloseEvent& event) {
    if (scriptRunning && event.CanVeto())
      event.Veto();
    else
      event.Skip();
  });

  ScriptOutputSink sink(text);
  ScriptEngine engine(sink.LogSink());
  ScriptResult result;
  {
    // The script runs on this stack: nothing but the output window may start another command
    // (or close this window) until it has ended.
    wxWindowDisabler others(&output);
    output.Show();
    // Lets the events waiting after Show be handled before the run takes over this stack and
    // events are no longer processed.
    YieldToWaitingEvents();
    // The second callback feeds lines through the engine's log, so they land in the same sink as
    // the script's own output.
    result = RunScriptCatching([&] { return engine.RunFile(path); },
                               [&engine](const std::string& line) { engine.Log(line); });
    // Flushed inside the scope, so all buffered output is already in the text box when the
    // completion text is appended after it.
    sink.Flush();
  }
  text->AppendText(ToWx(ScriptCompletionText(result)));
  // The flag is cleared before ShowModal, so the close box and the Close button both work from
  // then on.
  scriptRunning = false;
  close->Enable();
  output.ShowModal();
}

void MainFrame::OnScheduledScripts(wxCommandEvent&) {
  std::unique_ptr<TaskScheduler> scheduler =
      services.makeTaskScheduler ? services.makeTaskScheduler() : CreateSystemTaskScheduler();
  TaskSchedulerDialog dialog(this, *scheduler);
  dialog.ShowModal();
}

}  // namespace Tarnwell
