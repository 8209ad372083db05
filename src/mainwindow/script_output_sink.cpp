/*
 * Routes script log lines into a text control from any thread. Lines from the user-interface
 * thread are appended at once, followed by a yield. Lines from other threads go into a queue, and
 * a wxThreadEvent is posted so that the handler bound to the control drains the queue on the
 * user-interface thread. The state lives in Shared, held by shared_ptr by the sink, the bound
 * handler and every log callable, so callables can run after the sink is gone; the destructor
 * nulls the control so later appends do nothing.
 */
#include "mainwindow/script_output_sink.h"

#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include "mainwindow/model/script_run.h"
#include "platform/gui/event_link.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

struct ScriptOutputSink::Shared {
  // On the user-interface thread: appends every waiting line.
  void AppendWaiting() {
    if (output == nullptr) return;
    // Each line is appended with one line feed after it.
    for (const std::string& line : queue.TakeAll()) output->AppendText(ToWxPaneText(line + "\n"));
  }

  ScriptLineQueue queue;
  std::shared_ptr<EventLink> link;
  wxTextCtrl* output;  // null once the sink has ended; read and written on the user-interface thread
};

ScriptOutputSink::ScriptOutputSink(wxTextCtrl* output) : shared_(std::make_shared<Shared>()) {
  shared_->link = EventLink::To(output);
  shared_->output = output;
  // The handler holds its own copy of the shared pointer, so Shared lives as long as the binding
  // does.
  output->Bind(wxEVT_THREAD, [shared = shared_](wxThreadEvent&) { shared->AppendWaiting(); });
}

ScriptOutputSink::~ScriptOutputSink() {
  shared_->link->Cut();
  // After this, AppendWaiting returns at once, so lines from callables that are still alive are
  // dropped.
  shared_->output = nullptr;
}

ScriptLogSink ScriptOutputSink::LogSink() const {
  return [shared = shared_](const std::string& line) {
    // An event is queued only when Push returns true; the handler takes every waiting line, so one
    // event can serve many pushes.
    const bool wake = shared->queue.Push(line);
    if (!wxThread::IsMain()) {
      if (wake) shared->link->Queue(new wxThreadEvent());
      return;
    }
    // On the user-interface thread, the line and any lines already waiting go in first, then the
    // yield lets the window repaint.
    shared->AppendWaiting();
    YieldToWaitingEvents();
  };
}

void ScriptOutputSink::Flush() { shared_->AppendWaiting(); }

void YieldToWaitingEvents() {
  // Yield(true) returns without yielding when a yield is already under way, and there may be no
  // active loop at all.
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->Yield(true);
}

}  // namespace Tarnwell
