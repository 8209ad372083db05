/*
 * Keeps the process-wide list of session groups. The three built-in groups are fixed in the
 * constructor, and the custom groups are read from the wx configuration when LoadCustomGroups is
 * called.
 */
#include "dialogs/session_groups.h"

#include <wx/config.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

SessionGroups& SessionGroups::Instance() {
  static SessionGroups groups;
  return groups;
}

SessionGroups::SessionGroups() : builtIn_{{"Recent", true}, {"Favorites", true}, {"Archived", true}} {}

bool SessionGroups::LoadCustomGroups() {
  wxConfigBase* config = wxConfigBase::Get(false);
  if (!config) return false;
  config->SetPath(wxS("/Tarnwell/Groups"));
  // Cleared only after a configuration was found, so a missing one keeps the earlier custom
  // groups.
  custom_.clear();
  wxString entry;
  long cookie = 0;
  for (bool more = config->GetFirstEntry(entry, cookie); more; more = config->GetNextEntry(entry, cookie))
    custom_.push_back({FromWx(entry), false});
  config->SetPath(wxS("/"));
  return true;
}

void SessionGroups::MoveSessionToGroup(const std::string&, const std::string&) {}

}  // namespace Tarnwell
