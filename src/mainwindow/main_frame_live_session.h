#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace Tarnwell {

class CollabLink;
class CollabSession;
class MainFrame;
struct WindowRequest;

// The main window's part in the collaboration session. It keeps the window's session joined
// (CollabLink, as "GUI"), shows whether it is in the status bar's third field ("Live session:
// connected" / "Live session: disconnected") and acts on the user-interface thread on what the
// consoles send: RUN_COMPARISON fills the source rows and runs Compare, INVOKE_CMD runs a
// command of the command table by id or by name, SET_CONTROL sets a source row or an option,
// NAVIGATE_TO selects and shows a result row, GET_STATE is answered with STATE; chat messages
// and files opened elsewhere go to the status line and the log. What it cannot do is answered
// with ERROR and the reason. Owned by the frame; Stop before the frame goes.
class MainFrameLiveSession {
 public:
  MainFrameLiveSession(MainFrame& frame, std::shared_ptr<CollabSession> session,
                       std::chrono::milliseconds retryInterval);
  ~MainFrameLiveSession();
  MainFrameLiveSession(const MainFrameLiveSession&) = delete;
  MainFrameLiveSession& operator=(const MainFrameLiveSession&) = delete;

  // Leaves the session; calls queued before do nothing.
  void Stop();

 private:
  void OnConnectionChanged(bool connected);
  void OnMessage(const std::string& message);

  void RunComparison(const WindowRequest& request);
  void InvokeCommand(const WindowRequest& request);
  void SetControl(const WindowRequest& request);
  void NavigateTo(const WindowRequest& request);
  void AnswerState(const WindowRequest& request);
  void ShowNotice(const WindowRequest& request);
  // Starts Compare over the source rows as they are; false after answering why it cannot.
  bool StartComparison(const WindowRequest& request);
  // Sends ERROR for request with reason to every other participant.
  void Refuse(const WindowRequest& request, const std::string& reason);
  // Sends an enveloped message of type with payload, off the user-interface thread.
  void Answer(const std::string& type, const std::string& payload);

  MainFrame& frame_;
  const std::shared_ptr<CollabSession> session_;
  std::unique_ptr<CollabLink> link_;
  bool stopped_ = false;
  bool starting_ = false;  // OnCompare runs (it may show a modal question meanwhile)
};

}  // namespace Tarnwell
