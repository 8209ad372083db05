#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_listener.h"
#include "platform/message_socket.h"

namespace Tarnwell::TestKit {

// A listener on a message socket (SOCK_SEQPACKET) standing in for a window instance or a
// broker: it accepts clients of this user (others are dropped, by SO_PEERCRED), records
// every message each one sends, and lets the test write to the newest client. It serves on
// a thread of its own; the wait calls give up after timeoutMs.
class MessageTestServer {
 public:
  // Binds and listens at path (removing nothing: the path must be free); throws on failure.
  explicit MessageTestServer(const std::string& path);
  // Stops serving, closes every connection and removes the socket file.
  ~MessageTestServer();
  MessageTestServer(const MessageTestServer&) = delete;
  MessageTestServer& operator=(const MessageTestServer&) = delete;

  const std::string& Path() const { return path_; }

  // The messages received so far from all clients, in arrival order, once there are at
  // least count of them or the time is up.
  std::vector<std::string> WaitForMessages(size_t count, int timeoutMs = 5000);
  // The number of clients accepted so far, once it is at least count or the time is up.
  size_t WaitForConnections(size_t count, int timeoutMs = 5000);
  // The number of clients that have gone, once it is at least count or the time is up.
  size_t WaitForClosed(size_t count, int timeoutMs = 5000);

  // Writes one message to the newest client still connected; false when there is none.
  bool SendToNewest(const std::string& message);
  // Ends every client connection from this side.
  void CloseClients();

 private:
  struct Client {
    MessageSocket socket;
    bool open = true;
  };

  void Serve();
  void Accept();
  void ReadFrom(Client& client);
  template <typename Done>
  void WaitUntil(int timeoutMs, Done done);

  std::string path_;
  MessageListener listener_;
  int wakeFd_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<std::string> messages_;
  size_t closed_ = 0;
  std::thread thread_;
};

}  // namespace Tarnwell::TestKit
