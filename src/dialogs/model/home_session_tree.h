#pragma once
#include <string>
#include <vector>

#include "engine/session_data.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

class SessionManager;

// What the home screen's tree lists of the saved sessions, and its search. Nothing here
// records an access: sessions are read with SessionManager::ReadSession.

// The kind of a tree item, kept in its item data.
enum SessionItemKind : int32_t {
  kRecentSessionsItem = 0,
  kFavoritesItem = 1,
  kSavedSessionItem = 3,
};

// One session under "Recent Sessions".
struct HomeSessionItem {
  std::string name;  // the session's name as the manager lists it (its file name)
  std::string text;  // what the tree shows: the name, with "  [pinned]" for a pinned one
  bool pinned = false;
};

// The kHomeRecentSessionCount most recently written sessions: first every pinned one, then
// the others (an unreadable session among them, under its plain name), each part in recency
// order.
std::vector<HomeSessionItem> ListHomeSessions(const SessionManager& manager);

// The colour of an item whose text does not match the search text.
inline constexpr RgbColour kSearchMissColour{180, 180, 180};

// True when search is empty or occurs in text, ignoring the case of ASCII letters (the
// program runs in the C locale, where only those have a case).
bool MatchesSessionSearch(const std::string& text, const std::string& search);

// Writes record, read just before from the session listed as name, back with its pin
// flipped. The record keeps its own name when that still leads to the listed file, so the
// rewrite replaces exactly that file; otherwise it is saved under the listed name. False
// when the save fails (the manager has logged why).
bool SaveWithPinFlipped(SessionManager& manager, const std::string& name, SessionData record);

}  // namespace Tarnwell
