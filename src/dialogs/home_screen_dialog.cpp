/*
 * Presents the start screen: a themed banner; a splitter with a session tree and a detail pane; a
 * column of new-comparison buttons; and a skip button. Every way out goes through FinishWith,
 * which stores the chosen action and ends the modal loop with wxID_OK, or with wxID_CANCEL for
 * skipping. The caller then reads action, and for loading sessionName, after ShowModal returns.
 * The tree holds two group nodes under a hidden root. Only the first, Recent Sessions, is refilled
 * from SessionManager, and each saved-session node carries SessionGroupData that names it. The
 * tree selection, or else a list row kept in selectedRow, decides which session Open, Load and
 * Delete act on.
 */
#include "dialogs/home_screen_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/rgb_to_wx.h"
#include "dialogs/session_groups.h"
#include "engine/session_manager.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"

namespace Tarnwell {
namespace {

// Takes the font by value and returns the enlarged copy. For example, a 9-point base with points
// 10 gives a 19-point title.
wxFont EnlargedFont(wxFont font, int points, bool bold) {
  font.SetPointSize(font.GetPointSize() + points);
  if (bold) font.MakeBold();
  return font;
}

// Grey used for the detail row labels.
const wxColour kDetailLabelColour(120, 120, 120);

}  // namespace

// Accepts a dropped session name for "Favorites"; nothing is stored, so nothing changes.
class HomeScreenDialog::SessionDropTarget : public wxTextDropTarget {
 public:
  // Runs when text is dropped anywhere on the tree. The drop point is ignored, so any dropped text
  // is passed on as a session name. Returning true reports the drop as accepted.
  bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
    SessionGroups::Instance().MoveSessionToGroup(FromWx(text), kFavoritesNode);
    return true;
  }
};

// List events from any window id reach the list handlers, which index listedSessions by the
// event's row. The numbered button ids all go to OnStartAction, which turns the clicked id into an
// action with StartActionOfId.
wxBEGIN_EVENT_TABLE(HomeScreenDialog, wxDialog)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, HomeScreenDialog::OnSessionActivated)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, HomeScreenDialog::OnSessionSelected)
  EVT_BUTTON(kHomeOpenId, HomeScreenDialog::OnOpenSession)
  EVT_BUTTON(kHomeDeleteId, HomeScreenDialog::OnDeleteSession)
  EVT_BUTTON(9001, HomeScreenDialog::OnStartAction)
  EVT_BUTTON(9002, HomeScreenDialog::OnStartAction)
  EVT_BUTTON(9003, HomeScreenDialog::OnStartAction)
  EVT_BUTTON(9004, HomeScreenDialog::OnStartAction)
  EVT_BUTTON(9005, HomeScreenDialog::OnStartAction)
  EVT_BUTTON(9006, HomeScreenDialog::OnStartAction)
  EVT_BUTTON(kHomeSkipId, HomeScreenDialog::OnSkipToMain)
wxEND_EVENT_TABLE()

HomeScreenDialog::HomeScreenDialog(wxWindow* parent, SessionManager* sessionManager)
    : wxDialog(parent, wxID_ANY, ToWx(kHomeTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxS("dialog")),
      sessionManager(sessionManager) {
  // Set before CreateControls, so the closing Fit cannot make the dialog smaller than 900x620 DIP.
  SetMinSize(FromDIP(wxSize(900, 620)));
  CreateControls();
  SetEscapeId(kHomeSkipId);  // there is no Cancel button for Escape to press
  // Custom groups are loaded before the tree is filled and before the drop target can move a
  // session into a group.
  SessionGroups::Instance().LoadCustomGroups();
  // Bound here, once CreateControls has made the tree and the search box.
  sessionTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &HomeScreenDialog::OnTreeItemActivated, this);
  sessionTree->Bind(wxEVT_TREE_SEL_CHANGED, &HomeScreenDialog::OnTreeSelectionChanged, this);
  sessionTree->Bind(wxEVT_TREE_BEGIN_DRAG, &HomeScreenDialog::OnTreeBeginDrag, this);
  sessionTree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &HomeScreenDialog::OnTreeItemMenu, this);
  searchBox->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplySearchFilter(); });
  // Filling the tree also applies the search text, which is still empty. UpdateButtonStates then
  // matches the buttons to the current selection.
  PopulateSessionTree();
  UpdateButtonStates();
  CentreOnScreen(wxBOTH);
  sessionTree->SetDropTarget(new SessionDropTarget);  // the tree owns it
}

HomeScreenDialog::~HomeScreenDialog() = default;

void HomeScreenDialog::CreateControls() {
  auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  // Must be set before the panels below, which copy it into their headings.
  sectionFont = EnlargedFont(content->GetFont(), 2, true);
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);

  auto* banner = new wxPanel(content);
  // The banner takes the current theme's accent colour, and the title is drawn on it in white.
  banner->SetBackgroundColour(ThemeManager::Instance()->current.accent);
  auto* bannerSizer = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxStaticText(banner, wxID_ANY, ToWx(kHomeTitle));
  title->SetFont(EnlargedFont(title->GetFont(), 10, true));
  title->SetForegroundColour(*wxWHITE);
  bannerSizer->Add(title, 0, wxLEFT | wxTOP, FromDIP(20));
  auto* subtitle = new wxStaticText(banner, wxID_ANY, ToWx(kHomeSubtitle));
  subtitle->SetFont(EnlargedFont(subtitle->GetFont(), 1, false));
  subtitle->SetForegroundColour(wxColour(240, 240, 255));
  bannerSizer->Add(subtitle, 0, wxLEFT | wxBOTTOM, FromDIP(20));
  banner->SetSizer(bannerSizer);
  mainSizer->Add(banner, 0, wxEXPAND);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  splitter = new wxSplitterWindow(content, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_BORDER);
  splitter->SetMinimumPaneSize(FromDIP(120));
  sessionsPanel = CreateSessionsPanel();
  detailPanel = CreateDetailPanel();
  // Called only after CreateDetailPanel has made detailTitle and detailValues, which ShowDetail
  // writes.
  ShowDetail(NoSessionDetail());
  // The left pane starts 220 DIP wide, and neither pane can be dragged below 120 DIP.
  splitter->SplitVertically(sessionsPanel, detailPanel, FromDIP(220));
  body->Add(splitter, 3, wxEXPAND | wxALL, FromDIP(8));
  auto* startColumn = new wxBoxSizer(wxVERTICAL);
  CreateStartColumn(content, startColumn);
  // The splitter and the start column share the width in the ratio 3 to 2.
  body->Add(startColumn, 2, wxEXPAND | wxALL, FromDIP(8));
  mainSizer->Add(body, 1, wxEXPAND);

  mainSizer->Add(new wxStaticLine(content), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
  auto* footer = new wxBoxSizer(wxHORIZONTAL);
  footer->AddStretchSpacer();
  footer->Add(new wxButton(content, kHomeSkipId, wxS("Skip to Main Window")), 0, wxALL, FromDIP(12));
  mainSizer->Add(footer, 0, wxEXPAND);

  content->SetSizer(mainSizer);
  auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
  dialogSizer->Add(content, 1, wxEXPAND);
  SetSizer(dialogSizer);
  Fit();  // at least the minimum size (SetSizerAndFit would replace it by the contents' size)
}

wxPanel* HomeScreenDialog::CreateSessionsPanel() {
  auto* panel = new wxPanel(splitter);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(panel, wxID_ANY, wxS("Sessions"));
  heading->SetFont(sectionFont);
  sizer->Add(heading, 0, wxLEFT | wxTOP | wxBOTTOM, FromDIP(8));

  searchBox = new wxTextCtrl(panel, kHomeSearchId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  searchBox->SetHint(ToWx(kHomeSearchHint));
  sizer->Add(searchBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));

  sessionTree = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxBORDER_SIMPLE);
  // The root is hidden, so the two group nodes show as top-level items. Recent Sessions must stay
  // the first child, because PopulateSessionTree looks it up as the root's first child.
  const wxTreeItemId root = sessionTree->AddRoot(wxS("root"));
  sessionTree->AppendItem(root, ToWx(kRecentSessionsNode), -1, -1, new SessionGroupData(kRecentSessionsItem, {}));
  sessionTree->AppendItem(root, ToWx(kFavoritesNode), -1, -1, new SessionGroupData(kFavoritesItem, {}));
  sizer->Add(sessionTree, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(6));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  openButton = new wxButton(panel, kHomeOpenId, wxS("Open"));
  buttons->Add(openButton, 0, wxRIGHT, FromDIP(6));
  deleteButton = new wxButton(panel, kHomeDeleteId, wxS("Delete"));
  buttons->Add(deleteButton, 0);
  sizer->Add(buttons, 0, wxALL, FromDIP(6));
  panel->SetSizer(sizer);
  return panel;
}

wxPanel* HomeScreenDialog::CreateDetailPanel() {
  auto* panel = new wxPanel(splitter);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(panel, wxID_ANY, wxS("Session Detail"));
  heading->SetFont(sectionFont);
  sizer->Add(heading, 0, wxLEFT | wxTOP, FromDIP(8));
  detailTitle = new wxStaticText(panel, wxID_ANY, wxEmptyString);
  detailTitle->SetFont(sectionFont);
  sizer->Add(detailTitle, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
  sizer->Add(new wxStaticLine(panel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

  // Value i sits beside label i, and ShowDetail fills it from detail.values[i]. So labels, value
  // controls and detail values are matched by index.
  for (size_t i = 0; i < kSessionDetailLabels.size(); ++i) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(panel, wxID_ANY, ToWx(kSessionDetailLabels[i]), wxDefaultPosition,
                                   wxSize(FromDIP(110), -1));
    label->SetForegroundColour(kDetailLabelColour);
    row->Add(label, 0);
    // Long source paths lose their middle rather than their end.
    detailValues[i] = new wxStaticText(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxST_ELLIPSIZE_MIDDLE);
    row->Add(detailValues[i], 1);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
  }
  sizer->AddStretchSpacer();
  // Shares kHomeOpenId with the Open button, so both reach OnOpenSession through the event table.
  loadButton = new wxButton(panel, kHomeOpenId, wxS("Load Session"));
  sizer->Add(loadButton, 0, wxLEFT | wxBOTTOM, FromDIP(8));
  panel->SetSizer(sizer);
  return panel;
}

void HomeScreenDialog::CreateStartColumn(wxWindow* parent, wxSizer* column) {
  auto* heading = new wxStaticText(parent, wxID_ANY, wxS("Start New Comparison"));
  heading->SetFont(sectionFont);
  column->Add(heading, 0, wxLEFT | wxTOP | wxBOTTOM, FromDIP(8));
  for (const HomeStartChoice& choice : kHomeStartChoices) {
    auto* button = new wxButton(parent, choice.id, ToWx(StartChoiceLabel(choice)), wxDefaultPosition, wxDefaultSize,
                                wxBU_LEFT);
    button->SetMinSize(FromDIP(wxSize(280, 50)));
    // If the art provider has no bitmap for the id, the button shows its text alone.
    const wxBitmap bitmap = wxArtProvider::GetBitmap(wxASCII_STR(choice.artId), wxASCII_STR(wxART_BUTTON),
                                                       FromDIP(wxSize(24, 24)));
    if (bitmap.IsOk()) button->SetBitmap(bitmap, wxLEFT);
    column->Add(button, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  }
}

void HomeScreenDialog::PopulateSessionTree() {
  wxTreeItemIdValue cookie;
  // Only the Recent group is rebuilt. When the root has no first child, the method changes
  // nothing.
  const wxTreeItemId recent = sessionTree->GetFirstChild(sessionTree->GetRootItem(), cookie);
  if (!recent.IsOk()) return;
  sessionTree->DeleteChildren(recent);
  // The name list and the list row are reset together with the tree, so no old index can name a
  // session that is no longer listed.
  listedSessions.clear();
  selectedRow = -1;
  for (const HomeSessionItem& item : ListHomeSessions(*sessionManager)) {
    sessionTree->AppendItem(recent, ToWx(item.text), -1, -1, new SessionGroupData(kSavedSessionItem, item.name));
    listedSessions.push_back(item.name);
  }
  sessionTree->Expand(recent);
  ApplySearchFilter();  // a rebuilt tree keeps following the search text
  // Deleting the children may remove the selected node, so the buttons are evaluated again.
  UpdateButtonStates();
}

// Nodes that don't match are greyed with kSearchMissColour instead of being removed, and matching
// ones get wxNullColour, the default, back. Every child of every group is checked; the group nodes
// themselves are left alone.
void HomeScreenDialog::ApplySearchFilter() {
  const std::string search = FromWx(searchBox->GetValue());
  wxTreeItemIdValue groupCookie;
  for (wxTreeItemId group = sessionTree->GetFirstChild(sessionTree->GetRootItem(), groupCookie); group.IsOk();
       group = sessionTree->GetNextChild(sessionTree->GetRootItem(), groupCookie)) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = sessionTree->GetFirstChild(group, cookie); item.IsOk();
         item = sessionTree->GetNextChild(group, cookie)) {
      const bool matches = MatchesSessionSearch(FromWx(sessionTree->GetItemText(item)), search);
      sessionTree->SetItemTextColour(item, matches ? wxNullColour : ToWxColour(kSearchMissColour));
    }
  }
}

void HomeScreenDialog::ShowSessionDetail(const std::string& name) {
  SessionData session;
  // When the session can't be read, DetailOfSession receives null instead of a partly filled
  // record.
  const bool read = sessionManager->ReadSession(name, session);
  ShowDetail(DetailOfSession(name, read ? &session : nullptr));
}

void HomeScreenDialog::ShowDetail(const SessionDetail& detail) {
  detailTitle->SetLabel(ToWx(detail.title));
  for (size_t i = 0; i < detailValues.size(); ++i) detailValues[i]->SetLabel(ToWx(detail.values[i]));
  // The lengths of the labels change, so the panel is laid out again.
  detailPanel->Layout();
}

void HomeScreenDialog::UpdateButtonStates() {
  // Open, Load Session and Delete all rest on one test: whether a selected session name is found.
  const bool session = !SelectedSessionName().empty();
  openButton->Enable(session);
  loadButton->Enable(session);
  deleteButton->Enable(session);
}

const SessionGroupData* HomeScreenDialog::SavedSessionOf(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  // The root carries no item data, and group nodes carry a kind other than saved session, so both
  // yield null. dynamic_cast also turns any other item data type into null.
  const auto* data = dynamic_cast<const SessionGroupData*>(sessionTree->GetItemData(item));
  return data && data->kind == kSavedSessionItem ? data : nullptr;
}

std::string HomeScreenDialog::SelectedSessionName() const {
  // A saved session selected in the tree comes first. Otherwise the row kept by OnSessionSelected
  // is used if it is still in range; otherwise the result is an empty name.
  if (const SessionGroupData* data = SavedSessionOf(sessionTree->GetSelection())) return data->sessionName;
  if (selectedRow >= 0 && static_cast<size_t>(selectedRow) < listedSessions.size()) return listedSessions[selectedRow];
  return {};
}

void HomeScreenDialog::FinishWith(int32_t chosen, int returnCode) {
  // action is stored before the loop ends, so the caller finds it once ShowModal returns.
  action = chosen;
  SetReturnCode(returnCode);  // EndDialog keeps the code only for a modal loop
  EndDialog(returnCode);
}

void HomeScreenDialog::OpenSession(const std::string& name) {
  // sessionName is set only on this path; start actions and skipping leave it as it was.
  sessionName = name;
  FinishWith(kHomeLoadSession, wxID_OK);
}

void HomeScreenDialog::ConfirmAndDelete(const std::string& name, const std::string& question) {
  // Any answer but Yes leaves the session in place.
  if (wxMessageBox(ToWx(question), ToWx(kConfirmDeleteCaption), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  sessionManager->DeleteSession(name);
  // The detail pane is cleared because the session it may be showing is gone, and the tree is then
  // rebuilt without it.
  ShowDetail(NoSessionDetail());
  PopulateSessionTree();
}

void HomeScreenDialog::FlipPin(const std::string& name, const SessionData& record) {
  // Saves the record with its pin flag inverted, then rebuilds the tree and reads the session
  // again, so the detail shows the new state.
  SaveWithPinFlipped(*sessionManager, name, record);
  PopulateSessionTree();
  ShowSessionDetail(name);
}

void HomeScreenDialog::OnSessionActivated(wxListEvent& event) {
  // Rows outside listedSessions are ignored.
  const long row = event.GetIndex();
  if (row >= 0 && static_cast<size_t>(row) < listedSessions.size()) OpenSession(listedSessions[row]);
}

void HomeScreenDialog::OnSessionSelected(wxListEvent& event) {
  const long row = event.GetIndex();
  // A row out of range sets selectedRow to -1 instead of keeping a stale index.
  selectedRow = row >= 0 && static_cast<size_t>(row) < listedSessions.size() ? row : -1;
  UpdateButtonStates();
}

void HomeScreenDialog::OnOpenSession(wxCommandEvent&) {
  const std::string name = SelectedSessionName();
  if (!name.empty()) OpenSession(name);
}

void HomeScreenDialog::OnDeleteSession(wxCommandEvent&) {
  const std::string name = SelectedSessionName();
  if (!name.empty()) ConfirmAndDelete(name, DeleteSessionQuestion(name));
}

// The action comes from the clicked id, and the code is always wxID_OK; no session name is set.
void HomeScreenDialog::OnStartAction(wxCommandEvent& event) { FinishWith(StartActionOfId(event.GetId()), wxID_OK); }

// Reached from the footer button and from Escape, which SetEscapeId points at kHomeSkipId.
void HomeScreenDialog::OnSkipToMain(wxCommandEvent&) { FinishWith(kHomeSkipToMain, wxID_CANCEL); }

void HomeScreenDialog::OnTreeItemActivated(wxTreeEvent& event) {
  // Activating a group node does nothing; only saved-session nodes end the dialog.
  if (const SessionGroupData* data = SavedSessionOf(event.GetItem())) OpenSession(data->sessionName);
}

void HomeScreenDialog::OnTreeSelectionChanged(wxTreeEvent& event) {
  // Selecting a group node leaves the detail as it was, but the buttons are still updated.
  if (const SessionGroupData* data = SavedSessionOf(event.GetItem())) ShowSessionDetail(data->sessionName);
  UpdateButtonStates();
}

void HomeScreenDialog::OnTreeBeginDrag(wxTreeEvent& event) {
  const SessionGroupData* data = SavedSessionOf(event.GetItem());
  // Only saved sessions can be dragged; dragging a group node starts nothing.
  if (!data) return;
  wxTextDataObject text(ToWx(data->sessionName));
  wxDropSource source(text, sessionTree);
  // DoDragDrop blocks until the drop ends. A drop on the tree reaches SessionDropTarget with the
  // session name as its text.
  source.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
}

void HomeScreenDialog::OnTreeItemMenu(wxTreeEvent& event) {
  const SessionGroupData* data = SavedSessionOf(event.GetItem());
  if (!data) return;
  const std::string name = data->sessionName;
  SessionData record;
  // No menu appears for a session that can't be read, so the pin label always comes from a record
  // that was read.
  if (!sessionManager->ReadSession(name, record)) return;

  wxMenu menu;
  const int loadId = menu.Append(wxID_ANY, ToWx(kLoadSessionEntry))->GetId();
  // The label of the pin entry depends on the record's current pinned flag.
  const int pinId = menu.Append(wxID_ANY, ToWx(PinEntryLabel(record.pinned)))->GetId();
  const int deleteId = menu.Append(wxID_ANY, ToWx(kDeleteEntry))->GetId();
  // Each entry is bound to the id that wxWidgets gave it on Append. name is copied into each
  // lambda.
  menu.Bind(wxEVT_MENU, [this, name](wxCommandEvent&) { OpenSession(name); }, loadId);
  menu.Bind(wxEVT_MENU, [this, name, &record](wxCommandEvent&) { FlipPin(name, record); }, pinId);
  menu.Bind(wxEVT_MENU, [this, name](wxCommandEvent&) { ConfirmAndDelete(name, DeleteMenuQuestion(name)); }, deleteId);
  PopupMenu(&menu);  // the chosen entry runs before this returns, while record is held
}

}  // namespace Tarnwell
