#pragma once
#include <git2/types.h>

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/file_info.h"
#include "records/source_location.h"
#include "records/source_provider.h"

namespace Tarnwell {

// Read-only access to local Git repositories through libgit2. Repository handles are kept
// per repository path (byte for byte) and the tree a source's gitRef names is resolved
// once and kept, so a listing and the extractions that follow it see the same commit even
// when the branch moves meanwhile. Failed opens and resolutions are not remembered.
//
// Every call may come from any thread: one mutex guards the maps and every libgit2 call
// on the kept handles. Blobs are read through spare handles of the repository, each used
// by one thread at a time, so reads on several threads do not wait for each other.
class GitRepositoryCache {
 public:
  // Makes sure libgit2 is initialised (once per process, never shut down).
  GitRepositoryCache();
  ~GitRepositoryCache();
  GitRepositoryCache(const GitRepositoryCache&) = delete;
  GitRepositoryCache& operator=(const GitRepositoryCache&) = delete;

  // True when libgit2 opens path as a repository (a ".git" folder or a working folder).
  static bool IsRepository(const std::string& path);

  // The local branches' names in libgit2's iteration order; empty when the repository
  // does not open.
  std::vector<std::string> ListBranches(const std::string& repositoryPath);

  // True when source.gitRepoPath opens and source.gitRef names a commit there (the tree
  // is kept for the listing that follows).
  bool ResolvesRef(const SourceLocation& source);

  // One record per blob of the tree of source.gitRef in source.gitRepoPath, depth first in
  // the tree's entry order (the order of `git ls-tree -r`). Sizes come from the object
  // headers; submodule entries are skipped; symbolic links are listed as files. Failures
  // give an empty list, reported through progress at 0 and logged.
  std::vector<FileInfo> ListTree(const SourceLocation& source, ProgressCallback progress);

  // The 40-hex id of the blob at relativePath ('/'-separated) in the source's tree;
  // empty when the path names no blob there. The ids of a listed tree are kept, so these
  // cost no lookup in the repository.
  std::string FindBlobId(const SourceLocation& source, const std::string& relativePath);

  // True with content holding exactly the blob's bytes; false when the repository, the ref
  // or a blob at relativePath is missing. Reads on several threads run side by side.
  bool ReadBlob(const SourceLocation& source, const std::string& relativePath, std::string& content);

  // Reads the blob and writes it to destinationPath atomically (temp name, then rename),
  // creating missing parent folders. False when reading or writing failed.
  bool WriteBlobToFile(const SourceLocation& source, const std::string& relativePath,
                       const std::string& destinationPath);

 private:
  using TreeKey = std::pair<std::string, std::string>;  // repository path, ref text

  // The cached handle of path, opened on first use; null on failure. Mutex held.
  git_repository* OpenRepository(const std::string& path);
  // The commit a ref names: a reference (peeled), else a full or unambiguous abbreviated
  // object id of 4 or more hex digits (peeled); null on failure. The caller frees the object.
  static git_object* ResolveReference(git_repository* repository, const std::string& ref);
  // The cached tree of the source's ref, resolved on first use; null on failure. Mutex held.
  git_tree* ResolveTree(git_repository* repository, const SourceLocation& source);
  // Appends every blob below tree to files, and its id to ids; sizes gives and keeps the
  // sizes of the blobs already met in the repository. Mutex held.
  static void WalkTree(git_repository* repository, git_tree* tree, std::vector<FileInfo>& files,
                       std::unordered_map<std::string, std::string>& ids,
                       std::unordered_map<std::string, int64_t>& sizes);
  // The repository holding the blob at relativePath in the source's tree, with its id;
  // null when there is none. Mutex held.
  git_repository* LookupBlob(const SourceLocation& source, const std::string& relativePath, git_oid& id);

  // An idle spare handle of the repository at path, or a newly opened one; null when it
  // does not open. Give it back with ReturnSpare.
  git_repository* BorrowSpare(const std::string& path);
  void ReturnSpare(const std::string& path, git_repository* repository);

  std::mutex mutex_;
  std::mutex sparesMutex_;
  std::multimap<std::string, git_repository*> spares_;  // owned idle handles, by repository path
  std::map<std::string, git_repository*> repositories_;  // owned handles
  std::map<TreeKey, git_tree*> trees_;                   // owned; freed before the handles
  std::map<TreeKey, std::unordered_map<std::string, std::string>> blobIds_;  // listed path -> blob id
  // Per repository path, blob id -> size: a blob two listed refs share is sized once.
  std::map<std::string, std::unordered_map<std::string, int64_t>> blobSizes_;
};

}  // namespace Tarnwell
