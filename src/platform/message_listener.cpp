#include "platform/message_listener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Tarnwell {
namespace {

constexpr int kBacklog = 16;

MessageListener Failed(int errorNumber, int* errorOut) {
  if (errorOut) *errorOut = errorNumber;
  return MessageListener();
}

}  // namespace

MessageListener::MessageListener(MessageListener&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
  other.path_.clear();
}

MessageListener& MessageListener::operator=(MessageListener&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
    other.path_.clear();
  }
  return *this;
}

MessageListener MessageListener::Listen(const std::string& path, int* errorNumber) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return Failed(ENAMETOOLONG, errorNumber);
  std::memcpy(address.sun_path, path.data(), path.size());
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Failed(errno, errorNumber);
  // On Linux the socket file takes the mode of the socket's inode (less the umask) at
  // bind, so no other user may connect even for a moment; the umask itself is per process.
  if (::fchmod(fd, 0600) != 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    int error = errno;
    ::close(fd);
    return Failed(error, errorNumber);
  }
  MessageListener listener;
  listener.fd_ = fd;
  listener.path_ = path;
  if (::listen(fd, kBacklog) != 0) return Failed(errno, errorNumber);  // the listener removes its file
  return listener;
}

MessageSocket MessageListener::Accept() {
  if (fd_ < 0) return MessageSocket();
  int connection;
  do {
    connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  } while (connection < 0 && errno == EINTR);
  return MessageSocket(connection);
}

void MessageListener::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
  fd_ = -1;
  path_.clear();
}

}  // namespace Tarnwell
