#include "support/message_test_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace Tarnwell::TestKit {
namespace {

constexpr size_t kLargestRecorded = 1 << 20;

}  // namespace

MessageTestServer::MessageTestServer(const std::string& path) : path_(path) {
  int error = 0;
  listener_ = MessageListener::Listen(path, &error);
  if (!listener_.IsOpen()) throw std::runtime_error("cannot listen at " + path + ": " + std::strerror(error));
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread(&MessageTestServer::Serve, this);
}

MessageTestServer::~MessageTestServer() {
  uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof(one)) != sizeof(one)) std::terminate();
  thread_.join();
  ::close(wakeFd_);
}

void MessageTestServer::Serve() {
  for (;;) {
    std::vector<pollfd> entries{{wakeFd_, POLLIN, 0}, {listener_.Descriptor(), POLLIN, 0}};
    std::vector<Client*> polled;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& client : clients_)
        if (client->open) {
          entries.push_back({client->socket.Descriptor(), POLLIN, 0});
          polled.push_back(client.get());
        }
    }
    if (::poll(entries.data(), entries.size(), -1) < 0) continue;
    if (entries[0].revents) return;
    if (entries[1].revents) Accept();
    for (size_t i = 0; i < polled.size(); ++i)
      if (entries[i + 2].revents) ReadFrom(*polled[i]);
  }
}

// A blocking connection, unlike MessageListener::Accept's, so that SendToNewest waits for room.
void MessageTestServer::Accept() {
  MessageSocket socket(::accept4(listener_.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!socket.IsOpen() || !PeerIsCurrentUser(socket.Descriptor())) return;
  std::lock_guard<std::mutex> lock(mutex_);
  clients_.push_back(std::make_unique<Client>(Client{std::move(socket)}));
  changed_.notify_all();
}

void MessageTestServer::ReadFrom(Client& client) {
  std::string message;
  MessageSocket::ReceiveStatus status = client.socket.Receive(message, kLargestRecorded);
  std::lock_guard<std::mutex> lock(mutex_);
  if (status == MessageSocket::ReceiveStatus::kMessage) {
    messages_.push_back(std::move(message));
  } else {
    client.socket.Close();
    client.open = false;
    ++closed_;
  }
  changed_.notify_all();
}

template <typename Done>
void MessageTestServer::WaitUntil(int timeoutMs, Done done) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

std::vector<std::string> MessageTestServer::WaitForMessages(size_t count, int timeoutMs) {
  WaitUntil(timeoutMs, [&] { return messages_.size() >= count; });
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

size_t MessageTestServer::WaitForConnections(size_t count, int timeoutMs) {
  WaitUntil(timeoutMs, [&] { return clients_.size() >= count; });
  std::lock_guard<std::mutex> lock(mutex_);
  return clients_.size();
}

size_t MessageTestServer::WaitForClosed(size_t count, int timeoutMs) {
  WaitUntil(timeoutMs, [&] { return closed_ >= count; });
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}

bool MessageTestServer::SendToNewest(const std::string& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = clients_.rbegin(); it != clients_.rend(); ++it)
    if ((*it)->open) return (*it)->socket.Send(message);
  return false;
}

void MessageTestServer::CloseClients() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& client : clients_)
    if (client->open) client->socket.Shutdown();
}

}  // namespace Tarnwell::TestKit
