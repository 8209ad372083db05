#pragma once
#include <memory>

#include "cli/script_log_sink.h"

class wxTextCtrl;

namespace Tarnwell {

// The log sink of the Run Script window: every line, followed by one line feed, goes to the end
// of the output control. A line logged on the user-interface thread goes in at once, and the
// pending events are handled afterwards so that the window repaints while the script runs on
// that thread. A line logged on another thread (the comparison's workers) waits in a queue
// that a call queued on the control empties, so no other thread touches the control and the
// lines keep their order. Lines logged after the sink has ended are dropped.
class ScriptOutputSink {
 public:
  explicit ScriptOutputSink(wxTextCtrl* output);
  ~ScriptOutputSink();
  ScriptOutputSink(const ScriptOutputSink&) = delete;
  ScriptOutputSink& operator=(const ScriptOutputSink&) = delete;

  // The callable to hand to ScriptEngine; it may outlive this object.
  ScriptLogSink LogSink() const;

  // Appends the lines other threads left waiting; on the user-interface thread.
  void Flush();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// Handles the events that are waiting (a repaint among them) and returns; nothing when a yield
// is already under way.
void YieldToWaitingEvents();

}  // namespace Tarnwell
