#pragma once
#include <string>
#include <utility>
#include <vector>

#include "records/source_provider.h"
#include "sources/webdav_provider.h"

namespace Tarnwell {

// The provider of WebDAV sources (type WEBDAV): a WebDavProvider made with the source's
// user name and password. Filter rules are not applied to its listing.
class WebDavAdapter : public ISourceProvider {
 public:
  WebDavAdapter(const std::string& userName, const std::string& password) : client_(userName, password) {}

  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override {
    return client_.ListFiles(source, std::move(progress), options);
  }
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override {
    return client_.GetFilePath(source, relativePath);
  }
  std::string ListingFailure(const SourceLocation& source) override { return client_.ListingFailure(source); }
  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "WebDAV"; }

 private:
  WebDavProvider client_;
};

}  // namespace Tarnwell
