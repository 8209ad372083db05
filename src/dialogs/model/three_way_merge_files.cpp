/*
 * Provides the file-system helpers behind the three-way folder merge. CollectFiles gathers the
 * relative paths of regular files under a root, using an explicit stack of folders and a depth
 * limit, and records problems instead of failing. IsExistingFile and FilesEqual test whether a
 * file is present and whether two files match byte for byte. ClassifyPath combines these tests
 * into a merge state for one relative path. CopyFileTo and WriteFileTo create the parent folders
 * and then write atomically. ReadFileText returns a whole file or "".
 */
#include "dialogs/model/three_way_merge_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_copy.h"

namespace Tarnwell {
namespace fs = std::filesystem;
namespace {

std::string JoinRelative(const std::string& prefix, const std::string& name) {
  // Entries at root level get no leading "/". For example, "" with "a.txt" gives "a.txt", and
  // "src" with "a.txt" gives "src/a.txt".
  return prefix.empty() ? name : prefix + "/" + name;
}

void Note(std::vector<std::string>* problems, const std::string& path, const std::string& reason) {
  // A null problems list means the caller does not want problems recorded.
  if (problems != nullptr) problems->push_back(path + ": " + reason);
}

bool CreateParentFolders(const std::string& destination, std::string* error) {
  const fs::path parent = fs::path(destination).parent_path();
  // A bare file name has no parent, so there is nothing to create.
  if (parent.empty()) return true;
  std::error_code ec;
  // create_directories does not set an error when the folders already exist, so only a real
  // failure reaches the error text.
  fs::create_directories(parent, ec);
  if (!ec) return true;
  if (error != nullptr) *error = "cannot create folder " + parent.string() + ": " + ec.message();
  return false;
}

// Fills buffer from stream as far as the file goes; the byte count.
std::streamsize ReadBlock(std::ifstream& stream, char* buffer, std::streamsize size) {
  // sgetn keeps reading until size bytes or end of file and returns the count. It leaves the
  // stream's state flags alone, so a short last block does not need clearing.
  return stream.rdbuf()->sgetn(buffer, size);
}

}  // namespace

void CollectFiles(std::set<std::string>& paths, const std::string& root, std::vector<std::string>* problems) {
  std::error_code ec;
  const fs::file_status rootStatus = fs::status(root, ec);
  // A missing root gives no paths and is not recorded as a problem, so a side may lack the folder
  // entirely.
  if (!fs::exists(rootStatus)) return;
  if (!fs::is_directory(rootStatus)) {
    Note(problems, root, "not a folder");
    return;
  }
  // Folders still to read: the relative path and its depth below root.
  std::vector<std::pair<std::string, int>> pending{{std::string(), 0}};
  while (!pending.empty()) {
    // Taking from the back makes the walk depth-first; the order does not matter because the set
    // sorts the paths.
    auto [relative, depth] = std::move(pending.back());
    pending.pop_back();
    const std::string folder = relative.empty() ? root : root + "/" + relative;
    fs::directory_iterator it(folder, ec);
    if (ec) {
      // An unreadable folder is recorded and skipped, and the walk goes on with the other pending
      // folders.
      Note(problems, folder, ec.message());
      continue;
    }
    // On error, increment sets the iterator to the end, which ends the loop; the error is recorded
    // after it.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const std::string entryRelative = JoinRelative(relative, name);
      std::error_code statusError;
      // status follows links, so a link to a regular file counts as a file under its own name.
      const fs::file_status status = it->status(statusError);
      if (fs::is_regular_file(status)) {
        paths.insert(entryRelative);
      } else if (fs::is_directory(status)) {
        std::error_code linkError;
        if (it->is_symlink(linkError)) continue;  // links to folders are not entered
        // A folder one level past kMaxMergeFolderDepth is recorded and not entered, so its files
        // count as absent.
        if (depth + 1 > kMaxMergeFolderDepth)
          Note(problems, folder + "/" + name, "folders nested too deep");
        else
          pending.emplace_back(entryRelative, depth + 1);
      } else if (statusError && status.type() != fs::file_type::not_found) {
        Note(problems, folder + "/" + name, statusError.message());  // broken links are simply no items
      }
    }
    // This records an error that stopped the listing part-way; the entries read before it stay
    // collected.
    if (ec) Note(problems, folder, ec.message());
  }
}

bool IsExistingFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // status follows links, and any error gives a status that is not a regular file, so the result
  // is false.
  return fs::is_regular_file(fs::status(path, ec));
}

bool FilesEqual(const std::string& a, const std::string& b) {
  // A missing side never counts as equal, even when both files are missing.
  if (!IsExistingFile(a) || !IsExistingFile(b)) return false;
  std::error_code ecA;
  std::error_code ecB;
  const uintmax_t sizeA = fs::file_size(a, ecA);
  const uintmax_t sizeB = fs::file_size(b, ecB);
  // Comparing sizes first settles most unequal files without reading their contents.
  if (ecA || ecB || sizeA != sizeB) return false;
  std::ifstream streamA(a, std::ios::binary);
  std::ifstream streamB(b, std::ios::binary);
  if (!streamA || !streamB) return false;
  // One pair of blocks per thread for every comparison: a scan compares tens of thousands of
  // files, and fresh zeroed blocks for each cost more than reading most of them.
  constexpr std::streamsize kBlock = 64 * 1024;
  // The two 64 KiB blocks are reused for every call on the same thread.
  thread_local std::vector<char> blockA(kBlock), blockB(kBlock);
  for (;;) {
    const std::streamsize readA = ReadBlock(streamA, blockA.data(), kBlock);
    const std::streamsize readB = ReadBlock(streamB, blockB.data(), kBlock);
    // The sizes matched, so the counts differ only if a file changed during the read or a read
    // failed.
    if (readA != readB) return false;
    if (readA > 0 && std::memcmp(blockA.data(), blockB.data(), static_cast<size_t>(readA)) != 0) return false;
    // Equal counts make a short read the end of both files. For example, two 100000-byte files
    // read 65536 bytes and then 34464. Files of exactly 65536 bytes end with a read of 0.
    if (readA < kBlock) return true;  // both ended together
  }
}

ThreeWayMergeState ClassifyPath(const std::string& relativePath, const std::string& baseRoot,
                                const std::string& oursRoot, const std::string& theirsRoot) {
  const std::string base = baseRoot + "/" + relativePath;
  const std::string ours = oursRoot + "/" + relativePath;
  const std::string theirs = theirsRoot + "/" + relativePath;
  const bool inBase = IsExistingFile(base);
  const bool inOurs = IsExistingFile(ours);
  const bool inTheirs = IsExistingFile(theirs);
  using State = ThreeWayMergeState;
  // When all three sides hold the file, the result is decided by which side differs from BASE.
  // Only THEIRS changed gives AutoTheirs. Only OURS changed, or both changed to the same content,
  // gives AutoOurs.
  if (inBase && inOurs && inTheirs) {
    const bool oursSame = FilesEqual(ours, base);
    const bool theirsSame = FilesEqual(theirs, base);
    if (oursSame && theirsSame) return State::Identical;
    if (oursSame) return State::AutoTheirs;
    // OURS against THEIRS only when that decides: both equal to BASE means equal.
    if (theirsSame || FilesEqual(ours, theirs)) return State::AutoOurs;
    return State::Conflict;
  }
  // A deletion on one side stands only when the other side left the file as it was in BASE.
  if (inBase && inOurs) return FilesEqual(ours, base) ? State::DeletedInTheirs : State::Conflict;
  if (inBase && inTheirs) return FilesEqual(theirs, base) ? State::DeletedInOurs : State::Conflict;
  // The file is only in BASE, so both sides deleted it.
  if (inBase) return State::DeletedInBoth;
  if (inOurs && inTheirs) return FilesEqual(ours, theirs) ? State::AddedBothSame : State::ConflictBothAdded;
  if (inOurs) return State::AddedInOurs;
  if (inTheirs) return State::AddedInTheirs;
  // No side holds the file any more, for example when it vanished after the scan.
  return State::Identical;
}

bool CopyFileTo(const std::string& source, const std::string& destination, std::string* error) {
  std::error_code ec;
  // When source and destination are the same file, the copy is skipped and counted as done; an
  // error from equivalent falls through to a normal copy.
  if (fs::equivalent(source, destination, ec) && !ec) return true;  // the output folder is this input
  return CreateParentFolders(destination, error) && CopyFileAtomically(source, destination, true, error);
}

bool WriteFileTo(const std::string& destination, const std::string& text, std::string* error) {
  return CreateParentFolders(destination, error) && WriteFileAtomically(destination, text, error);
}

std::string ReadFileText(const std::string& path) {
  std::string content;
  // On a failed read, any content gathered so far is dropped, so a missing or unreadable file
  // gives "".
  if (!ReadWholeFileBytes(path, content)) content.clear();
  return content;
}

}  // namespace Tarnwell
