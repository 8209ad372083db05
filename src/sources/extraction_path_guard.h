#pragma once
#include <string>

namespace Tarnwell {

// Decides where archive entries may be written below one destination folder. Names and
// link targets come from the archive, so '\' counts as a separator and drive prefixes as
// roots; symbolic links already on disk are resolved before the containment check.
class ExtractionPathGuard {
 public:
  enum class Verdict { Allowed, Absolute, Traversal, Unresolvable };

  struct Placement {
    Verdict verdict = Verdict::Unresolvable;
    std::string target;  // canonical path (Allowed, Traversal) or the error text (Unresolvable)
  };

  // destination should exist; its canonical form is the boundary.
  explicit ExtractionPathGuard(const std::string& destination);

  // Where an entry (or a hard link's target) named `name` lands. Absolute for rooted names,
  // Traversal for a ".." component or a canonical path outside the destination.
  Placement Place(const std::string& name) const;

  // Whether a symbolic link placed at linkPath (as Place returned it) with the given
  // content may be created: Absolute for a rooted target, Traversal for a target with a
  // ".." component or one that resolves outside the destination.
  Verdict CheckSymlink(const std::string& linkPath, const std::string& linkTarget) const;

 private:
  std::string destination_;  // canonical
};

}  // namespace Tarnwell
