#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/session_manager.h"
#include "records/hunk_annotation.h"

namespace Tarnwell {

// The notes that the saved session sessionName holds for the file relativePath; empty when
// sessionName is empty (no file is read then), the session does not load or it holds no
// entry for the file.
std::optional<std::vector<HunkAnnotation>> LoadResultNotes(SessionManager& sessions, const std::string& sessionName,
                                                           const std::string& relativePath);

// Stores notes as the file's entry of the session sessionName, loaded afresh, and removes the
// entry when notes is empty. False, with nothing written, when sessionName is empty or the
// session does not load; false too when the save fails.
bool StoreResultNotes(SessionManager& sessions, const std::string& sessionName, const std::string& relativePath,
                      const std::vector<HunkAnnotation>& notes);

}  // namespace Tarnwell
