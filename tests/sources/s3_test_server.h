#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// The regions whose endpoints <bucket>.s3.<region>.localhost the test certificate covers.
inline const std::vector<std::string> kS3TestRegions = {"us-east-1", "eu-west-1"};

// s3rver from npm (installed into the build folder on first use by install_s3rver.sh)
// started by a test on 127.0.0.1 over https with a test CA's certificate for the endpoints
// of kS3TestRegions. It knows its documented key pair S3RVER / S3RVER only.
class S3rverServer {
 public:
  explicit S3rverServer(const std::vector<std::string>& buckets);

  int Port() const { return server_->Port(); }
  const std::string& CaFile() const { return certificates_.caFile; }

  // Puts each key -> content into bucket with the curl tool; fails the test on an error.
  void Upload(const std::string& bucket, const std::map<std::string, std::string>& objects);

 private:
  ScopedTempDir dir_;
  TestCertificates certificates_;
  std::unique_ptr<ScopedServerProcess> server_;
};

// The certificate names of the endpoints of kS3TestRegions.
std::vector<std::string> S3EndpointCertificateNames();

}  // namespace Tarnwell::TestKit
