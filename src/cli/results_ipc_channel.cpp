#include "cli/results_ipc_channel.h"

#include <atomic>
#include <thread>

#include "platform/message_socket.h"

namespace Tarnwell {
namespace {

// The client half over a message socket, with one reader thread per connection. Only the
// owning thread connects, sends and disconnects; the reader only receives and clears
// connected_. The socket is closed only after the reader has been joined.
class SocketResultsIpcChannel : public ResultsIpcChannel {
 public:
  explicit SocketResultsIpcChannel(std::string pipeName) : pipeName_(std::move(pipeName)) {}
  ~SocketResultsIpcChannel() override {
    StopServer();
    Disconnect();
  }

  void SetMessageHandler(MessageHandler handler) override { messageHandler_ = std::move(handler); }

  bool Connect() override {
    if (connected_) return true;
    EndConnection();  // a connection lost earlier: its reader has ended
    socket_ = MessageSocket::Connect(RuntimeSocketPath(pipeName_), 0);
    if (!socket_.IsOpen()) return false;
    connected_ = true;
    readerThread_ = std::thread(&SocketResultsIpcChannel::ReaderLoop, this);
    return true;
  }

  void Disconnect() override {
    connected_ = false;
    EndConnection();
  }

  bool IsConnected() const override { return connected_; }

  bool Send(const std::string& message) override {
    return connected_ && socket_.IsOpen() && !message.empty() && socket_.Send(message);
  }

  bool IsServerRunning() const override { return false; }
  bool ServerWrite(const std::string&) override { return false; }

 private:
  void ReaderLoop() {
    std::string message;
    while (connected_) {
      if (socket_.Receive(message, kMaxResultsIpcMessageBytes) != MessageSocket::ReceiveStatus::kMessage) break;
      CutAtFirstZeroByte(message);
      if (messageHandler_) messageHandler_(message);
    }
    connected_ = false;
  }

  // Wakes the reader, joins it and closes the socket.
  void EndConnection() {
    socket_.Shutdown();
    if (readerThread_.joinable()) readerThread_.join();
    socket_.Close();
  }

  // Wakes an accept loop of a serving process with one connection that ends at once.
  void StopServer() { MessageSocket::Connect(RuntimeSocketPath(pipeName_), 0); }

  const std::string pipeName_;
  std::atomic<bool> connected_{false};
  std::thread readerThread_;
  MessageHandler messageHandler_;
  MessageSocket socket_;
};

}  // namespace

std::unique_ptr<ResultsIpcChannel> CreateResultsIpcChannel(const std::string& pipeName) {
  return std::make_unique<SocketResultsIpcChannel>(pipeName);
}

}  // namespace Tarnwell
