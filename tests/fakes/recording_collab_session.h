#pragma once
#include <string>
#include <vector>

#include "cli/collab_session.h"

namespace Tarnwell::TestKit {

// A collaboration session that records what it is asked to send instead of reaching a broker.
class RecordingCollabSession : public CollabSession {
 public:
  bool Send(const std::string& message) override {
    sent.push_back(message);
    return true;
  }
  bool IsConnected() const override { return connected; }

  std::vector<std::string> sent;
  bool connected = true;
};

}  // namespace Tarnwell::TestKit
