/*
 * Decides which files of a similarity search are byte-for-byte duplicates, chooses one file to
 * keep in each set, and deletes the rest on request. PlanDuplicates screens near-duplicate pairs
 * through PairChecker, which caches each path's size and SHA-256. It joins identical pairs in
 * PathSets, a union-find over paths, and turns each set into an IdenticalGroup. DeleteDuplicates
 * rechecks every removable file against its kept file with SameBytes before removing it, because
 * the disk may have changed after planning. The preview and report texts only format a plan or its
 * counts.
 */
#include "compare/model/similarity/duplicate_tools.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "engine/file_sha256.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// What a pair's check needs of one file, read once per planning.
struct FileFacts {
  bool usable = false;  // a non-empty regular file whose digest could be computed
  uint64_t size = 0;
  std::string sha256;
};

// Unusable means the pair cannot be judged: one path twice, a missing, empty or unhashable file,
// or two names of one file.
enum class PairKind { Identical, Different, Unusable };

class PairChecker {
 public:
  PairKind Check(const std::string& a, const std::string& b) {
    if (a == b) return PairKind::Unusable;
    const FileFacts& first = Facts(a);
    const FileFacts& second = Facts(b);
    if (!first.usable || !second.usable) return PairKind::Unusable;
    std::error_code error;
    // An error from equivalent, such as a vanished file, also makes the pair unusable rather than
    // different.
    if (fs::equivalent(fs::path(a), fs::path(b), error) || error) return PairKind::Unusable;
    // A size or digest mismatch decides Different without reading the files; matching digests
    // still get a full byte comparison.
    if (first.size != second.size || first.sha256 != second.sha256) return PairKind::Different;
    return SameBytes(a, b) ? PairKind::Identical : PairKind::Different;
  }

  uint64_t SizeOf(const std::string& path) { return Facts(path).size; }

 private:
  // Results are cached per path string, failures included, so each path is checked and hashed at
  // most once per planning; references into the map stay valid across later inserts.
  const FileFacts& Facts(const std::string& path) {
    auto found = facts_.find(path);
    if (found != facts_.end()) return found->second;
    FileFacts facts;
    std::error_code error;
    if (fs::is_regular_file(fs::path(path), error)) {
      facts.size = fs::file_size(fs::path(path), error);
      if (!error && facts.size > 0) {
        // An empty digest is taken as a failure to hash, leaving the file unusable.
        facts.sha256 = ComputeFileSha256(path);
        facts.usable = !facts.sha256.empty();
      }
    }
    return facts_.emplace(path, std::move(facts)).first->second;
  }

  std::map<std::string, FileFacts> facts_;
};

// Sets of paths joined by identical pairs.
class PathSets {
 public:
  // Union without rank: a's root is pointed at b's root. Join(a, b) then Join(c, b) leaves a→b and
  // c→b, one set rooted at b.
  void Join(const std::string& a, const std::string& b) {
    const std::string rootA = Root(a);
    const std::string rootB = Root(b);
    // Joining two paths already in one set changes nothing, which keeps the links free of cycles.
    if (rootA != rootB) parent_[rootA] = rootB;
  }

  // Each set's members in byte order, the sets keyed by their roots.
  std::map<std::string, std::set<std::string>> Sets() {
    std::map<std::string, std::set<std::string>> sets;
    for (const auto& entry : parent_) sets[Root(entry.first)].insert(entry.first);
    return sets;
  }

 private:
  // Follows parent links to a path that is its own parent; an unseen path is registered as its own
  // root. Links are never shortened.
  std::string Root(const std::string& path) {
    std::string root = path;
    while (true) {
      auto found = parent_.find(root);
      if (found == parent_.end()) {
        parent_[root] = root;
        return root;
      }
      if (found->second == root) return root;
      root = found->second;
    }
  }

  std::map<std::string, std::string> parent_;
};

// The kept file must still exist as a regular file, and SameBytes fails too when path has gone or
// changed.
bool StillDuplicateOf(const std::string& path, const std::string& kept) {
  std::error_code error;
  return fs::is_regular_file(fs::path(kept), error) && SameBytes(path, kept);
}

}  // namespace

bool IsNearDuplicate(const SimilarityResult& result) {
  return !std::isnan(result.similarity) && result.similarity >= 0.99;
}

DuplicatePlan PlanDuplicates(const std::vector<SimilarityResult>& results) {
  DuplicatePlan plan;
  PairChecker checker;
  PathSets sets;
  // A set, so a file that is the second of several differing pairs counts once.
  std::set<std::string> differingSeconds;
  for (const SimilarityResult& result : results) {
    if (!IsNearDuplicate(result)) continue;
    switch (checker.Check(result.path1, result.path2)) {
      case PairKind::Identical:
        ++plan.identicalPairs;
        sets.Join(result.path1, result.path2);
        break;
      case PairKind::Different:
        // Only the second file of a differing pair is recorded; its first file counts nowhere.
        differingSeconds.insert(result.path2);
        break;
      case PairKind::Unusable:
        break;
    }
  }

  std::set<std::string> removable;
  for (const auto& [root, members] : sets.Sets()) {
    IdenticalGroup group;
    for (const std::string& path : members) {
      // Identical files have one size; the first of the byte order wins the tie.
      const uint64_t size = checker.SizeOf(path);
      // Members come in byte order: a (10 bytes), b (20), c (20) keeps a, then b replaces it and a
      // becomes removable, then c ties and is removable, giving kept b and removable [a, c].
      if (group.kept.empty() || size > group.size) {
        if (!group.kept.empty()) group.removable.push_back(group.kept);
        group.kept = path;
        group.size = size;
      } else {
        group.removable.push_back(path);
      }
    }
    removable.insert(group.removable.begin(), group.removable.end());
    plan.groups.push_back(std::move(group));
  }
  // Sets are keyed by their union-find roots, not by kept paths, so the groups are sorted here.
  std::sort(plan.groups.begin(), plan.groups.end(),
            [](const IdenticalGroup& a, const IdenticalGroup& b) { return a.kept < b.kept; });
  for (const std::string& path : differingSeconds) {
    // A differing second file that some group removes anyway is not counted as skipped.
    if (!removable.contains(path)) ++plan.skippedFiles;
  }
  return plan;
}

std::string KeepBestPreviewText(const DuplicatePlan& plan) {
  std::string report;
  size_t removable = 0;
  for (const IdenticalGroup& group : plan.groups) {
    report += "Kept: " + group.kept + " (" + std::to_string(group.size) + " bytes)\n";
    removable += group.removable.size();
  }
  report += "\nSummary:\n" + std::to_string(plan.groups.size()) + " best quality files identified\n" +
            std::to_string(removable) + " duplicates would be removed\n\nNote: This is a preview. No files were actually deleted.";
  return report;
}

std::string ConfirmDeleteDuplicatesText(const DuplicatePlan& plan) {
  // The count is of identical pairs, not of files to delete: pairs (a,b), (b,c) and (a,c) give 3
  // while one group removes 2 files.
  return "Found " + std::to_string(plan.identicalPairs) +
         " duplicate file pairs.\n\nThis will delete the second file in each pair, keeping the first.\n"
         "This operation cannot be undone!\n\nContinue?";
}

DeletionCounts DeleteDuplicates(const DuplicatePlan& plan) {
  DeletionCounts counts;
  // Skipped is copied from the plan, not recounted at deletion time.
  counts.skipped = static_cast<int>(plan.skippedFiles);
  for (const IdenticalGroup& group : plan.groups) {
    for (const std::string& path : group.removable) {
      std::error_code error;
      // The recheck runs before any removal; fs::remove returns false when nothing was there, so
      // an already-gone file counts as failed.
      if (StillDuplicateOf(path, group.kept) && fs::remove(fs::path(path), error) && !error) {
        ++counts.deleted;
      } else {
        ++counts.failed;
      }
    }
  }
  return counts;
}

std::string DeletionReportText(const DeletionCounts& counts) {
  std::string text =
      "Deleted: " + std::to_string(counts.deleted) + " files\nFailed: " + std::to_string(counts.failed) + " files";
  if (counts.skipped > 0) text += "\nSkipped (not identical): " + std::to_string(counts.skipped) + " files";
  return text;
}

bool SameBytes(const std::string& a, const std::string& b) {
  std::error_code error;
  // An error, such as a missing file, gives false, as do two names of one file.
  if (fs::equivalent(fs::path(a), fs::path(b), error) || error) return false;
  const uint64_t sizeA = fs::file_size(fs::path(a), error);
  if (error) return false;
  const uint64_t sizeB = fs::file_size(fs::path(b), error);
  if (error || sizeA != sizeB) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) return false;
  std::vector<char> blockA(1 << 16);
  std::vector<char> blockB(1 << 16);
  uint64_t compared = 0;
  // Compares 64 KiB blocks until sizeA bytes are done; a file that shrank gives a zero or
  // mismatched read count and returns false.
  while (compared < sizeA) {
    first.read(blockA.data(), static_cast<std::streamsize>(blockA.size()));
    second.read(blockB.data(), static_cast<std::streamsize>(blockB.size()));
    const std::streamsize got = first.gcount();
    if (got <= 0 || got != second.gcount()) return false;
    if (!std::equal(blockA.begin(), blockA.begin() + got, blockB.begin())) return false;
    compared += static_cast<uint64_t>(got);
  }
  // A file that grew since its size was read is not the same.
  return first.peek() == std::char_traits<char>::eof() && second.peek() == std::char_traits<char>::eof();
}

}  // namespace Tarnwell
