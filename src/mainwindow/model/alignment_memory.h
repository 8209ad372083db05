#pragma once
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// The main window's memory of its alignment question: asked once per distinct source list,
// and an accepted alignment is used again without asking.
class AlignmentMemory {
 public:
  enum class Step {
    Detect,         // a new source list: run the detector
    UseRemembered,  // the same list, accepted before: the aligned paths replace the locations
    Nothing,        // the same list, declined before
  };

  // What to do for sources, whose key is AlignmentKey(sources).
  Step Plan(const std::vector<SourceLocation>& sources) const;

  // Replaces every location by the remembered aligned path of the same index.
  void ApplyRemembered(std::vector<SourceLocation>& sources) const;

  // Per source, the folder prefix its listing is matched without (empty: none); empty when no
  // source needs one. A source that is no local folder (an archive, a repository, a server) is
  // aligned this way, since its location names the archive or the address, never a folder.
  const std::vector<std::string>& ListingPrefixes() const { return listingPrefixes_; }

  // The proposal was too weak, or the user skipped it: remembered as declined.
  void Decline(const std::vector<SourceLocation>& sources);

  // The user accepted: every local folder's location becomes the aligned root of the same
  // index (sources without a root keep theirs); every other source keeps its location and is
  // matched without its prefix instead. The list is remembered.
  void Accept(std::vector<SourceLocation>& sources, const std::vector<std::string>& alignedRoots,
              const std::vector<std::string>& prefixes);

  const std::string& Key() const { return alignmentKey_; }
  bool Applied() const { return alignmentApplied_; }
  const std::vector<std::string>& AlignedPaths() const { return alignedPaths_; }

 private:
  std::string alignmentKey_;
  bool alignmentApplied_ = false;
  std::vector<std::string> alignedPaths_;  // empty unless alignmentApplied_
  std::vector<std::string> listingPrefixes_;
};

}  // namespace Tarnwell
