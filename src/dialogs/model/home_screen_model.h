#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Tarnwell {

// The home screen's fixed parts: its result codes, control ids, start choices and texts.

// What the home screen hands back to the main window in HomeScreenDialog::action.
enum HomeScreenAction : int32_t {
  kHomeSkipToMain = 0,   // "Skip to Main Window" or the close box
  kHomeLoadSession = 1,  // load the saved session named in HomeScreenDialog::sessionName
  kHomeNWayComparison = 2,
  kHomeArchiveCompare = 3,
  kHomeCsvTable = 4,
  kHomeWebCompare = 5,
  kHomeFindDuplicates = 6,
  kHomeGeneratePatch = 7,
};

// Control ids of the static event table ("Open" and "Load Session" share kHomeOpenId).
inline constexpr int32_t kHomeOpenId = 8999;
inline constexpr int32_t kHomeDeleteId = 9000;
inline constexpr int32_t kHomeSkipId = 9007;
inline constexpr int32_t kHomeSearchId = 9099;

// How many of the most recently written sessions the tree lists.
inline constexpr int32_t kHomeRecentSessionCount = 20;

// One "Start New Comparison" button: its id, the two lines of its label, the art provider's
// id of its bitmap, and the action it ends the home screen with.
struct HomeStartChoice {
  int32_t id;
  const char* title;
  const char* description;
  const char* artId;
  HomeScreenAction action;
};

// "wxART_HELP_BROWSER_C" names no stock image, so "Web Compare" shows its text only.
inline constexpr std::array<HomeStartChoice, 6> kHomeStartChoices{{
    {9001, "N-Way Comparison", "Compare 2 or more directories", "wxART_FOLDER", kHomeNWayComparison},
    {9002, "Archive Compare", "Compare ZIP, TAR, 7Z archives", "wxART_HARDDISK", kHomeArchiveCompare},
    {9003, "CSV / Table", "Compare spreadsheet data", "wxART_REPORT_VIEW", kHomeCsvTable},
    {9004, "Web Compare", "Compare web pages or URLs", "wxART_HELP_BROWSER_C", kHomeWebCompare},
    {9005, "Find Duplicates", "Locate duplicate files", "wxART_FIND", kHomeFindDuplicates},
    {9006, "Generate Patch", "Create a patch/diff file", "wxART_EXECUTABLE_FILE", kHomeGeneratePatch},
}};

// The start button's label: the title, a line break and the description.
std::string StartChoiceLabel(const HomeStartChoice& choice);

// The action of the start button with id; kHomeSkipToMain for an id that is no start button.
HomeScreenAction StartActionOfId(int32_t id);

inline constexpr const char* kHomeTitle = "Tarnwell";
inline constexpr const char* kHomeSubtitle = "N-Way Directory Comparison  |  GitHub, Git, FTP, Archive, Web Sources";
inline constexpr const char* kHomeSearchHint = "Search sessions...";
inline constexpr const char* kRecentSessionsNode = "Recent Sessions";
inline constexpr const char* kFavoritesNode = "Favorites";
inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";

// The "Delete" button's question: Delete session "<name>"?
std::string DeleteSessionQuestion(const std::string& name);
// The session menu's question: Delete "<name>"?
std::string DeleteMenuQuestion(const std::string& name);

// The session menu's entries; the second one names what choosing it does to the session.
inline constexpr const char* kLoadSessionEntry = "Load Session";
inline constexpr const char* kDeleteEntry = "Delete...";
inline const char* PinEntryLabel(bool pinned) { return pinned ? "Unpin" : "Pin to Top"; }

}  // namespace Tarnwell
