#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// The path of the message socket named `name` in the per-user runtime folder
// (platform/user_folders.h: RuntimeFolder). Empty when there is no runtime folder, the name
// is empty or holds a '/', or the path is too long for a socket address.
std::string RuntimeSocketPath(const std::string& name);

// True when the process at the other end of the connected socket fd runs as this user
// (SO_PEERCRED).
bool PeerIsCurrentUser(int fd);

// True when path is a socket of this user (not a link) in a folder of this user that nobody
// else may enter, read or write (no group or other permission bits): a socket outside the
// runtime folder that only this user can have made.
bool IsPrivateSocket(const std::string& path);

// Cuts a received message at its first zero byte, as the readers of the pipes hand on text.
void CutAtFirstZeroByte(std::string& message);

// One connected Unix-domain SOCK_SEQPACKET socket: each send is one message and a receive
// never merges or splits messages, as in a message-mode pipe. Only a peer of this user is
// accepted. Move-only; the destructor closes the descriptor.
class MessageSocket {
 public:
  MessageSocket() = default;
  // Takes ownership of a connected descriptor (the accepting side of a listener).
  explicit MessageSocket(int fd) : fd_(fd) {}
  ~MessageSocket() { Close(); }
  MessageSocket(MessageSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  MessageSocket& operator=(MessageSocket&& other) noexcept;
  MessageSocket(const MessageSocket&) = delete;
  MessageSocket& operator=(const MessageSocket&) = delete;

  // Connects to the listener at path. With waitMs 0 a listener whose queue of pending
  // connections is full fails at once (EAGAIN); otherwise the call waits up to waitMs for
  // room. A peer that runs as another user is dropped (EPERM). On failure the socket is
  // closed and *errorNumber (when given) holds the errno.
  static MessageSocket Connect(const std::string& path, int waitMs, int* errorNumber = nullptr);

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  // Writes the text as one message, waiting while the peer's queue is full. Never raises
  // SIGPIPE. False on failure (errno set), also for a closed socket.
  bool Send(std::string_view message);

  enum class TrySendStatus { kSent, kFull, kFailed };
  // Writes the text as one message without waiting. kFull: the peer's queue has no room
  // now (nothing was written; poll for POLLOUT and try again). kFailed: the connection is
  // gone or the send failed (errno set).
  TrySendStatus TrySend(std::string_view message);

  enum class ReceiveStatus { kMessage, kClosed, kTooLong, kFailed };
  // Waits for one message. kMessage: message holds it (at most maxBytes bytes). kTooLong:
  // the message was longer than maxBytes and has been consumed. kClosed: the peer closed
  // the connection, or Shutdown was called. kFailed: the receive failed (errno set).
  ReceiveStatus Receive(std::string& message, size_t maxBytes);

  // Waits up to timeoutMs (-1: no limit) until a message or the peer's close can be read.
  // 1 when ready, 0 on time-out, -1 when the socket cannot be polled.
  int WaitReadable(int timeoutMs) const;

  // Ends both directions: a Receive or Send blocked on another thread returns at once and
  // later ones fail. The descriptor stays open until Close, so other threads may still
  // use it safely.
  void Shutdown();

  void Close();

 private:
  int fd_ = -1;
};

}  // namespace Tarnwell
