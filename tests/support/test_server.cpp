#include "support/test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/test_support.h"

extern char** environ;

namespace Tarnwell::TestKit {

ScopedServerProcess::ScopedServerProcess(const std::vector<std::string>& argv, const std::string& portFile) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  if (::posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv[0]);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);  // a loaded machine starts servers slowly
  while (std::chrono::steady_clock::now() < deadline) {
    std::string text = ReadFile(portFile);
    if (!text.empty()) {
      port_ = std::stoi(text);
      return;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error(argv[0] + " exited before listening");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error(argv[0] + " did not start listening");
}

ScopedServerProcess::~ScopedServerProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

int UnusedLocalPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot find a free port");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

TestCertificates MakeTestCertificates(const std::string& folder, const std::vector<std::string>& dnsNames) {
  TestCertificates files{folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
  std::string names = "IP:127.0.0.1";
  for (const std::string& name : dnsNames) names += ",DNS:" + name;
  WriteFile(folder + "/server.ext",
            "subjectAltName=" + names + "\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
            "extendedKeyUsage=serverAuth\n");
  const std::string dir = ShellQuote(folder);
  const std::string ecKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  std::string script =
      "cd " + dir + " && " +
      "openssl req -x509 " + ecKey + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Tarnwell Test CA'"
      " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign && " +
      "openssl req " + ecKey + " -keyout server.key -out server.csr -subj /CN=127.0.0.1 && " +
      "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2"
      " -extfile server.ext -out server.pem";
  if (RunShell("(" + script + ") >/dev/null 2>&1").exitCode != 0)
    throw std::runtime_error("openssl could not make the test certificates");
  return files;
}

}  // namespace Tarnwell::TestKit
