#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Tarnwell {

class CollabSession;

// The setting that switches the window's joining of the collaboration session at start-up off
// ("0"); it is on when missing.
inline constexpr const char* kJoinAtStartSetting = "Collab/JoinAtStart";
// True unless kJoinAtStartSetting is off.
bool JoinsCollabSessionAtStart();

// Keeps a window's collaboration session joined: Start joins it (finding or starting the
// broker, CollabSession::Start) on a thread of its own; once the broker is lost the link says
// so at once and joins again every retryInterval until that works. What happens is reported
// through the callbacks: connectionChanged on every change and after the first attempt,
// messageArrived for every incoming message. They run on the link's or the session's threads,
// never two at once, and never after Stop has returned.
class CollabLink {
 public:
  struct Callbacks {
    std::function<void(bool connected)> connectionChanged;
    std::function<void(const std::string& message)> messageArrived;
  };

  CollabLink(std::shared_ptr<CollabSession> session, std::string role, Callbacks callbacks,
             std::chrono::milliseconds retryInterval);
  // Stops.
  ~CollabLink();
  CollabLink(const CollabLink&) = delete;
  CollabLink& operator=(const CollabLink&) = delete;

  void Start();
  // Ends the callbacks, joins the link's thread (waiting for a join attempt under way) and
  // disconnects the session. Harmless when not started or called twice.
  void Stop();

 private:
  // What the session's handlers share with the link, so that they outlive neither its callbacks
  // nor its Stop.
  struct Shared {
    std::mutex mutex;  // held while a callback runs
    std::condition_variable wake;
    Callbacks callbacks;
    bool stopping = false;
    bool lost = false;  // the broker went; the link thread reports it
    bool reported = false;
    bool lastReported = false;
  };

  void Run();
  bool Join();
  void Report(bool connected);

  const std::shared_ptr<CollabSession> session_;
  const std::string role_;
  const std::chrono::milliseconds retryInterval_;
  const std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace Tarnwell
