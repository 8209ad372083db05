#pragma once
#include <string>

#include "platform/message_socket.h"

namespace Tarnwell {

// The listening end of a SOCK_SEQPACKET Unix socket (platform/message_socket.h), for a
// process that serves message connections. The socket file is made only by this process
// (mode 0600) and removed again when the listener is closed. Move-only.
class MessageListener {
 public:
  MessageListener() = default;
  ~MessageListener() { Close(); }
  MessageListener(MessageListener&& other) noexcept;
  MessageListener& operator=(MessageListener&& other) noexcept;
  MessageListener(const MessageListener&) = delete;
  MessageListener& operator=(const MessageListener&) = delete;

  // Binds a new socket file at path and listens on it. An existing file at path is never
  // replaced (EADDRINUSE). On failure the listener is closed and *errorNumber (when given)
  // holds the errno.
  static MessageListener Listen(const std::string& path, int* errorNumber = nullptr);

  bool IsOpen() const { return fd_ >= 0; }
  // Readable (poll) while a connection waits to be accepted.
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }

  // The next waiting connection, without waiting: a non-blocking socket (so
  // MessageSocket::TrySend never blocks) that is closed when none waits or accept failed.
  // The peer is not checked here: see PeerIsCurrentUser.
  MessageSocket Accept();

  // Closes the socket and removes its file.
  void Close();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace Tarnwell
