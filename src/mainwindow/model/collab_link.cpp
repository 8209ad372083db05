/*
 * Keeps a collaboration session joined from a thread of its own and passes its events to the
 * callbacks. Run joins once, then waits on Shared's condition variable for a stop, a lost broker
 * or the retry interval, and joins again when the session is not connected. Session handlers reach
 * Shared only through a weak pointer and run callbacks under its mutex while stopping is false.
 * Stop sets stopping and clears the callbacks under that mutex before joining the thread, so no
 * callback runs once Stop returns.
 */
#include "mainwindow/model/collab_link.h"

#include "cli/collab_session.h"
#include "platform/settings_store.h"

namespace Tarnwell {

// When GetBool yields no value, the setting counts as on.
bool JoinsCollabSessionAtStart() { return SettingsStore::Instance().GetBool(kJoinAtStartSetting).value_or(true); }

CollabLink::CollabLink(std::shared_ptr<CollabSession> session, std::string role, Callbacks callbacks,
                       std::chrono::milliseconds retryInterval)
    : session_(std::move(session)),
      role_(std::move(role)),
      retryInterval_(retryInterval),
      shared_(std::make_shared<Shared>()) {
  shared_->callbacks = std::move(callbacks);
}

CollabLink::~CollabLink() { Stop(); }

void CollabLink::Start() {
  if (thread_.joinable()) return;
  std::weak_ptr<Shared> weak = shared_;
  session_->SetMessageHandler([weak](const std::string& message) {
    std::shared_ptr<Shared> shared = weak.lock();
    if (!shared) return;
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (!shared->stopping && shared->callbacks.messageArrived) shared->callbacks.messageArrived(message);
  });
  session_->SetDisconnectHandler([weak](const std::string&) {
    std::shared_ptr<Shared> shared = weak.lock();
    if (!shared) return;
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->lost = true;
    shared->wake.notify_all();
  });
  thread_ = std::thread(&CollabLink::Run, this);
}

void CollabLink::Stop() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->stopping = true;
    shared_->callbacks = Callbacks();
    shared_->wake.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  session_->SetMessageHandler(nullptr);
  session_->SetDisconnectHandler(nullptr);
  session_->Disconnect();
}

void CollabLink::Run() {
  Join();
  std::unique_lock<std::mutex> lock(shared_->mutex);
  for (;;) {
    shared_->wake.wait_for(lock, retryInterval_, [&] { return shared_->stopping || shared_->lost; });
    if (shared_->stopping) return;
    if (shared_->lost) {
      shared_->lost = false;
      // The mutex is released around Report and Join because Report locks it itself, and a
      // non-recursive mutex would deadlock; Join may also block inside session Start.
      lock.unlock();
      Report(false);  // at once; the next attempt waits a full interval
      lock.lock();
      continue;
    }
    lock.unlock();
    if (!session_->IsConnected()) Join();
    lock.lock();
  }
}

bool CollabLink::Join() {
  bool joined = session_->Start(role_);
  Report(joined);
  return joined;
}

void CollabLink::Report(bool connected) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // Repeats of the last reported state are dropped, but the first report always goes through,
  // whichever its value.
  if (shared_->stopping || (shared_->reported && shared_->lastReported == connected)) return;
  shared_->reported = true;
  shared_->lastReported = connected;
  if (shared_->callbacks.connectionChanged) shared_->callbacks.connectionChanged(connected);
}

}  // namespace Tarnwell
