#pragma once
#include <string>

namespace Tarnwell {

// The file manager's folder verbs of the program, in the user's XDG data home:
// - "Compare with Tarnwell" on folders: the desktop entry
//   applications/tarnwell-compare-folder.desktop (MimeType inode/directory, not shown in menus),
//   which file managers offer under "Open With";
// - "Open Tarnwell Here" on a folder's background: the Nemo action
//   nemo/actions/tarnwell-open-here.nemo_action (no other file manager has such a menu).
namespace ShellIntegration {

// The folder verb's desktop entry and the background verb's action file, each starting the
// executable with the folder (its path quoted by the rules of its file).
std::string FolderVerbEntry(const std::string& executable);
std::string BackgroundVerbAction(const std::string& executable);

// Where they are written; empty when the data home is unknown.
std::string FolderVerbPath();
std::string BackgroundVerbPath();

// Writes both files atomically (both attempted); true only when both were written.
bool Register(const std::string& executable);

// True exactly when the folder verb's entry exists.
bool IsRegistered();

// Removes both files (both attempted); a missing file counts as removed.
bool Unregister();

}  // namespace ShellIntegration
}  // namespace Tarnwell
