#include "sources/s3_test_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/url_encoding.h"

namespace Tarnwell::TestKit {
namespace {

const std::string kSupport = TARNWELL_SOURCE_DIR "/tests/support";
const std::string kInstallDir = TARNWELL_BINARY_DIR "/s3rver";

void InstallS3rver() {
  CommandOutput result = RunShell("bash " + ShellQuote(kSupport + "/install_s3rver.sh") + " " +
                                  ShellQuote(kInstallDir) + " 2>&1");
  if (result.exitCode != 0) throw std::runtime_error("cannot install s3rver from npm: " + result.out);
}

}  // namespace

std::vector<std::string> S3EndpointCertificateNames() {
  std::vector<std::string> names;
  for (const std::string& region : kS3TestRegions) names.push_back("*.s3." + region + ".localhost");
  return names;
}

S3rverServer::S3rverServer(const std::vector<std::string>& buckets) {
  InstallS3rver();
  std::filesystem::create_directories(dir_ / "certs");
  certificates_ = MakeTestCertificates(dir_ / "certs", S3EndpointCertificateNames());
  // s3rver encrypts its continuation tokens with DES, which OpenSSL 3 keeps in its legacy provider.
  std::vector<std::string> argv = {"node", "--openssl-legacy-provider", kSupport + "/s3rver_server.js", dir_ / "port",
                                   kInstallDir, dir_ / "data", certificates_.certFile, certificates_.keyFile};
  argv.insert(argv.end(), buckets.begin(), buckets.end());
  server_ = std::make_unique<ScopedServerProcess>(argv, dir_ / "port");
}

void S3rverServer::Upload(const std::string& bucket, const std::map<std::string, std::string>& objects) {
  // curl -T names a URL ending in '/' after the file, so folder markers are empty PUTs.
  std::string files, markers;
  size_t index = 0;
  for (const auto& [key, content] : objects) {
    std::string url = "url = \"https://" + bucket + ".s3.us-east-1.localhost:" + std::to_string(Port()) + "/" +
                      PercentEncodePath(key) + "\"\noutput = \"/dev/null\"\n";
    if (key.ends_with('/')) {
      markers += url;
      continue;
    }
    std::string file = dir_ / ("upload" + std::to_string(index++));
    WriteFile(file, content);
    files += "upload-file = \"" + file + "\"\n" + url;
  }
  const std::string curl = "curl -sS --cacert " + ShellQuote(CaFile()) + " -w '%{http_code}\\n' ";
  std::string commands;
  if (!files.empty()) {
    WriteFile(dir_ / "files.cfg", files);
    commands += curl + "-K " + ShellQuote(dir_ / "files.cfg") + " 2>&1;";
  }
  if (!markers.empty()) {
    WriteFile(dir_ / "markers.cfg", markers);
    commands += curl + "-X PUT --data-binary '' -K " + ShellQuote(dir_ / "markers.cfg") + " 2>&1;";
  }
  CommandOutput result = RunShell(commands);
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Lines(result.out), std::vector<std::string>(objects.size(), "200"));
}

}  // namespace Tarnwell::TestKit
