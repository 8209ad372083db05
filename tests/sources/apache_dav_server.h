#pragma once
#include <map>
#include <memory>
#include <string>

#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// Apache (mod_dav, dav_fs, ssl, Basic authentication) started by a test with its own
// configuration file on 127.0.0.1 over https, serving a tree of files as the share
// ShareUrl() to one user. Run by root, the server runs as www-data, which owns the tree,
// the lock database and the run and log folders. Stopped when the object goes.
class ApacheDavServer {
 public:
  // files: relative path -> content of the share.
  ApacheDavServer(const std::string& user, const std::string& password,
                  const std::map<std::string, std::string>& files);

  // "https://127.0.0.1:<port>/dav/".
  std::string ShareUrl() const { return "https://127.0.0.1:" + std::to_string(server_->Port()) + "/dav/"; }
  // The folder the share serves.
  std::string Tree() const { return dir_ / "tree"; }
  // The CA that signed the server's certificate (for TARNWELL_CA_BUNDLE).
  const std::string& CaFile() const { return certificates_.caFile; }

 private:
  ScopedTempDir dir_;
  TestCertificates certificates_;
  std::unique_ptr<ScopedServerProcess> server_;
};

}  // namespace Tarnwell::TestKit
