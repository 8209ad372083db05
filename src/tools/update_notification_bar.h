#pragma once
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

#include "tools/model/auto_updater.h"

class wxButton;
class wxCommandEvent;
class wxStaticBitmap;
class wxStaticText;
class wxThreadEvent;

namespace Tarnwell {

class EventLink;
class Launcher;

// A thin bar of the main window that tells about a newer version and applies it with one click.
// Its owner fills in the offer, labels the action button (ShowAction) and shows a message; the
// update itself runs on a detached thread whose progress and result reach the bar only as
// queued events, dropped once the bar is gone. One update at a time: the action button is
// disabled while one runs.
class UpdateNotificationBar : public wxPanel {
 public:
  static constexpr int kActionButtonId = 10999;

  // A hidden bar. launcher (null: XdgOpenLauncher) opens the download page; runUpdate (empty:
  // AutoUpdater::Run) applies an update.
  explicit UpdateNotificationBar(wxWindow* parent, std::shared_ptr<Launcher> launcher = nullptr,
                                 UpdateRunner runUpdate = {});
  ~UpdateNotificationBar() override;

  // Shows text in the colours of kind (kUpdateMessageInfo … kUpdateMessageSuccess), then the
  // bar, and lays out its parent again.
  void ShowMessage(const std::string& text, int kind);
  // Shows the action button, enabled, labelled label.
  void ShowAction(const std::string& label);
  // Hides the bar and its action button, forgets downloadUrl and clickAction (offeredVersion
  // stays). The close button (wxID_CLOSE) runs it.
  void Dismiss();
  // The action button's handler: clickAction, the download page or StartUpdate.
  void OnActionClick(wxCommandEvent& event);
  // Starts an automatic update of the offer; nothing without downloadUrl and offeredVersion.
  void StartUpdate();

  // The offer, filled in by the owner.
  std::string downloadUrl;     // the package; opened in the browser when no update is possible
  std::string offeredVersion;  // empty: a click opens downloadUrl instead of updating
  std::string expectedDigest;  // the package's SHA-256 as 64 hexadecimal digits
  std::function<void()> clickAction;  // when set, a click runs it and nothing else

  // The controls (the bar owns them).
  wxStaticBitmap* kindIcon = nullptr;  // the icon of the message's kind
  wxStaticText* messageLabel = nullptr;
  wxButton* actionButton = nullptr;  // kActionButtonId; its label follows an update's progress
  wxButton* closeButton = nullptr;   // wxID_CLOSE

 private:
  void OnCloseClick(wxCommandEvent& event);
  void OnProgress(wxThreadEvent& event);
  void OnResult(wxThreadEvent& event);
  void HandleResult(int code);
  // After a started update: closes the main window as the user's close would, so windows with
  // unsaved work may ask; when one refuses, the update waits for the program to end.
  void Restart();
  // Lays out the bar, then its parent.
  void Relayout();

  std::shared_ptr<Launcher> launcher;
  UpdateRunner runUpdate;
  std::shared_ptr<EventLink> link;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
