#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// What Save Workspace and Open Workspace say and ask.
inline constexpr char kNoSessionsTitle[] = "No Sessions";
inline constexpr char kNoSessionsToBundleText[] =
    "No saved sessions to bundle into a workspace.\n\nSave at least one session first (Session > Save Session...).";
inline constexpr char kSaveWorkspaceTitle[] = "Save Workspace";
inline constexpr char kSelectWorkspaceSessionsPrompt[] = "Select sessions to include in this workspace:";
inline constexpr char kNoSessionsSelectedText[] = "No sessions selected.";
inline constexpr char kWorkspaceNamePrompt[] = "Workspace name:";
inline constexpr char kDefaultWorkspaceName[] = "My Workspace";
inline constexpr char kSaveWorkspaceWildcard[] = "Workspace files (*.workspace)|*.workspace";
inline constexpr char kWorkspaceWriteFailedText[] = "Could not write workspace file.";
inline constexpr char kWorkspaceSavedTitle[] = "Workspace Saved";
inline constexpr char kOpenWorkspaceTitle[] = "Open Workspace";
inline constexpr char kOpenWorkspaceWildcard[] = "Workspace files (*.workspace)|*.workspace|All files (*.*)|*.*";
inline constexpr char kWorkspaceOpenFailedText[] = "Could not open workspace file.";
inline constexpr char kLoadWorkspaceTitle[] = "Load Workspace";
inline constexpr char kNoWorkspaceSessionsText[] = "No sessions found in this workspace file.";
inline constexpr char kWorkspaceSessionPrompt[] = "Select a session to load:";
inline constexpr char kLoadFailedTitle[] = "Load Failed";
inline constexpr char kWorkspaceSessionLoadedPrefix[] = "Workspace session loaded: ";

// A name as the workspace file quotes it (the program's one JSON escaper).
std::string EscapeJsonQuotes(const std::string& text);

// The entered workspace name without white space at its ends; "Workspace" when nothing is left.
std::string WorkspaceNameOf(const std::string& entered);

// The proposed file name: the workspace name and ".workspace".
std::string WorkspaceFileNameOf(const std::string& workspaceName);

// The text of a workspace file: an object with "name", "created" and the "sessions" list, one
// name per line, two blanks before each key and four before each name.
std::string WorkspaceFileText(const std::string& workspaceName, const std::string& created,
                              const std::vector<std::string>& sessionNames);

// The session names of a workspace file text, in file order: the quoted strings of the list
// after the first "sessions" key, with their escapes decoded; commas, line breaks and blanks
// between them are ignored. No names when the key, its '[' or the closing ']' is missing, or
// when a name is not closed.
std::vector<std::string> ReadWorkspaceSessionNames(const std::string& text);

// "Workspace saved with <count> session(s):\n<path>"
std::string WorkspaceSavedText(size_t sessionCount, const std::string& path);

// "Session '<name>' could not be loaded.\n\nIt may have been deleted or renamed."
std::string WorkspaceSessionLoadFailedText(const std::string& name);

}  // namespace Tarnwell
