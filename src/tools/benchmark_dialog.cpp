/*
 * Runs the hashing benchmark from a dialog. The Run button starts a detached worker thread that
 * calls RunHashingBenchmark and queues, through a shared EventLink, one progress event per
 * reported row and then a final done event. On the GUI thread, OnProgress appends each row to the
 * log and moves the gauge, and OnDone restores the buttons. The running flag is set in OnRun and
 * cleared only in OnDone. While it is set, it blocks a second run, and both the Close button and a
 * vetoable close request leave the dialog open.
 */
#include "tools/benchmark_dialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <system_error>
#include <thread>

#include "platform/gui/event_link.h"
#include "platform/gui/text_edge.h"
#include "tools/model/hashing_benchmark.h"

namespace Tarnwell {

wxDEFINE_EVENT(EVT_BENCHMARK_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(EVT_BENCHMARK_DONE, wxCommandEvent);

namespace {

// Builds a heap event for the worker to pass to EventLink::Queue. Its id is 0, which the table's
// wxID_ANY entries accept, and value carries the percent for progress events.
wxCommandEvent* BenchmarkEvent(wxEventType type, const std::string& text, int value = 0) {
  auto* event = new wxCommandEvent(type, 0);
  event->SetString(ToWx(text));
  event->SetInt(value);
  return event;
}

}  // namespace

wxBEGIN_EVENT_TABLE(BenchmarkDialog, wxDialog)
  EVT_BUTTON(wxID_OK, BenchmarkDialog::OnRun)
  EVT_COMMAND(wxID_ANY, EVT_BENCHMARK_PROGRESS, BenchmarkDialog::OnProgress)
  EVT_COMMAND(wxID_ANY, EVT_BENCHMARK_DONE, BenchmarkDialog::OnDone)
wxEND_EVENT_TABLE()

BenchmarkDialog::BenchmarkDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Hashing Performance Benchmark"), wxDefaultPosition, wxSize(560, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      link(EventLink::To(this)) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY,
                               wxS("Creates 100 x 1 MB temporary files and hashes them using SHA-256\n"
                                   "across 1, 2, 4, 8 threads and your hardware maximum.\n"
                                   "Shows real-world throughput and thread scaling for this machine.")),
              0, wxALL, 10);
  column->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  logText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxHSCROLL | wxTE_DONTWRAP);
  logText->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  column->Add(logText, 1, wxEXPAND | wxALL, 10);
  progressGauge = new wxGauge(this, wxID_ANY, 100);
  column->Add(progressGauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  runButton = new wxButton(this, wxID_OK, wxS("Run Benchmark"));
  buttons->Add(runButton, 0, wxRIGHT, 8);
  closeButton = new wxButton(this, wxID_CLOSE, wxS("Close"));
  buttons->Add(closeButton);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizer(column);

  // The Close button has no event-table entry; it is bound here and does nothing while a run is
  // active.
  closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (!running) Destroy();
  });
  Bind(wxEVT_CLOSE_WINDOW, &BenchmarkDialog::OnCloseRequest, this);
  CentreOnParent();
}

// The worker keeps its own copy of link, so the link can outlive this dialog; it is cut here as
// the dialog goes.
BenchmarkDialog::~BenchmarkDialog() { link->Cut(); }

void BenchmarkDialog::OnCloseRequest(wxCloseEvent& event) {
  if (running && event.CanVeto()) {
    event.Veto();
    return;
  }
  Destroy();
}

void BenchmarkDialog::OnRun(wxCommandEvent&) {
  if (running) return;
  running = true;
  runButton->Disable();
  logText->Clear();
  progressGauge->SetValue(0);
  // hardware_concurrency may report 0; the value passes through BenchmarkHardwareThreads before
  // the header and the thread counts use it.
  const unsigned hardware = BenchmarkHardwareThreads(std::thread::hardware_concurrency());
  logText->AppendText(ToWx(BenchmarkHeader(hardware)));
  closeButton->Disable();
  try {
    // counts is computed here on the GUI thread and moved into the worker. target is captured by
    // value, so the progress callback's reference to it stays valid for the whole run.
    std::thread([target = link, counts = BenchmarkThreadCounts(hardware)] {
      const std::string ending = RunHashingBenchmark(counts, [&target](const std::string& row, int percent) {
        target->Queue(BenchmarkEvent(EVT_BENCHMARK_PROGRESS, row, percent));
      });
      target->Queue(BenchmarkEvent(EVT_BENCHMARK_DONE, ending));
    }).detach();
  } catch (const std::system_error& e) {
    // std::thread throws std::system_error when it cannot start a thread. A done event is then
    // built and handled directly, which logs the reason, re-enables both buttons and clears
    // running.
    wxCommandEvent done(EVT_BENCHMARK_DONE, 0);
    done.SetString(ToWx(std::string("The benchmark could not start: ") + e.what() + "\n"));
    OnDone(done);
  }
}

void BenchmarkDialog::OnProgress(wxCommandEvent& event) {
  logText->AppendText(event.GetString() + wxS("\n"));
  progressGauge->SetValue(event.GetInt());
}

void BenchmarkDialog::OnDone(wxCommandEvent& event) {
  // An empty summary adds nothing to the log, but the gauge still ends at 100.
  if (!event.GetString().empty()) logText->AppendText(event.GetString());
  progressGauge->SetValue(100);
  runButton->Enable();
  closeButton->Enable();
  running = false;
}

}  // namespace Tarnwell
