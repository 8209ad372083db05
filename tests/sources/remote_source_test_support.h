#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "records/file_info.h"
#include "records/source_provider.h"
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

// count pseudo-random bytes, the same for the same seed.
std::string RandomBytes(size_t count, unsigned seed);

// A provider's local copy of one relative path ("" when it has none).
using CopyFetch = std::function<std::string(const std::string& relativePath)>;

// path -> size of a listing (checking that each name is the path's last component), or of
// a map of path -> content.
std::map<std::string, int64_t> SizesByPath(const std::vector<FileInfo>& files);
std::map<std::string, int64_t> SizesByPath(const std::map<std::string, std::string>& files);

// Fetches every path of `contents` (relative path -> bytes) `rounds` times, each call on a
// thread of its own, all at once, and expects every copy to hold its bytes.
void ExpectParallelFetches(const CopyFetch& fetch, const std::map<std::string, std::string>& contents,
                           size_t rounds = 3);

// Fetches every path of `files` (relative path -> bytes) from the provider one after the
// other and expects a copy of its bytes at a path ending in "/" + the relative path; the
// copies' paths go to *paths when given.
void ExpectDownloadsByteForByte(ISourceProvider& provider, const SourceLocation& source,
                                const std::map<std::string, std::string>& files,
                                std::vector<std::string>* paths = nullptr);

// Expects fetch to refuse every path (an empty answer) without sending the fake a request.
void ExpectRefusedWithoutARequest(const CloudFakeService& fake, const CopyFetch& fetch,
                                  const std::vector<std::string>& refused);

// A download that fails never hands out the copy an earlier call made: writes
// "vanishing.txt" into `folder` below the fake's root, expects fetch (of that folder's
// source) to serve it, removes it and expects fetch to fail.
void ExpectAVanishedFileIsNotServed(const CloudFakeService& fake, const std::string& folder, const CopyFetch& fetch);

// relative path -> status of a deep comparison of the sources by the engine (no alignment).
std::map<std::string, std::string> EngineStatuses(const std::vector<SourceLocation>& sources);

// Compares `remote` with a local folder holding `files`, but with changedPath rewritten as
// changedContent of the same size (the remote source first when remoteFirst), and expects
// "Content differs (same size)" for changedPath and "Identical" for every other file.
void ExpectOnlyTheChangedFileDiffers(const SourceLocation& remote, const std::map<std::string, std::string>& files,
                                     const std::string& changedPath, const std::string& changedContent,
                                     bool remoteFirst);

// A deep comparison of `remote` with a local copy of `files` finds every file "Identical",
// with the same digest known for both copies.
void ExpectIdenticalToALocalCopy(const SourceLocation& remote, const std::map<std::string, std::string>& files);

}  // namespace Tarnwell::TestKit
