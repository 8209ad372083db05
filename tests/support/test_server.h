#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace Tarnwell::TestKit {

// A server program started by a test on 127.0.0.1, stopped (SIGTERM, then reaped) when the
// object goes. The program is given portFile and must write its port number there (whole,
// e.g. by renaming a temp file) once it listens. Throws when it does not within 15 s.
class ScopedServerProcess {
 public:
  ScopedServerProcess(const std::vector<std::string>& argv, const std::string& portFile);
  ~ScopedServerProcess();
  ScopedServerProcess(const ScopedServerProcess&) = delete;
  ScopedServerProcess& operator=(const ScopedServerProcess&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A TCP port on 127.0.0.1 that nothing listened on a moment ago.
int UnusedLocalPort();

// A test CA and a server certificate it signed, for 127.0.0.1 and the DNS names given
// (wildcards such as "*.s3.us-east-1.localhost" allowed), made with the openssl program in
// folder.
struct TestCertificates {
  std::string caFile;    // PEM certificate of the CA
  std::string certFile;  // PEM certificate of the server
  std::string keyFile;   // PEM private key of the server
};
TestCertificates MakeTestCertificates(const std::string& folder, const std::vector<std::string>& dnsNames = {});

}  // namespace Tarnwell::TestKit
