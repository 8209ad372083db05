/*
 * Builds the detail panel's record for one listed session. NoSessionDetail fills every value with
 * "-". DetailOfSession starts from that record and sets the listed name as the title, so a null
 * session keeps all the dashes. A session that was read replaces all six values at once, in the
 * order of kSessionDetailLabels.
 */
#include "dialogs/model/home_session_detail.h"

namespace Tarnwell {
namespace {

constexpr const char* kNoValue = "-";

// A negative count means no value: -1 gives "-", while 0 gives "0".
std::string CountText(int32_t count) { return count < 0 ? kNoValue : std::to_string(count); }

std::string SourcesText(const std::vector<std::string>& paths) {
  if (paths.empty()) return kNoValue;
  std::string text = paths.front();
  // Each path after the first is preceded by a line break, so {"a", "b"} gives "a\nb" with no
  // trailing break.
  for (size_t i = 1; i < paths.size(); ++i) text += "\n" + paths[i];
  return text;
}

}  // namespace

SessionDetail NoSessionDetail() {
  SessionDetail detail;
  detail.title = "Select a session";
  detail.values.fill(kNoValue);
  return detail;
}

SessionDetail DetailOfSession(const std::string& name, const SessionData* session) {
  // Starting from the empty detail means the early return below still has six "-" values, now
  // under the session's own name.
  SessionDetail detail = NoSessionDetail();
  detail.title = name;
  if (!session) return detail;
  detail.values = {session->lastAccessed.empty() ? "Never" : session->lastAccessed,
                   SourcesText(session->sourcePaths),
                   CountText(session->totalFiles),
                   CountText(session->identical),
                   CountText(session->different),
                   CountText(session->orphans)};
  return detail;
}

}  // namespace Tarnwell
