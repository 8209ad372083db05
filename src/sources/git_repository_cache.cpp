/*
 * Opens local Git repositories through libgit2 and answers tree listings, blob ids and blob reads
 * for GIT_REPO sources. Repository handles, resolved trees, listed blob ids and blob sizes live in
 * maps guarded by mutex_; OpenRepository and ResolveTree fill them on first use. FindBlobId
 * prefers the ids a ListTree stored and otherwise looks the path up in the tree. ReadBlob holds
 * mutex_ only while it finds the id, then reads the bytes on a spare handle borrowed under
 * sparesMutex_. WriteBlobToFile builds on ReadBlob.
 */
#include "sources/git_repository_cache.h"

#include <git2.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

// Owning handles of libgit2 objects, freed with the library's own call.
template <auto FreeFunction>
struct GitFree {
  template <class T>
  void operator()(T* handle) const {
    // FreeFunction is fixed per handle type, so each unique_ptr alias frees its object with the
    // matching libgit2 call.
    FreeFunction(handle);
  }
};
using TreeHandle = std::unique_ptr<git_tree, GitFree<git_tree_free>>;
using TreeEntryHandle = std::unique_ptr<git_tree_entry, GitFree<git_tree_entry_free>>;
using BlobHandle = std::unique_ptr<git_blob, GitFree<git_blob_free>>;
using OdbHandle = std::unique_ptr<git_odb, GitFree<git_odb_free>>;
using ReferenceHandle = std::unique_ptr<git_reference, GitFree<git_reference_free>>;
using ObjectHandle = std::unique_ptr<git_object, GitFree<git_object_free>>;
using CommitHandle = std::unique_ptr<git_commit, GitFree<git_commit_free>>;
using BranchIteratorHandle = std::unique_ptr<git_branch_iterator, GitFree<git_branch_iterator_free>>;

// libgit2's text for the last failure on this thread.
std::string LastGitError() {
  const git_error* error = git_error_last();
  // Falls back to "unknown error" when libgit2 has recorded no error, or one without text.
  return error && error->message ? error->message : "unknown error";
}

// Git accepts a commit by 4 to 40 hexadecimal digits of its id.
constexpr size_t kShortestObjectId = 4;

bool IsObjectIdPrefix(const std::string& text) {
  // GIT_OID_HEXSZ is the full 40-digit length, so text of 4 to 40 hex digits passes and anything
  // shorter or longer is refused.
  if (text.size() < kShortestObjectId || text.size() > GIT_OID_HEXSZ) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// One libgit2 initialisation for the process, never shut down: a shutdown while pool
// threads still hold libgit2's per-thread state would strand that state.
void EnsureLibgit2Initialised() {
  // The static local's initialiser runs once, even when several threads construct caches at the
  // same time.
  static const int initialised = [] {
    const int count = git_libgit2_init();
    // Objects read are checked as git itself checks them, by zlib's checksums, instead of
    // being hashed again on every read (collision-detecting SHA-1, a third of a run's time).
    git_libgit2_opts(GIT_OPT_ENABLE_STRICT_HASH_VERIFICATION, 0);
    return count;
  }();
  (void)initialised;
}

// A new handle of the repository at path; null, logged, when it does not open.
git_repository* OpenHandle(const std::string& path) {
  git_repository* repository = nullptr;
  // An empty path is refused before libgit2 sees it and takes the same logged failure path.
  if (!path.empty() && git_repository_open(&repository, path.c_str()) == 0 && repository) return repository;
  Logger::Instance().Warning("GitRepositoryCache: cannot open " + path + ": " + LastGitError());
  // Frees a handle that libgit2 may have set despite failing.
  if (repository) git_repository_free(repository);
  return nullptr;
}

}  // namespace

GitRepositoryCache::GitRepositoryCache() { EnsureLibgit2Initialised(); }

GitRepositoryCache::~GitRepositoryCache() {
  // Trees are freed before the repositories they were read from. Spare handles are freed last,
  // independently.
  for (auto& [key, tree] : trees_) git_tree_free(tree);
  trees_.clear();
  for (auto& [path, repository] : repositories_) git_repository_free(repository);
  repositories_.clear();
  for (auto& [path, repository] : spares_) git_repository_free(repository);
}

bool GitRepositoryCache::IsRepository(const std::string& path) {
  EnsureLibgit2Initialised();
  if (path.empty()) return false;
  git_repository* repository = nullptr;
  int rc = git_repository_open(&repository, path.c_str());
  // Only the return code decides the result; any handle opened for the test is freed at once.
  if (repository) git_repository_free(repository);
  return rc == 0;
}

git_repository* GitRepositoryCache::OpenRepository(const std::string& path) {
  auto found = repositories_.find(path);
  if (found != repositories_.end()) return found->second;
  git_repository* repository = OpenHandle(path);
  // Only a successful open is stored, so a path that failed is tried again on its next use.
  if (repository) repositories_.emplace(path, repository);
  return repository;
}

git_object* GitRepositoryCache::ResolveReference(git_repository* repository, const std::string& ref) {
  git_reference* found = nullptr;
  // A name is tried first as a reference, with git's usual short-name expansion. Only if that
  // fails, or yields no commit, is it read as an id.
  if (!ref.empty() && git_reference_dwim(&found, repository, ref.c_str()) == 0) {
    ReferenceHandle reference(found);
    git_object* commit = nullptr;
    // Peeling takes an annotated tag through to the commit it points at.
    if (git_reference_peel(&commit, reference.get(), GIT_OBJECT_COMMIT) == 0 && commit) return commit;
  }
  // A full or abbreviated id, as `git rev-parse` takes it: an ambiguous prefix names nothing.
  git_oid id;
  if (!IsObjectIdPrefix(ref) || git_oid_fromstrn(&id, ref.c_str(), ref.size()) != 0) return nullptr;
  git_object* foundObject = nullptr;
  // Passing ref.size() as the length makes libgit2 match only those digits. A prefix that two
  // objects share fails here.
  if (git_object_lookup_prefix(&foundObject, repository, &id, ref.size(), GIT_OBJECT_ANY) != 0) return nullptr;
  ObjectHandle object(foundObject);
  git_object* commit = nullptr;
  // Peeling to a commit turns a tree or blob id into a failure.
  if (git_object_peel(&commit, object.get(), GIT_OBJECT_COMMIT) != 0) return nullptr;
  return commit;
}

git_tree* GitRepositoryCache::ResolveTree(git_repository* repository, const SourceLocation& source) {
  TreeKey key(source.gitRepoPath, source.gitRef);
  auto found = trees_.find(key);
  if (found != trees_.end()) return found->second;

  // ObjectHandle frees the resolved commit once its id has been used below.
  ObjectHandle resolved(ResolveReference(repository, source.gitRef));
  if (!resolved) {
    Logger::Instance().Warning("GitRepositoryCache: cannot resolve " + source.gitRef + " in " + source.gitRepoPath);
    return nullptr;
  }
  git_commit* commitHandle = nullptr;
  if (git_commit_lookup(&commitHandle, repository, git_object_id(resolved.get())) != 0) return nullptr;
  CommitHandle commit(commitHandle);
  git_tree* tree = nullptr;
  // The tree is kept in trees_ and not freed here. It stays valid until the destructor, so later
  // calls see the same commit.
  if (git_commit_tree(&tree, commit.get()) != 0 || !tree) {
    Logger::Instance().Warning("GitRepositoryCache: cannot read the tree of " + source.gitRef + ": " +
                               LastGitError());
    return nullptr;
  }
  trees_.emplace(std::move(key), tree);
  return tree;
}

void GitRepositoryCache::WalkTree(git_repository* repository, git_tree* tree, std::vector<FileInfo>& files,
                                  std::unordered_map<std::string, std::string>& ids,
                                  std::unordered_map<std::string, int64_t>& sizes) {
  git_odb* odbHandle = nullptr;
  // The object database gives blob sizes from headers without reading each blob's content.
  if (git_repository_odb(&odbHandle, repository) != 0) return;
  OdbHandle odb(odbHandle);

  // Depth first with an explicit stack, so a deep tree cannot exhaust the thread's stack.
  struct Frame {
    git_tree* tree;
    TreeHandle owned;  // null for the caller's root tree
    std::string prefix;
    size_t next = 0;
  };
  std::vector<Frame> stack;
  // The root frame owns nothing, since the caller's tree is cached in trees_.
  stack.push_back(Frame{tree, nullptr, std::string()});
  while (!stack.empty()) {
    // frame refers into stack and is not used after push_back, which may move the stack's storage.
    Frame& frame = stack.back();
    if (frame.next >= git_tree_entrycount(frame.tree)) {
      stack.pop_back();
      continue;
    }
    // next advances before any descent, so popping a subtree resumes at the following sibling.
    const git_tree_entry* entry = git_tree_entry_byindex(frame.tree, frame.next++);
    if (!entry) continue;
    std::string name = git_tree_entry_name(entry);
    std::string path = frame.prefix.empty() ? name : frame.prefix + "/" + name;
    switch (git_tree_entry_type(entry)) {
      case GIT_OBJECT_BLOB: {
        FileInfo info;
        info.name = name;
        info.relativePath = path;
        info.fullPath = path;
        char hex[GIT_OID_HEXSZ + 1];
        git_oid_tostr(hex, sizeof hex, git_tree_entry_id(entry));
        // A blob id seen before in this repository keeps its stored size. A failed header read
        // stores 0, and that 0 is kept for later listings.
        auto [known, added] = sizes.try_emplace(hex, 0);
        if (added) {
          size_t size = 0;
          git_object_t type;
          if (git_odb_read_header(&size, &type, odb.get(), git_tree_entry_id(entry)) == 0)
            known->second = static_cast<int64_t>(size);
        }
        info.size = known->second;
        // The path-to-id map that FindBlobId later reads without any lookup in the repository.
        ids[path] = hex;
        files.push_back(std::move(info));
        break;
      }
      case GIT_OBJECT_TREE: {
        git_tree* subtree = nullptr;
        // The frame owns the subtree and frees it when popped. A subtree that fails to load is
        // skipped without a message.
        if (git_tree_lookup(&subtree, repository, git_tree_entry_id(entry)) == 0)
          stack.push_back(Frame{subtree, TreeHandle(subtree), std::move(path)});
        break;
      }
      default:  // a submodule's commit
        break;
    }
  }
}

bool GitRepositoryCache::ResolvesRef(const SourceLocation& source) {
  std::lock_guard<std::mutex> lock(mutex_);
  git_repository* repository = OpenRepository(source.gitRepoPath);
  return repository && ResolveTree(repository, source);
}

std::vector<FileInfo> GitRepositoryCache::ListTree(const SourceLocation& source, ProgressCallback progress) {
  std::vector<FileInfo> files;
  try {
    // mutex_ is taken separately for each step, so progress reports run without the lock.
    git_repository* repository;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      repository = OpenRepository(source.gitRepoPath);
    }
    if (!repository) {
      Report(progress, "Failed to open Git repository", 0);
      return files;
    }
    Report(progress, "Reading Git tree for " + source.gitRef, 10);
    git_tree* tree;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tree = ResolveTree(repository, source);
    }
    if (!tree) {
      Report(progress, "Failed to resolve ref: " + source.gitRef, 0);
      return files;
    }
    Report(progress, "Scanning files...", 30);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      std::unordered_map<std::string, std::string> ids;
      // blobSizes_ keeps one size map per repository path, shared by every ref listed from it.
      WalkTree(repository, tree, files, ids, blobSizes_[source.gitRepoPath]);
      // A new listing of the same repository and ref replaces the ids stored earlier.
      blobIds_[TreeKey(source.gitRepoPath, source.gitRef)] = std::move(ids);
    }
    Report(progress, "Complete", 100);
  } catch (const std::exception& error) {
    Logger::Instance().Error(std::string("GitRepositoryCache: listing failed: ") + error.what());
    Report(progress, std::string("Error: ") + error.what(), 0);
  }
  return files;
}

std::vector<std::string> GitRepositoryCache::ListBranches(const std::string& repositoryPath) {
  std::vector<std::string> names;
  try {
    std::lock_guard<std::mutex> lock(mutex_);
    git_repository* repository = OpenRepository(repositoryPath);
    if (!repository) return names;
    git_branch_iterator* iteratorHandle = nullptr;
    if (git_branch_iterator_new(&iteratorHandle, repository, GIT_BRANCH_LOCAL) != 0) return names;
    BranchIteratorHandle iterator(iteratorHandle);
    git_reference* found = nullptr;
    git_branch_t kind;
    // The loop ends when git_branch_next returns anything but 0, which includes the end of
    // iteration. Each reference is freed by its handle.
    while (git_branch_next(&found, &kind, iterator.get()) == 0) {
      ReferenceHandle reference(found);
      const char* name = nullptr;
      if (git_branch_name(&name, reference.get()) == 0 && name) names.emplace_back(name);
    }
  } catch (const std::exception& error) {
    Logger::Instance().Error(std::string("GitRepositoryCache: listing branches failed: ") + error.what());
  }
  return names;
}

git_repository* GitRepositoryCache::LookupBlob(const SourceLocation& source, const std::string& relativePath,
                                               git_oid& id) {
  git_repository* repository = OpenRepository(source.gitRepoPath);
  if (!repository) return nullptr;
  git_tree* tree = ResolveTree(repository, source);
  // An empty path would name the root tree, so it is refused before the lookup.
  if (!tree || relativePath.empty()) return nullptr;
  git_tree_entry* found = nullptr;
  if (git_tree_entry_bypath(&found, tree, relativePath.c_str()) != 0) return nullptr;
  TreeEntryHandle entry(found);
  // A directory or submodule entry at the path yields null, as do missing paths.
  if (git_tree_entry_type(entry.get()) != GIT_OBJECT_BLOB) return nullptr;
  git_oid_cpy(&id, git_tree_entry_id(entry.get()));
  return repository;
}

std::string GitRepositoryCache::FindBlobId(const SourceLocation& source, const std::string& relativePath) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Ids stored by ListTree answer first. A path absent from them, or a ref not yet listed, falls
  // back to a lookup in the tree.
  auto listed = blobIds_.find(TreeKey(source.gitRepoPath, source.gitRef));
  if (listed != blobIds_.end()) {
    auto found = listed->second.find(relativePath);
    if (found != listed->second.end()) return found->second;
  }
  git_oid id;
  if (!LookupBlob(source, relativePath, id)) return std::string();
  char hex[GIT_OID_HEXSZ + 1];
  git_oid_tostr(hex, sizeof hex, &id);
  return hex;
}

git_repository* GitRepositoryCache::BorrowSpare(const std::string& path) {
  {
    // A separate mutex, so borrowing and returning never wait for a listing holding mutex_.
    std::lock_guard<std::mutex> lock(sparesMutex_);
    auto idle = spares_.find(path);
    if (idle != spares_.end()) {
      git_repository* repository = idle->second;
      // Erasing the entry hands the handle to one caller alone until ReturnSpare.
      spares_.erase(idle);
      return repository;
    }
  }
  // Opens a new handle outside the lock when no idle one exists. The spare pool therefore grows to
  // the largest number of reads that overlapped.
  return OpenHandle(path);
}

void GitRepositoryCache::ReturnSpare(const std::string& path, git_repository* repository) {
  std::lock_guard<std::mutex> lock(sparesMutex_);
  // The multimap holds several idle handles per repository path.
  spares_.emplace(path, repository);
}

bool GitRepositoryCache::ReadBlob(const SourceLocation& source, const std::string& relativePath,
                                  std::string& content) {
  try {
    // FindBlobId takes mutex_ itself. The blob read below runs on a spare handle without it.
    const std::string hex = FindBlobId(source, relativePath);
    git_oid id;
    if (hex.empty() || git_oid_fromstr(&id, hex.c_str()) != 0) return false;
    git_repository* repository = BorrowSpare(source.gitRepoPath);
    if (!repository) return false;
    struct Giver {
      GitRepositoryCache& cache;
      const std::string& path;
      git_repository* repository;
      ~Giver() { cache.ReturnSpare(path, repository); }
    } giveBack{*this, source.gitRepoPath, repository};
    git_blob* found = nullptr;
    if (git_blob_lookup(&found, repository, &id) != 0) {
      Logger::Instance().Warning("GitRepositoryCache: cannot read " + relativePath + ": " + LastGitError());
      return false;
    }
    BlobHandle blob(found);
    // The bytes are copied with the blob's exact size, so embedded zero bytes are kept.
    content.assign(static_cast<const char*>(git_blob_rawcontent(blob.get())),
                   static_cast<size_t>(git_blob_rawsize(blob.get())));
    return true;
  } catch (const std::exception& error) {
    Logger::Instance().Error("GitRepositoryCache: reading " + relativePath + " failed: " + error.what());
    return false;
  }
}

bool GitRepositoryCache::WriteBlobToFile(const SourceLocation& source, const std::string& relativePath,
                                         const std::string& destinationPath) {
  try {
    std::string content;
    // An empty destination fails only after the blob has been read.
    if (!ReadBlob(source, relativePath, content) || destinationPath.empty()) return false;
    std::filesystem::path parent = std::filesystem::path(destinationPath).parent_path();
    std::error_code ec;
    // A parent that already exists leaves ec clear.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
      Logger::Instance().Warning("GitRepositoryCache: cannot create " + parent.string() + ": " + ec.message());
      return false;
    }
    std::string error;
    // The destination is written by WriteFileAtomically. Any failure text it reports goes to the
    // log.
    if (!WriteFileAtomically(destinationPath, content, &error)) {
      Logger::Instance().Warning("GitRepositoryCache: " + error);
      return false;
    }
    return true;
  } catch (const std::exception& error) {
    Logger::Instance().Error("GitRepositoryCache: writing " + destinationPath + " failed: " + error.what());
    return false;
  }
}

}  // namespace Tarnwell
