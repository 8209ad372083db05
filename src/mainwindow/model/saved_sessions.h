#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/session_data.h"
#include "mainwindow/model/filled_sources.h"
#include "records/comparison_options.h"
#include "records/source_location.h"

namespace Tarnwell {

// What Save Session, Load Session and Manage Sessions say and ask.
inline constexpr char kTooFewSourcesText[] = "Please add at least 2 sources before saving a session.";
inline constexpr char kTooFewSourcesTitle[] = "No Sources";
inline constexpr char kSessionNamePrompt[] = "Enter a name for this session:";
inline constexpr char kSaveSessionTitle[] = "Save Session";
inline constexpr char kDefaultSessionName[] = "My Comparison";
inline constexpr char kEmptySessionNameText[] = "Session name cannot be empty.";
inline constexpr char kSessionSavedPrefix[] = "Session saved: ";
inline constexpr char kSessionSaveFailedText[] = "Failed to save session.";
inline constexpr char kNoSavedSessionsText[] = "No saved sessions found.";
inline constexpr char kLoadSessionPrompt[] = "Select a session to load:";
inline constexpr char kLoadSessionTitle[] = "Load Session";
inline constexpr char kSessionLoadFailedText[] = "Failed to load session.";
inline constexpr char kHomeSessionLoadFailedPrefix[] = "Failed to load session: ";
inline constexpr char kSessionLoadedPrefix[] = "Session loaded: ";
inline constexpr char kManageSessionsPrompt[] = "Select a session to delete (or Cancel):";
inline constexpr char kManageSessionsTitle[] = "Manage Sessions";
inline constexpr char kConfirmDeleteTitle[] = "Confirm Delete";
inline constexpr char kSessionDeletedText[] = "Session deleted.";
inline constexpr char kSessionDeleteFailedText[] = "Failed to delete session.";

// The session Save Session stores: the name, N-way, every source's location with its type name,
// the two content switches, the selected results page (-1 for none) and the patterns of the
// exclude rules (non-empty ones, in order, joined by ';'); the rest at its defaults.
SessionData SessionOfWindow(const std::string& name, const std::vector<SourceLocation>& sources,
                            bool deepComparison, bool ignoreCase, int32_t activeTab,
                            const std::vector<FilterRule>& filters);

// The sources a loaded session puts into the input panel: one per path, of the type its name at
// the same position gives (a local folder when the names run out), location and display name the
// path.
std::vector<SourceLocation> SourcesOfSession(const SessionData& session);

// One line of the session lists: the name, two blanks and the modification time in parentheses.
std::string SessionListLine(const SessionInfo& info);

// "Delete session '<name>'?"
std::string ConfirmDeleteSessionText(const std::string& name);

// The collaboration message of a loaded session: {"type":"SESSION_LOADED","name":"<name>"}.
std::string SessionLoadedMessage(const std::string& name);

}  // namespace Tarnwell
