#pragma once
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// What saving a session tab asks.
inline constexpr char kSaveSessionTabMessage[] = "Save Session";
inline constexpr char kSessionTabWildcard[] = "TWL Session files (*.twlsession)|*.twlsession";
inline constexpr char kSessionTabExtension[] = ".twlsession";
inline constexpr char kCloseSessionTitle[] = "Close Session";

// "Session '<name>' has unsaved changes. Save before closing?"
std::string UnsavedSessionTabText(const std::string& name);

// "The session could not be saved to <path>. The tab stays open."
std::string SessionTabNotSavedText(const std::string& path);

// The text of a session tab file: "# Tarnwell session", "name=" and the name, then one
// "source=" line per source with its location only (no kind, display name or credential).
std::string SessionTabFileText(const std::string& name, const std::vector<SourceLocation>& sources);

// Writes that text to path atomically. A failure is logged ("WorkspaceManager: cannot write
// session to <path>") and gives false; an old file at path stays as it was.
bool WriteSessionTabFile(const std::string& path, const std::string& name, const std::vector<SourceLocation>& sources);

}  // namespace Tarnwell
