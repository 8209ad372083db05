#pragma once
#include <memory>
#include <mutex>

class wxEvent;
class wxEvtHandler;

namespace Tarnwell {

// How a worker thread reaches a window that may be destroyed before the worker ends: the
// window owns the link and cuts it in its destructor; the worker holds a copy of the
// shared pointer and queues its events through it, and they are dropped once it is cut.
class EventLink {
 public:
  static std::shared_ptr<EventLink> To(wxEvtHandler* target) { return std::make_shared<EventLink>(target); }

  explicit EventLink(wxEvtHandler* target) : target_(target) {}

  // Queues event (taking it) to the window, or deletes it when the link is cut.
  void Queue(wxEvent* event);

  // Called by the window's destructor: no event reaches it afterwards.
  void Cut();

 private:
  std::mutex mutex_;
  wxEvtHandler* target_;
};

}  // namespace Tarnwell
