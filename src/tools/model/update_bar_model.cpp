/*
 * Maps the update bar's message kinds to colour pairs, a click on its button to the action it
 * takes, and an AutoUpdater::Run result code to what the bar then shows.
 */
#include "tools/model/update_bar_model.h"

#include "tools/model/auto_updater.h"

namespace Tarnwell {

// Each pair is the background colour, then the text colour. Any kind not named here falls to the
// default information colours.
UpdateBarColours UpdateBarColoursOf(int kind) {
  switch (kind) {
    case kUpdateMessageWarning:
      return {{255, 243, 205}, {102, 77, 3}};
    case kUpdateMessageError:
      return {{255, 205, 210}, {139, 0, 0}};
    case kUpdateMessageSuccess:
      return {{200, 230, 201}, {27, 94, 32}};
    default:
      return {{173, 216, 230}, {0, 51, 102}};
  }
}

UpdateClick UpdateClickOf(bool hasClickAction, const std::string& downloadUrl, const std::string& offeredVersion) {
  // The checks run in this order, so an owner's click action wins even when a download address and
  // a version are present.
  if (hasClickAction) return UpdateClick::kRunClickAction;
  if (downloadUrl.empty()) return UpdateClick::kNothing;
  if (offeredVersion.empty()) return UpdateClick::kOpenDownloadPage;
  return UpdateClick::kStartUpdate;
}

UpdateResultView UpdateResultViewOf(int code) {
  UpdateResultView view;
  if (code == kUpdateStarted) {
    view.message = "Update applied! Restarting...";
    view.kind = kUpdateMessageSuccess;
    view.restart = true;
  } else if (code == kUpdateNotNewer) {
    view.message = "Already up to date.";
    view.showButton = false;
  } else {
    view.message = "Auto-update failed. Click to download manually.";
    view.kind = kUpdateMessageError;
    view.enableButton = true;
    view.buttonLabel = "Download";
    view.forgetVersion = true;
  }
  return view;
}

}  // namespace Tarnwell
