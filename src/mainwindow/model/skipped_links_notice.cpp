/*
 * Tracks which session and source-list pairs already showed the box, and formats the status-line
 * count.
 */
#include "mainwindow/model/skipped_links_notice.h"

#include "mainwindow/model/run_start.h"

namespace Tarnwell {

bool SkippedLinksNotice::ShowsBoxFor(const std::vector<SourceLocation>& sources, const std::string& sessionName) {
  // insert reports true only for a new key.
  return shown_.insert(sessionName + "\n" + AlignmentKey(sources)).second;
}

std::string SkippedLinksStatusText(size_t count) {
  return std::to_string(count) + " symbolic links skipped (see the log)";
}

}  // namespace Tarnwell
