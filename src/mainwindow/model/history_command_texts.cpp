/*
 * Builds the variable texts of the Restore from History and Clear History commands from counts, a
 * session id and a database error message.
 */
#include "mainwindow/model/history_command_texts.h"

namespace Tarnwell {

std::string RestoreFailedText(const std::string& error) { return "Failed to load session from history:\n" + error; }

std::string RestoredStatusText(size_t rowCount, int64_t sessionId) {
  // Example: 12 rows from session 7 give "Restored 12 results from history (session 7)".
  return "Restored " + std::to_string(rowCount) + " results from history (session " + std::to_string(sessionId) + ")";
}

std::string ClearHistoryQuestion(size_t sessionCount) {
  return "Delete all " + std::to_string(sessionCount) +
         " saved comparison sessions from history?\nThis cannot be undone.";
}

std::string ClearHistoryFailedText(size_t failed, size_t sessionCount) {
  return std::to_string(failed) + " of " + std::to_string(sessionCount) +
         " saved comparison sessions could not be deleted and stay in the history.\n\nCheck that the history "
         "database can be written, then try again.";
}

}  // namespace Tarnwell
