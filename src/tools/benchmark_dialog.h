#pragma once
#include <wx/dialog.h>

#include <memory>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;
class wxTextCtrl;

namespace Tarnwell {

class EventLink;

wxDECLARE_EVENT(EVT_BENCHMARK_PROGRESS, wxCommandEvent);
wxDECLARE_EVENT(EVT_BENCHMARK_DONE, wxCommandEvent);

// "Hashing Performance Benchmark": hashes 100 temporary 1 MiB files with SHA-256 on 1, 2, 4, 8
// and (above eight) all hardware threads, one table row per pass and a summary. Modeless: the
// owner creates it on the heap and shows it; it destroys itself when closed, which it refuses
// while a run is active. The run works on a thread of its own and reports by queued events.
class BenchmarkDialog : public wxDialog {
 public:
  explicit BenchmarkDialog(wxWindow* parent);
  ~BenchmarkDialog() override;

  bool IsRunning() const { return running; }

 private:
  void OnRun(wxCommandEvent& event);
  void OnProgress(wxCommandEvent& event);
  void OnDone(wxCommandEvent& event);
  void OnCloseRequest(wxCloseEvent& event);

  wxTextCtrl* logText = nullptr;
  wxGauge* progressGauge = nullptr;
  wxButton* runButton = nullptr;
  wxButton* closeButton = nullptr;
  bool running = false;
  std::shared_ptr<EventLink> link;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
