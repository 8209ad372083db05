#include "cli/results_ipc_channel.h"

namespace Tarnwell {
namespace {

// A channel with no transport: nothing to connect to, nothing served.
class UnreachableResultsChannel : public ResultsIpcChannel {
 public:
  bool Connect() override { return false; }
  void Disconnect() override {}
  bool IsConnected() const override { return false; }
  bool Send(const std::string&) override { return false; }
  bool IsServerRunning() const override { return false; }
  bool ServerWrite(const std::string&) override { return false; }
};

}  // namespace

std::unique_ptr<ResultsIpcChannel> CreateResultsIpcChannel(const std::string& /*pipeName*/) {
  return std::make_unique<UnreachableResultsChannel>();
}

}  // namespace Tarnwell
