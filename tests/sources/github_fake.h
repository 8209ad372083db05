#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/file_info.h"
#include "records/source_location.h"
#include "sources/git_test_repository.h"
#include "support/test_server.h"

namespace Tarnwell::TestKit {

// The fake GitHub service (tests/sources/github_fake_server.py) of the test program,
// started once per process by a global test environment that also points the per-user
// folders at a private folder and the GitHub endpoint settings at the fake. It serves:
// - "octo/hello", public, default branch "trunk" (SampleHelloFiles) and branch
//   "feature/login" (src/main.c changed, login.txt added);
// - "octo/secret", private to kSecretToken, default branch "main" with secret.txt.
// The service accepts kSecretToken and kOtherToken.
inline const std::string kSecretToken = "ghp_secretToken0123456789";
inline const std::string kOtherToken = "ghp_otherToken9876543210";

class GitHubFake {
 public:
  static GitHubFake& Instance();

  GitTestRepository& Hello() { return *hello_; }
  GitTestRepository& Secret() { return *secret_; }

  // A GitHub location as ParseGitHubUrl would build it (no validation).
  static SourceLocation Location(const std::string& owner, const std::string& repo, const std::string& branch = "",
                                 const std::string& token = "");

  // The requests since the last ClearRequests, one "METHOD TARGET AUTHORIZATION" line each.
  std::vector<std::string> Requests() const;
  void ClearRequests();
  // Requests whose "METHOD TARGET" starts with prefix get status and {"message": message}.
  void SetFault(const std::string& prefix, int status, const std::string& message = "fault");
  void ClearFaults();

  std::string ApiBase() const { return Base() + "/api"; }
  std::string RawBase() const { return Base() + "/raw"; }

  void Start();
  void Stop();

 private:
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }
  void WriteConfig() const;

  std::unique_ptr<ScopedTempDir> root_;
  std::unique_ptr<GitTestRepository> hello_;
  std::unique_ptr<GitTestRepository> secret_;
  std::unique_ptr<ScopedServerProcess> server_;
  std::map<std::string, std::pair<int, std::string>> faults_;
};

// The files of octo/hello at trunk: path and content.
const std::map<std::string, std::string>& SampleHelloFiles();

}  // namespace Tarnwell::TestKit
