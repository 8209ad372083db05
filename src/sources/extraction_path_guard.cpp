/*
 * Checks archive entry names and symbolic-link targets against a canonical destination folder, so
 * extraction stays inside it. The constructor fixes that boundary once, then every check compares
 * against it.
 */
#include "sources/extraction_path_guard.h"

#include <filesystem>
#include <system_error>

#include "platform/path_checks.h"

namespace Tarnwell {

namespace fs = std::filesystem;

ExtractionPathGuard::ExtractionPathGuard(const std::string& destination) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(destination, ec);
  // If canonicalising fails, the raw text becomes the boundary and checks still run.
  destination_ = ec ? destination : canonical.string();
}

ExtractionPathGuard::Placement ExtractionPathGuard::Place(const std::string& name) const {
  // Rooted names are refused before joining, because joining a rooted name would discard the
  // destination.
  if (IsRootedPath(name)) return {Verdict::Absolute, {}};
  std::error_code ec;
  fs::path target = fs::weakly_canonical(fs::path(destination_) / name, ec);
  if (ec) return {Verdict::Unresolvable, ec.message()};
  // A name with ".." is refused even when it resolves back inside.
  Verdict verdict =
      HasParentComponent(name) || !IsInsideFolder(destination_, target.string()) ? Verdict::Traversal : Verdict::Allowed;
  return {verdict, target.string()};
}

ExtractionPathGuard::Verdict ExtractionPathGuard::CheckSymlink(const std::string& linkPath,
                                                               const std::string& linkTarget) const {
  if (IsRootedPath(linkTarget)) return Verdict::Absolute;
  // With "..", a chain of links that are each inside (x -> y/.., y -> .) can still lead out.
  if (HasParentComponent(linkTarget)) return Verdict::Traversal;
  // The target is joined to the link's folder without canonicalising, so only the text decides.
  fs::path resolved = fs::path(linkPath).parent_path() / linkTarget;
  return IsInsideFolder(destination_, resolved.string()) ? Verdict::Allowed : Verdict::Traversal;
}

}  // namespace Tarnwell
