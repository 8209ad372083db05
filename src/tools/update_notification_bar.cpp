/*
 * Builds and drives the update bar: a row of icon, message, action button and close button whose
 * colours and icon follow a message kind. A click on the action button lets UpdateClickOf choose
 * between running clickAction, opening downloadUrl through the launcher and starting an update.
 * StartUpdate copies the offer into a detached thread that calls runUpdate and posts progress text
 * and the final code back through the shared EventLink as thread events with two fixed ids.
 * OnProgress relabels the button; OnResult hands the code to HandleResult, which maps it through
 * UpdateResultViewOf to a message, a button state and an optional restart. The destructor cuts
 * that shared link.
 */
#include "tools/update_notification_bar.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <system_error>
#include <thread>

#include "core/logger.h"
#include "platform/gui/event_link.h"
#include "platform/gui/text_edge.h"
#include "platform/launcher.h"
#include "tools/model/update_bar_model.h"

namespace Tarnwell {
namespace {

// Ids of the two thread events the worker posts; the event table routes the first to OnProgress
// and the second to OnResult, so the two must differ.
constexpr int kProgressEventId = 11000;
constexpr int kResultEventId = 11001;

wxColour ToWxColour(const RgbColour& colour) { return wxColour(colour.red, colour.green, colour.blue); }

// Any kind other than warning, error or success, unknown values included, falls back to the
// information icon, always at 16 by 16 pixels.
wxBitmap IconOf(int kind) {
  const char* art = kind == kUpdateMessageWarning   ? wxART_WARNING
                    : kind == kUpdateMessageError   ? wxART_ERROR
                    : kind == kUpdateMessageSuccess ? wxART_TICK_MARK
                                                    : wxART_INFORMATION;
  return wxArtProvider::GetBitmap(wxASCII_STR(art), wxASCII_STR(wxART_OTHER), wxSize(16, 16));
}

// The default runner, wrapped into an UpdateRunner when the constructor gets an empty one; it
// forwards the offer and the progress callback to AutoUpdater::Run.
int RunAutoUpdater(const std::string& url, const std::string& version, const std::string& digest,
                   AutoUpdater::Progress progress) {
  return AutoUpdater::Run(url, version, digest, std::move(progress));
}

}  // namespace

wxBEGIN_EVENT_TABLE(UpdateNotificationBar, wxPanel)
  EVT_BUTTON(UpdateNotificationBar::kActionButtonId, UpdateNotificationBar::OnActionClick)
  EVT_BUTTON(wxID_CLOSE, UpdateNotificationBar::OnCloseClick)
  EVT_THREAD(kProgressEventId, UpdateNotificationBar::OnProgress)
  EVT_THREAD(kResultEventId, UpdateNotificationBar::OnResult)
wxEND_EVENT_TABLE()

UpdateNotificationBar::UpdateNotificationBar(wxWindow* parent, std::shared_ptr<Launcher> opener, UpdateRunner runner)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("updateNotificationBar")),
      launcher(opener ? std::move(opener) : std::make_shared<XdgOpenLauncher>()),
      runUpdate(runner ? std::move(runner) : UpdateRunner(&RunAutoUpdater)),
      link(EventLink::To(this)) {
  kindIcon = new wxStaticBitmap(this, wxID_ANY, IconOf(kUpdateMessageInfo));
  messageLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
  actionButton = new wxButton(this, kActionButtonId, wxEmptyString);
  actionButton->Hide();
  // wxBU_EXACTFIT sizes the close button to its short label instead of the default button width.
  closeButton = new wxButton(this, wxID_CLOSE, ToWx("\xC3\x97"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  closeButton->SetToolTip(wxS("Dismiss"));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->SetMinSize(wxSize(-1, actionButton->GetBestSize().y));  // the same height with the button hidden
  row->Add(kindIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
  row->Add(messageLabel, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(actionButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  row->Add(closeButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 3);
  SetSizer(column);
  // Starts in the info colours and hidden; the bar appears only through ShowMessage.
  const UpdateBarColours colours = UpdateBarColoursOf(kUpdateMessageInfo);
  SetBackgroundColour(ToWxColour(colours.background));
  Hide();
}

UpdateNotificationBar::~UpdateNotificationBar() { link->Cut(); }

void UpdateNotificationBar::ShowMessage(const std::string& text, int kind) {
  const UpdateBarColours colours = UpdateBarColoursOf(kind);
  messageLabel->SetLabelText(ToWx(text));
  SetBackgroundColour(ToWxColour(colours.background));
  messageLabel->SetForegroundColour(ToWxColour(colours.text));
  kindIcon->SetBitmap(IconOf(kind));
  Refresh();
  Show();
  // Showing the bar changes the space the parent gives its children, so the parent lays out again.
  if (GetParent()) GetParent()->Layout();
}

void UpdateNotificationBar::ShowAction(const std::string& label) {
  actionButton->SetLabel(ToWx(label));
  actionButton->Enable();
  actionButton->Show();
  Relayout();
}

void UpdateNotificationBar::Dismiss() {
  Hide();
  actionButton->Hide();
  kindIcon->Show();
  downloadUrl.clear();
  clickAction = nullptr;
  if (GetParent()) GetParent()->Layout();
}

void UpdateNotificationBar::OnCloseClick(wxCommandEvent&) { Dismiss(); }

void UpdateNotificationBar::OnActionClick(wxCommandEvent&) {
  // kNothing leaves the click without effect.
  switch (UpdateClickOf(static_cast<bool>(clickAction), downloadUrl, offeredVersion)) {
    case UpdateClick::kRunClickAction:
      clickAction();
      break;
    case UpdateClick::kNothing:
      break;
    case UpdateClick::kOpenDownloadPage:
      launcher->OpenUrl(downloadUrl);
      break;
    case UpdateClick::kStartUpdate:
      StartUpdate();
      break;
  }
}

void UpdateNotificationBar::StartUpdate() {
  if (downloadUrl.empty() || offeredVersion.empty()) return;
  // Disabled before the thread starts, so a second click cannot start a second update; only a
  // result view with enableButton turns it on again.
  actionButton->Disable();
  actionButton->SetLabel(ToWx(kUpdatingLabel));
  Relayout();
  try {
    // The lambda captures copies of the link, the runner and the offer, so the thread reads none
    // of the bar's members while it runs; the shared link is its only way back to the bar.
    std::thread([target = link, run = runUpdate, url = downloadUrl, version = offeredVersion, digest = expectedDigest] {
      // Stays kUpdateDownloadFailed when run throws, so a result event is posted on every path.
      int code = kUpdateDownloadFailed;
      try {
        // The callback runs on the worker thread and only queues an event with the text; the label
        // changes later on the GUI thread in OnProgress.
        code = run(url, version, digest, [&target](const std::string& text) {
          auto* event = new wxThreadEvent(wxEVT_THREAD, kProgressEventId);
          event->SetPayload(text);
          target->Queue(event);
        });
      } catch (const std::exception& error) {
        Logger::Instance().Error(std::string("AutoUpdater: ") + error.what());
      } catch (...) {
        Logger::Instance().Error("AutoUpdater: Unexpected error");
      }
      auto* done = new wxThreadEvent(wxEVT_THREAD, kResultEventId);
      done->SetInt(code);
      target->Queue(done);
    }).detach();
  } catch (const std::system_error& error) {
    Logger::Instance().Error(std::string("AutoUpdater: Failed to start the update thread: ") + error.what());
    HandleResult(kUpdateDownloadFailed);
  }
}

void UpdateNotificationBar::OnProgress(wxThreadEvent& event) {
  actionButton->SetLabel(ToWx(event.GetPayload<std::string>()));
  Relayout();
}

void UpdateNotificationBar::OnResult(wxThreadEvent& event) { HandleResult(event.GetInt()); }

// Reached both from a worker's result event and from a thread that could not start.
void UpdateNotificationBar::HandleResult(int code) {
  const UpdateResultView view = UpdateResultViewOf(code);
  ShowMessage(view.message, view.kind);
  actionButton->Show(view.showButton);
  // Without enableButton the button stays disabled from StartUpdate.
  if (view.enableButton) actionButton->Enable();
  if (!view.buttonLabel.empty()) actionButton->SetLabel(ToWx(view.buttonLabel));
  // With offeredVersion cleared, StartUpdate does nothing until the owner sets a version again.
  if (view.forgetVersion) offeredVersion.clear();
  Relayout();
  // Deferred with CallAfter, so the top-level window is not closed from inside the bar's own
  // handler.
  if (view.restart) CallAfter(&UpdateNotificationBar::Restart);  // dropped with the bar
}

void UpdateNotificationBar::Restart() {
  wxWindow* top = wxGetTopLevelParent(this);
  // Close(false) lets the window veto; true means the close went ahead.
  if (top && top->Close(false)) return;  // the window is going; the script waits for the program to end
  // A vetoed close leaves the program running, so the bar reports that the update is ready and
  // hides the button.
  ShowMessage(kUpdateReadyMessage, kUpdateMessageInfo);
  actionButton->Hide();
  Relayout();
}

void UpdateNotificationBar::Relayout() {
  Layout();
  if (GetParent()) GetParent()->Layout();
}

}  // namespace Tarnwell
