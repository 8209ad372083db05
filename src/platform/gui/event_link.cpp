/*
 * Guards the window pointer with a mutex, so each event is queued or deleted wholly before or
 * after Cut clears it.
 */
#include "platform/gui/event_link.h"

#include <wx/event.h>

namespace Tarnwell {

void EventLink::Queue(wxEvent* event) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (target_ != nullptr)
    target_->QueueEvent(event);
  else
    delete event;
}

void EventLink::Cut() {
  std::lock_guard<std::mutex> lock(mutex_);
  target_ = nullptr;
}

}  // namespace Tarnwell
