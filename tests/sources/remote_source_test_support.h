#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "records/file_info.h"
#include "records/source_location.h"
#include "support/private_user_folders.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// One of the loopback cloud fakes (tests/sources/<script>) serving the tree of `files`
// (relative path -> bytes) with a token and a page size, with the settings `endpointKeys`
// set to the fake's URL while it runs. Programs that link this file run with
// PrivateUserFolders.
class CloudFakeService {
 public:
  CloudFakeService(const std::string& script, const std::map<std::string, std::string>& files,
                   const std::string& token, int pageSize, const std::vector<std::string>& endpointKeys);

  // "http://127.0.0.1:<port>".
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }
  // The folder whose tree the fake serves; tests may change it while the fake runs.
  std::string Root() const { return dir_ / "root"; }

  // GET /control?<query> on the fake.
  void SetMode(const std::string& query) const;
  // The requests the fake has seen, oldest first.
  std::vector<JsonValue> Log() const;

 private:
  ScopedTempDir dir_;
  std::unique_ptr<ScopedServerProcess> server_;
  std::vector<std::unique_ptr<ScopedSetting>> settings_;
};

// count bytes of a pattern that runs through every byte value.
std::string PatternBytes(size_t count);

// path -> size of a listing (checking that each name is the path's last component), or of
// a map of path -> content.
std::map<std::string, int64_t> SizesByPath(const std::vector<FileInfo>& files);
std::map<std::string, int64_t> SizesByPath(const std::map<std::string, std::string>& files);

// Fetches every path of `contents` (relative path -> bytes) `rounds` times, each call on a
// thread of its own, all at once, and expects every copy to hold its bytes.
void ExpectParallelFetches(const std::function<std::string(const std::string& relativePath)>& fetch,
                           const std::map<std::string, std::string>& contents, size_t rounds = 3);

// relative path -> status of a deep comparison of the sources by the engine (no alignment).
std::map<std::string, std::string> EngineStatuses(const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell::TestKit
