#pragma once
#include <string>

#include "platform/on_demand_temp_folder.h"

namespace Tarnwell {

// The local copies that one remote provider instance fetches: a private folder of the
// instance's own (prefix + a unique suffix) inside the process's temp folder, made on first
// use and kept until the process exits, so a path handed out stays valid after the provider
// is gone. Copies of different sources live apart, so two sources that share a provider
// (the same URL at two revisions) never overwrite each other's files.
// Safe to use from several threads at once.
class RemoteFileCache {
 public:
  explicit RemoteFileCache(std::string prefix) : folder_(std::move(prefix), TempFolderLifetime::Process) {}

  // The instance's folder; empty when it cannot be created.
  std::string Folder() { return folder_.Path(); }

  // Where the copy of relativePath of the source named by sourceIdentity belongs:
  // Folder() + "/" + a digest of sourceIdentity + "/" + relativePath, its parent folders
  // created. Empty when a folder cannot be made. The caller has refused rooted paths and
  // ".." components.
  std::string PathFor(const std::string& sourceIdentity, const std::string& relativePath);

 private:
  OnDemandTempFolder folder_;
};

}  // namespace Tarnwell
