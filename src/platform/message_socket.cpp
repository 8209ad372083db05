/*
 * Wraps SOCK_SEQPACKET Unix sockets for whole-message exchange. Free helpers build a socket path
 * in the runtime folder and check that a socket file, its folder or a connected peer belongs to
 * the effective user. MessageSocket connects with an optional wait, then sends or receives one
 * message per call, retrying calls cut short by signals.
 */
#include "platform/message_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

bool SetSendTimeout(int fd, int timeoutMs) {
  // 2500 ms becomes 2 s and 500000 µs; 0 clears the time-out.
  timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout)) == 0;
}

MessageSocket Failed(int errorNumber, int* errorOut) {
  if (errorOut) *errorOut = errorNumber;
  return MessageSocket();
}

}  // namespace

std::string RuntimeSocketPath(const std::string& name) {
  // A name with '/' could leave the folder, and a path too long for sun_path plus its terminating
  // zero gives an empty result.
  if (name.empty() || name.find('/') != std::string::npos) return {};
  std::string folder = RuntimeFolder();
  if (folder.empty()) return {};
  std::string path = folder + "/" + name;
  sockaddr_un address;
  return FillAddress(path, address) ? path : std::string();
}

bool PeerIsCurrentUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  // SO_PEERCRED gives the peer's credentials from connect time, which are compared with the
  // effective uid.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer)) return false;
  return peer.uid == ::geteuid();
}

bool IsPrivateSocket(const std::string& path) {
  size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) return false;
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  struct stat socketStat;
  struct stat folderStat;
  // lstat does not follow symbolic links, and the folder must belong to the effective user and
  // grant nothing to group or others; for /s the folder is /.
  return ::lstat(path.c_str(), &socketStat) == 0 && S_ISSOCK(socketStat.st_mode) && socketStat.st_uid == ::geteuid() &&
         ::lstat(folder.c_str(), &folderStat) == 0 && S_ISDIR(folderStat.st_mode) &&
         folderStat.st_uid == ::geteuid() && (folderStat.st_mode & 0077) == 0;
}

void CutAtFirstZeroByte(std::string& message) {
  size_t zero = message.find('\0');
  if (zero != std::string::npos) message.resize(zero);
}

MessageSocket& MessageSocket::operator=(MessageSocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

MessageSocket MessageSocket::Connect(const std::string& path, int waitMs, int* errorNumber) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return Failed(ENAMETOOLONG, errorNumber);
  // With no wait the socket is non-blocking, so connecting to a full queue fails at once instead
  // of waiting.
  int type = SOCK_SEQPACKET | SOCK_CLOEXEC | (waitMs <= 0 ? SOCK_NONBLOCK : 0);
  MessageSocket socket(::socket(AF_UNIX, type, 0));
  if (!socket.IsOpen()) return Failed(errno, errorNumber);
  // A blocking connect to a full queue waits for as long as the send time-out allows.
  if (waitMs > 0 && !SetSendTimeout(socket.fd_, waitMs)) return Failed(errno, errorNumber);
  int result;
  do {
    result = ::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  } while (result != 0 && errno == EINTR);
  if (result != 0) return Failed(errno, errorNumber);
  // Either way the socket then blocks with no send time-out: the time-out is reset to 0, or the
  // status flags are set to none, clearing O_NONBLOCK.
  if (waitMs > 0 ? !SetSendTimeout(socket.fd_, 0) : ::fcntl(socket.fd_, F_SETFL, 0) != 0)
    return Failed(errno, errorNumber);
  // The peer check comes after connect because credentials exist only on a connected socket.
  if (!PeerIsCurrentUser(socket.fd_)) return Failed(EPERM, errorNumber);
  return socket;
}

bool MessageSocket::Send(std::string_view message) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  ssize_t sent;
  do {
    // MSG_NOSIGNAL turns a send to a vanished peer into an EPIPE error instead of SIGPIPE; a short
    // count counts as failure.
    sent = ::send(fd_, message.data(), message.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent >= 0 && static_cast<size_t>(sent) == message.size();
}

MessageSocket::TrySendStatus MessageSocket::TrySend(std::string_view message) {
  if (fd_ < 0) {
    errno = EBADF;
    return TrySendStatus::kFailed;
  }
  ssize_t sent;
  do {
    sent = ::send(fd_, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  // kFull means the peer's queue had no room; nothing was sent, and the message may be tried
  // again.
  if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? TrySendStatus::kFull : TrySendStatus::kFailed;
  return static_cast<size_t>(sent) == message.size() ? TrySendStatus::kSent : TrySendStatus::kFailed;
}

MessageSocket::ReceiveStatus MessageSocket::Receive(std::string& message, size_t maxBytes) {
  message.resize(maxBytes + 1);
  ssize_t received;
  do {
    // MSG_TRUNC makes the call return the message's whole length, so a longer one is seen.
    received = ::recv(fd_, message.data(), message.size(), MSG_TRUNC);
  } while (received < 0 && errno == EINTR);
  if (received < 0) {
    message.clear();
    return ReceiveStatus::kFailed;
  }
  if (received == 0) {
    message.clear();
    return ReceiveStatus::kClosed;
  }
  // With maxBytes 4 and a 10-byte message, recv returns 10 and the call answers kTooLong; the
  // message has been taken off the queue either way.
  if (static_cast<size_t>(received) > maxBytes) {
    message.clear();
    return ReceiveStatus::kTooLong;
  }
  message.resize(static_cast<size_t>(received));
  return ReceiveStatus::kMessage;
}

int MessageSocket::WaitReadable(int timeoutMs) const {
  pollfd entry{fd_, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&entry, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0 || (entry.revents & POLLNVAL)) return -1;
  return ready > 0 ? 1 : 0;
}

void MessageSocket::Shutdown() {
  // Blocked reads then see end of stream, while the descriptor stays valid until Close.
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void MessageSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  // fd_ is reset so that a second Close does nothing.
  fd_ = -1;
}

}  // namespace Tarnwell
