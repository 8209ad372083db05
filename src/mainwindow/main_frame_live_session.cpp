/*
 * Connects the main window to a live collaboration session and carries out what consoles ask of
 * it. The constructor starts a CollabLink whose two callbacks post OnConnectionChanged and
 * OnMessage through CallAfter, so they run later from the window's event loop and not inside the
 * link's call. OnMessage reads each message as a WindowRequest and hands it to one handler per
 * kind. Each handler either acts on the frame's controls or calls Refuse, which logs the reason
 * and sends an ERROR answer. Stop sets stopped_ before stopping the link, so calls already queued
 * find it set and do nothing.
 */
#include "mainwindow/main_frame_live_session.h"

#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include <optional>
#include <vector>

#include "cli/collab_session.h"
#include "cli/terminal_text.h"
#include "core/logger.h"
#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/collab_link.h"
#include "mainwindow/model/collab_notice.h"
#include "mainwindow/model/row_counts.h"
#include "mainwindow/model/window_requests.h"
#include "mainwindow/results_model.h"
#include "platform/ascii_text.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// This is the third status-bar field, index 2. The constructor adds it when the bar has fewer
// fields.
constexpr int kLiveSessionField = 2;
constexpr const char* kConnectedText = "Live session: connected";
constexpr const char* kDisconnectedText = "Live session: disconnected";
// While a modal dialog or a running script holds the window (it is disabled then), commands and
// runs asked for from outside are refused: they would run on that dialog's or script's stack, and
// Exit would destroy the window under it.
const std::string kWindowBusy = "the window is busy with a dialog or a script";

// The command names a console may give instead of an id (its usage text lists some).
struct NamedCommand {
  const char* name;
  int id;
};
// Names are compared after AsciiLower, so all of them are lower case. Two names may share one id,
// as "export" and "export_csv" do.
constexpr NamedCommand kNamedCommands[] = {
    {"compare", kIdCompare},
    {"stop", kIdStop},
    {"clear", kIdClearResults},
    {"home", kIdHomeScreen},
    {"export", kIdExportCsv},
    {"export_csv", kIdExportCsv},
    {"export_html", kIdExportHtml},
    {"export_json", kIdExportJson},
    {"filters", kIdEditFilters},
    {"sync", kIdSync},
    {"bookmarks", kIdManageBookmarks},
    {"save_bookmark", kIdSaveBookmark},
    {"toggle_theme", kIdNextTheme},
    {"colour_settings", kIdColourSettings},
    {"compact_layout", kIdToggleResultsLayout},
    {"dual_pane", kIdToggleDualPane},
    {"suppress_filters", kIdToggleFiltersSuppressed},
    {"live_watch", kIdToggleLiveWatch},
    {"open", kIdOpenSelectedResult},
    {"history", kIdHistory},
    {"save_session", kIdSaveSession},
    {"load_session", kIdLoadSession},
    {"profiles", kIdProfiles},
    {"undo", kIdUndo},
    {"help", kIdHelp},
};

// The id a command word names: a number, or one of the names.
std::optional<int> CommandIdOf(const std::string& word) {
  // A whole number is used as the id as it stands, with no lookup in the table; the names are
  // tried only when the word is not a number.
  if (std::optional<int> id = ReadWholeNumber(word)) return id;
  const std::string lower = AsciiLower(word);
  for (const NamedCommand& command : kNamedCommands)
    if (lower == command.name) return command.id;
  return std::nullopt;
}

// For "6003" with id 6003 the label is "command 6003". For "Export" with id 6003 it is "command
// Export (6003)", keeping the word as it was given.
std::string CommandLabel(const std::string& word, int id) {
  const std::string number = std::to_string(id);
  return word == number ? "command " + number : "command " + word + " (" + number + ")";
}

// Only the four on/off controls have a box here; any other control gives null.
wxCheckBox* OptionBox(MainFrame& frame, WindowControl control) {
  switch (control) {
    case WindowControl::kDeepCompare: return frame.deepComparison;
    case WindowControl::kIgnoreCase: return frame.ignoreCase;
    case WindowControl::kAlignment: return frame.enableAlignment;
    case WindowControl::kFilterIdentical: return frame.filterIdentical;
    default: return nullptr;
  }
}

}  // namespace

MainFrameLiveSession::MainFrameLiveSession(MainFrame& frame, std::shared_ptr<CollabSession> session,
                                           std::chrono::milliseconds retryInterval)
    : frame_(frame), session_(std::move(session)) {
  wxStatusBar* bar = frame_.GetStatusBar();
  // Fields are added only when there are fewer than three. The first two fields share the free
  // width 3:2, and the third gets a fixed width.
  if (bar != nullptr && bar->GetFieldsCount() <= kLiveSessionField) {
    // Wide enough for the longer of its two texts, with the field's margins.
    const int widths[] = {-3, -2, bar->GetTextExtent(ToWx(kDisconnectedText)).x + 32};
    bar->SetFieldsCount(kLiveSessionField + 1, widths);
  }
  CollabLink::Callbacks callbacks;
  callbacks.connectionChanged = [this](bool connected) {
    frame_.CallAfter([this, connected] { OnConnectionChanged(connected); });
  };
  callbacks.messageArrived = [this](const std::string& message) {
    frame_.CallAfter([this, message] { OnMessage(message); });
  };
  // The link is started only after both callbacks are set, so no early event finds them empty.
  link_ = std::make_unique<CollabLink>(session_, "GUI", std::move(callbacks), retryInterval);
  link_->Start();
}

MainFrameLiveSession::~MainFrameLiveSession() { Stop(); }

// stopped_ is set before the link stops. Calls that CallAfter has already queued then return at
// once.
void MainFrameLiveSession::Stop() {
  stopped_ = true;
  link_->Stop();
}

void MainFrameLiveSession::OnConnectionChanged(bool connected) {
  if (stopped_) return;
  const std::string text = connected ? kConnectedText : kDisconnectedText;
  frame_.SetStatusText(ToWx(text), kLiveSessionField);
  // The main status text changes only when no run is in progress, so the session notice never
  // hides a run's progress.
  if (!frame_.IsRunning()) frame_.SetStatus(text, -1);
  Logger::Instance().Log(INFO, "MainFrame: " + text);
}

void MainFrameLiveSession::OnMessage(const std::string& message) {
  if (stopped_) return;
  const WindowRequest request = ReadWindowRequest(message);
  switch (request.kind) {
    case WindowRequest::Kind::kRunComparison: return RunComparison(request);
    case WindowRequest::Kind::kInvokeCommand: return InvokeCommand(request);
    case WindowRequest::Kind::kSetControl: return SetControl(request);
    case WindowRequest::Kind::kNavigateTo: return NavigateTo(request);
    case WindowRequest::Kind::kGetState: return AnswerState(request);
    case WindowRequest::Kind::kChat:
    case WindowRequest::Kind::kFileOpened: return ShowNotice(request);
    // Requests of this kind get no answer, not even a refusal.
    case WindowRequest::Kind::kOther: return;  // notices of other windows, answers to consoles
  }
}

// The sources are put into the input panel before StartComparison runs. If that start is then
// refused, the panel still holds the requested sources.
void MainFrameLiveSession::RunComparison(const WindowRequest& request) {
  if (request.sources.size() < 2) return Refuse(request, "a comparison needs at least two sources");
  if (!frame_.IsEnabled()) return Refuse(request, kWindowBusy);
  if (frame_.IsRunning() || starting_) return Refuse(request, "a comparison is already running");
  std::vector<SourceLocation> sources;
  for (const std::string& text : request.sources) sources.push_back(SourceOfRequestText(text));
  frame_.inputPanel->SetSources(sources);
  StartComparison(request);
}

// starting_ is true only while OnCompare runs, so a second request handled during that call is
// refused as already running. Success is judged afterwards: the run is under way, or the session
// has stopped.
bool MainFrameLiveSession::StartComparison(const WindowRequest& request) {
  if (frame_.IsRunning() || starting_) {
    Refuse(request, "a comparison is already running");
    return false;
  }
  wxString problem;
  if (!frame_.inputPanel->ValidateSources(problem)) {
    Refuse(request, FromWx(problem));
    return false;
  }
  starting_ = true;
  wxCommandEvent event(wxEVT_BUTTON, kIdCompare);
  frame_.OnCompare(event);
  starting_ = false;
  if (stopped_ || frame_.IsRunning()) return true;
  Refuse(request, "the comparison did not start");
  return false;
}

void MainFrameLiveSession::InvokeCommand(const WindowRequest& request) {
  const std::optional<int> id = CommandIdOf(request.name);
  if (!id) return Refuse(request, "no command is named '" + request.name + "'");
  const std::string label = CommandLabel(request.name, *id);
  // A command needs a menu or button row in the frame's command table. The menu row is preferred
  // when both exist.
  const bool menuRow = frame_.HasCommandTableRow(wxEVT_MENU, *id);
  if (!menuRow && !frame_.HasCommandTableRow(wxEVT_BUTTON, *id))
    return Refuse(request, "the " + label + " is not available in this version");
  wxMenuItem* item = frame_.GetMenuBar()->FindItem(*id);
  wxWindow* control = frame_.mainPanel->FindWindow(*id);
  if ((item != nullptr && !item->IsEnabled()) || (control != nullptr && !control->IsEnabled()))
    return Refuse(request, "the " + label + " is disabled now");
  if (!frame_.IsEnabled()) return Refuse(request, kWindowBusy);
  // Compare goes through StartComparison, which adds the source validation and the check that the
  // run really started.
  if (*id == kIdCompare) {
    StartComparison(request);
    return;
  }
  wxCommandEvent event(menuRow ? wxEVT_MENU : wxEVT_BUTTON, *id);
  // A checkable menu item is flipped here, and its new state goes into the event, as a click on
  // the item would give.
  if (menuRow && item != nullptr && item->IsCheckable()) {
    item->Check(!item->IsChecked());
    event.SetInt(item->IsChecked() ? 1 : 0);
  }
  // A button event names the control found in mainPanel, which may be null when no window has that
  // id.
  event.SetEventObject(menuRow ? static_cast<wxObject*>(&frame_) : control);
  frame_.GetEventHandler()->ProcessEvent(event);
}

void MainFrameLiveSession::SetControl(const WindowRequest& request) {
  const ControlName target = ReadControlName(request.name);
  switch (target.control) {
    case WindowControl::kUnknown:
      return Refuse(request, "no control is named '" + request.name +
                                 "' (source1-4, deep_compare, ignore_case, alignment, filter_identical, results_tab)");
    case WindowControl::kSource: {
      if (request.value.empty()) return Refuse(request, request.name + " needs a path");
      std::vector<SourceLocation> sources = frame_.inputPanel->GetSources();
      // With two sources and index 3, the list grows to four, and index 2 stays a default
      // SourceLocation.
      if (sources.size() <= target.sourceIndex) sources.resize(target.sourceIndex + 1);
      sources[target.sourceIndex] = SourceOfRequestText(request.value);
      frame_.inputPanel->SetSources(sources);
      return;
    }
    case WindowControl::kResultsTab: {
      const std::optional<int> page = ReadWholeNumber(request.value);
      const int pages = static_cast<int>(frame_.resultsNotebook->GetPageCount());
      // With three pages, the refusal reads "from 0 to 2".
      if (!page || *page >= pages)
        return Refuse(request, "results_tab takes a page number from 0 to " + std::to_string(pages - 1));
      frame_.resultsNotebook->SetSelection(static_cast<size_t>(*page));
      return;
    }
    default: {
      const std::optional<bool> on = ReadSwitchValue(request.value);
      if (!on) return Refuse(request, request.name + " takes true or false, not '" + request.value + "'");
      OptionBox(frame_, target.control)->SetValue(*on);
      // SetValue on a check box sends no event, so the shown rows are refreshed here.
      if (target.control == WindowControl::kFilterIdentical) frame_.RefreshResults();
      return;
    }
  }
}

void MainFrameLiveSession::NavigateTo(const WindowRequest& request) {
  // The shown rows are searched first. If they miss, the search over all rows tells a row hidden
  // by the view filter apart from a path that matches nothing.
  if (frame_.allResults.empty()) return Refuse(request, "there are no results to go to");
  wxDataViewItemArray items;
  frame_.resultsModel->GetResultItems(items);
  std::vector<std::string> shown;
  for (const wxDataViewItem& item : items) shown.push_back(frame_.resultsModel->GetResult(item)->relativePath);
  const std::optional<size_t> at = NavigationTarget(shown, request.path);
  if (!at) {
    std::vector<std::string> all;
    for (const ComparisonResult& row : frame_.allResults) all.push_back(row.relativePath);
    return Refuse(request, NavigationTarget(all, request.path) ? "'" + request.path + "' is hidden by the view filter"
                                                               : "no result row matches '" + request.path + "'");
  }
  // This switches to page 1 and replaces any selection with the single target row.
  frame_.resultsNotebook->SetSelection(1);
  frame_.resultsView->UnselectAll();
  frame_.resultsView->Select(items[*at]);
  frame_.resultsView->EnsureVisible(items[*at]);
  frame_.SetStatus("Navigated to: " + shown[*at], -1);
}

void MainFrameLiveSession::AnswerState(const WindowRequest& request) {
  WindowState state;
  state.sources = frame_.inputPanel->ShownPathTexts();
  state.deepCompare = frame_.deepComparison->GetValue();
  state.ignoreCase = frame_.ignoreCase->GetValue();
  state.alignment = frame_.enableAlignment->GetValue();
  state.filterIdentical = frame_.filterIdentical->GetValue();
  state.resultsTab = frame_.resultsNotebook->GetSelection();
  state.running = frame_.IsRunning();
  state.counts = CountRows(frame_.allResults);
  if (const ComparisonResult* selected = frame_.GetSelectedResult()) state.selected = selected->relativePath;
  // StatePayload gets the request's own request field along with the snapshot.
  Answer("STATE", StatePayload(state, request.request));
}

void MainFrameLiveSession::ShowNotice(const WindowRequest& request) {
  const std::string text = CollabNoticeText(request);
  frame_.SetStatus(text, -1);
  Logger::Instance().Log(INFO, "MainFrame: " + text);
}

void MainFrameLiveSession::Refuse(const WindowRequest& request, const std::string& reason) {
  // Only the logged text goes through TerminalSafeText; the reason is sent in the answer as it is.
  Logger::Instance().Warning("MainFrame: " + TerminalSafeText(request.type + " refused: " + reason));
  Answer("ERROR", ErrorPayload(request.type, reason));
}

void MainFrameLiveSession::Answer(const std::string& type, const std::string& payload) {
  // Answers are dropped after Stop or while disconnected. Otherwise the envelope is built now and
  // sent in the background, and a send failure is logged with the given text.
  if (stopped_ || !session_->IsConnected()) return;
  SendCollabNoticeInBackground(
      session_, [message = session_->BuildEnvelope(type, payload)](CollabSession& s) { s.Send(message); },
      "MainFrame: the answer to a console was not sent");
}

}  // namespace Tarnwell
