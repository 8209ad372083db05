#pragma once
#include <string>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The update notification bar's rules: its message kinds, what a click does and what each
// result of an update attempt shows.

// Message kinds of UpdateNotificationBar::ShowMessage.
inline constexpr int kUpdateMessageInfo = 0;
inline constexpr int kUpdateMessageWarning = 1;
inline constexpr int kUpdateMessageError = 2;
inline constexpr int kUpdateMessageSuccess = 3;

struct UpdateBarColours {
  RgbColour background;
  RgbColour text;
};

// The bar's colours for a kind; a kind outside 0..3 shows as information.
UpdateBarColours UpdateBarColoursOf(int kind);

enum class UpdateClick { kRunClickAction, kNothing, kOpenDownloadPage, kStartUpdate };

// What a click on the action button does: the owner's action when set; nothing without a
// download address; the download page when no version is offered; else an automatic update.
UpdateClick UpdateClickOf(bool hasClickAction, const std::string& downloadUrl, const std::string& offeredVersion);

// What the bar shows once an attempt has ended with an AutoUpdater::Run code.
struct UpdateResultView {
  std::string message;
  int kind = kUpdateMessageInfo;
  bool showButton = true;
  bool enableButton = false;
  std::string buttonLabel;      // empty: the label stays
  bool forgetVersion = false;   // the next click opens the download page instead
  bool restart = false;         // close the main window so the update script can run
};
UpdateResultView UpdateResultViewOf(int code);

// Shown when the restart after a started update was refused (a window kept unsaved work).
inline constexpr char kUpdateReadyMessage[] = "Update ready: it is applied when Tarnwell closes.";
// The action button's label while an attempt starts.
inline constexpr char kUpdatingLabel[] = "Updating...";

}  // namespace Tarnwell
