// The home screen over real session files: the tree, the detail, the search, the session menu,
// the buttons and the results the main window reads.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dnd.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/home_screen_dialog.h"
#include "dialogs/home_sessions_fixture.h"
#include "dialogs/labelled_control.h"
#include "dialogs/session_groups.h"
#include "engine/session_manager.h"
#include "gui_support/gui_test.h"
#include "gui_support/menu_answer.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "presentation/windows/theme_gui_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::MenuAnswer;
using GuiTest::ScriptedDialogs;
using HomeFixture::ChangedFiles;
using HomeFixture::Fingerprints;

using Detail = std::vector<std::string>;  // the detail title and its six values

// The first group's rows for the sample sessions, in order. Pinned sessions come first and carry
// the "  [pinned]" suffix. "PINNED notes" has no suffix and sits among the others. Only 20 of the
// 26 sample sessions are listed.
const std::vector<std::string> kListedTexts = {
    "Project 20  [pinned]", "Project 10  [pinned]", "Project 25", "Project 24", "Project 23",
    "Project 22",           "PINNED notes",         "Project 19", "Project 18", "Project 17",
    "Project 16",           "Project 15",           "Project 14", "Project 13", "Project 12",
    "Project 11",           "Project 09",           "Project 08", "Project 07", "Project 06"};

// Walks the direct children of parent with wx's cookie iteration. The result is empty when there
// are none.
std::vector<wxTreeItemId> ChildItems(wxTreeCtrl* tree, const wxTreeItemId& parent) {
  std::vector<wxTreeItemId> items;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
    items.push_back(item);
  return items;
}

// The home screen's controls as a user finds them.
struct HomeView {
  // The search field is found by kHomeSearchId. dynamic_cast leaves it null if that window is not
  // a text control.
  explicit HomeView(wxDialog& dialog)
      : dialog(dialog),
        tree(ChildrenOf<wxTreeCtrl>(&dialog).at(0)),
        search(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kHomeSearchId))),
        open(Labelled<wxButton>(&dialog, "Open")),
        load(Labelled<wxButton>(&dialog, "Load Session")),
        remove(Labelled<wxButton>(&dialog, "Delete")) {}

  std::vector<wxTreeItemId> Groups() const { return ChildItems(tree, tree->GetRootItem()); }
  std::vector<std::string> Texts(const wxTreeItemId& parent) const {
    std::vector<std::string> texts;
    for (const wxTreeItemId& item : ChildItems(tree, parent)) texts.push_back(FromWx(tree->GetItemText(item)));
    return texts;
  }
  // Listed reads the first group, "Recent Sessions". Groups().at(1) is Favorites.
  std::vector<std::string> Listed() const { return Texts(Groups().at(0)); }
  // A missing item records a failure and returns an empty id instead of throwing, so the rest of
  // the test still runs.
  wxTreeItemId Item(const std::string& text) const {
    for (const wxTreeItemId& item : ChildItems(tree, Groups().at(0)))
      if (FromWx(tree->GetItemText(item)) == text) return item;
    ADD_FAILURE() << "no item " << text;
    return {};
  }
  // Selects an item as a click does (the tree reports the change).
  void Select(const wxTreeItemId& item) const { tree->SelectItem(item); }
  void Select(const std::string& text) const { Select(Item(text)); }
  void Activate(const std::string& text) const {
    // Builds the activation event by hand and sends it through the tree's handler, as a
    // double-click would.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, Item(text));
    tree->GetEventHandler()->ProcessEvent(event);
  }
  // The three session buttons must agree: each mismatch is recorded, and the Open state is
  // returned.
  bool SessionButtonsEnabled() const {
    EXPECT_EQ(open->IsEnabled(), remove->IsEnabled());
    EXPECT_EQ(open->IsEnabled(), load->IsEnabled());
    return open->IsEnabled();
  }
  // Static texts come in creation order. After the "Session Detail" heading comes the title, then
  // label and value pairs. For example, the first label is at heading+2 and its value at
  // heading+3, the second label at heading+4 and so on.
  Detail ShownDetail() const {
    const std::vector<wxStaticText*> texts = ChildrenOf<wxStaticText>(&dialog);
    size_t heading = 0;
    while (heading < texts.size() && FromWx(texts[heading]->GetLabel()) != "Session Detail") ++heading;
    Detail detail{FromWx(texts.at(heading + 1)->GetLabel())};
    for (size_t i = 0; i < kSessionDetailLabels.size(); ++i) {
      EXPECT_EQ(FromWx(texts.at(heading + 2 + 2 * i)->GetLabel()), kSessionDetailLabels[i]);
      detail.push_back(FromWx(texts.at(heading + 3 + 2 * i)->GetLabel()));
    }
    return detail;
  }
  // The texts of the session items drawn in the search's grey.
  std::vector<std::string> Greyed() const {
    std::vector<std::string> greyed;
    for (const wxTreeItemId& group : Groups()) {
      // Group nodes never get a text colour. Only session items are greyed, in 180,180,180.
      EXPECT_FALSE(tree->GetItemTextColour(group).IsOk());
      for (const wxTreeItemId& item : ChildItems(tree, group)) {
        const wxColour colour = tree->GetItemTextColour(item);
        if (colour.IsOk()) {
          EXPECT_EQ(colour, wxColour(180, 180, 180));
          greyed.push_back(FromWx(tree->GetItemText(item)));
        }
      }
    }
    return greyed;
  }
  void Search(const std::string& text) const { search->SetValue(ToWx(text)); }  // sends the text event

  wxDialog& dialog;
  wxTreeCtrl* tree;
  wxTextCtrl* search;
  wxButton* open;
  wxButton* load;
  wxButton* remove;
};

// Right-clicks the item shown as text and answers its menu with choice; the entries it
// offered, or none when no menu opened.
std::optional<std::vector<std::string>> RightClick(const HomeView& view, const std::string& text,
                                                   const std::string& choice) {
  // MenuAnswer picks choice from the popup the right-click handler opens and keeps the entries
  // offered. The optional stays empty when no menu opened.
  MenuAnswer answer(view.dialog, choice);
  wxTreeEvent event(wxEVT_TREE_ITEM_RIGHT_CLICK, view.tree, view.Item(text));
  view.tree->GetEventHandler()->ProcessEvent(event);
  return answer.offered;
}

// The event is sent straight to the dialog's handler with the given row index, so no list control
// has to deliver it.
void SendListEvent(wxDialog& dialog, wxEventType type, long row) {
  wxListEvent event(type, wxID_ANY);
  event.SetEventObject(&dialog);
  event.m_itemIndex = row;
  dialog.GetEventHandler()->ProcessEvent(event);
}

// A home screen over the sample sessions (or an empty folder), in a fresh working folder with
// the Light theme.
class HomeScreenDialogTest : public ThemeGuiTest {
 protected:
  void WriteSessions() { HomeFixture::WriteHomeSessions(folder); }

  // folder is declared before manager so it is set first, because manager is built from it.
  std::string folder = dir / "sessions";
  SessionManager manager{folder};
};

TEST_F(HomeScreenDialogTest, BrowsingListsDetailsAndSearchesWithoutWritingAnything) {
  WriteSessions();
  const auto before = Fingerprints(folder);
  // 26 sample files are written, but only 20 rows are listed.
  ASSERT_EQ(before.size(), 26u);
  HomeScreenDialog dialog(nullptr, &manager);
  HomeView view(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Tarnwell");
  EXPECT_EQ(dialog.GetMinSize(), dialog.FromDIP(wxSize(900, 620)));
  EXPECT_EQ(view.Texts(view.tree->GetRootItem()), (std::vector<std::string>{"Recent Sessions", "Favorites"}));
  EXPECT_EQ(view.Listed(), kListedTexts);
  EXPECT_TRUE(view.Texts(view.Groups().at(1)).empty());
  EXPECT_EQ(view.ShownDetail(), (Detail{"Select a session", "-", "-", "-", "-", "-", "-"}));
  EXPECT_FALSE(view.SessionButtonsEnabled());
  EXPECT_EQ(FromWx(view.search->GetHint()), "Search sessions...");
  // The banner is the window holding the "Tarnwell" title, and it takes the theme's accent colour.
  wxWindow* banner = Labelled<wxStaticText>(&dialog, "Tarnwell")->GetParent();
  EXPECT_EQ(banner->GetBackgroundColour(), theme.current.accent);
  EXPECT_FALSE(Labelled<wxButton>(&dialog, "Web Compare\nCompare web pages or URLs")->GetBitmap().IsOk());

  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "home_screen");

  view.Select("Project 20  [pinned]");
  EXPECT_EQ(view.ShownDetail(),
            (Detail{"Project 20", "2024-05-02 09:20:00", "/srv/left-20\n/srv/right-20", "30", "7", "2", "1"}));
  EXPECT_TRUE(view.SessionButtonsEnabled());
  view.Select("Project 24");
  EXPECT_EQ(view.ShownDetail().at(2),
            "https://github.com/example-organisation/a-rather-long-repository-name/tree/main\n"
            "/home/someone/projects/checkouts/a-rather-long-repository-name");
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "home_screen_detail");
  view.Select("Project 15");  // not JSON
  EXPECT_EQ(view.ShownDetail(), (Detail{"Project 15", "-", "-", "-", "-", "-", "-"}));
  EXPECT_TRUE(view.SessionButtonsEnabled());
  view.Select("Project 22");  // nothing recorded
  EXPECT_EQ(view.ShownDetail(), (Detail{"Project 22", "Never", "-", "-", "-", "-", "-"}));
  view.Select(view.Groups().at(0));  // a group keeps the detail, and is nothing to open
  EXPECT_EQ(view.ShownDetail().at(0), "Project 22");
  EXPECT_FALSE(view.SessionButtonsEnabled());
  // Open does nothing while a group is selected, and the dialog stays shown.
  GuiTest::SendButton(view.open);
  EXPECT_TRUE(dialog.IsShown());

  // The match ignores case: "PINNED" matches the two "[pinned]" items and "PINNED notes". That
  // leaves 20 - 3 = 17 greyed items, and nothing moves or disappears.
  view.Search("PINNED");
  std::vector<std::string> others = kListedTexts;
  std::erase_if(others, [](const std::string& text) { return text.find("inned") != std::string::npos ||
                                                             text.find("INNED") != std::string::npos; });
  EXPECT_EQ(others.size(), 17u);
  EXPECT_EQ(view.Greyed(), others);
  EXPECT_EQ(view.Listed(), kListedTexts);  // nothing hidden or moved
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "home_screen_search");
  view.Search("project 1");
  EXPECT_EQ(view.Greyed().size(), 10u);  // "Project 10  [pinned]" and 11 to 19 match
  view.Search("");
  EXPECT_TRUE(view.Greyed().empty());

  // Browsing, selecting and searching leave every session file unchanged.
  EXPECT_TRUE(ChangedFiles(before, Fingerprints(folder)).empty());
}

TEST_F(HomeScreenDialogTest, TheSessionMenuPinsUnpinsDeletesAndLoads) {
  WriteSessions();
  HomeScreenDialog dialog(nullptr, &manager);
  HomeView view(dialog);
  dialog.Show();
  GuiTest::Pump();

  EXPECT_FALSE(RightClick(view, "Project 15", "Load Session"));  // unreadable: no menu
  EXPECT_TRUE(dialog.IsShown());

  auto before = Fingerprints(folder);
  // A pinned session offers Unpin. Unpinning writes only its own file and moves it below the
  // remaining pinned session, Project 10.
  EXPECT_EQ(RightClick(view, "Project 20  [pinned]", "Unpin"),
            (std::vector<std::string>{"Load Session", "Unpin", "Delete..."}));
  EXPECT_EQ(ChangedFiles(before, Fingerprints(folder)), std::vector<std::string>{"Project 20.session"});
  std::vector<std::string> listed = view.Listed();
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 3),
            (std::vector<std::string>{"Project 10  [pinned]", "Project 20", "Project 25"}));
  // The right-clicked item's detail is now shown, though nothing was selected before.
  EXPECT_EQ(view.ShownDetail().at(0), "Project 20");

  before = Fingerprints(folder);
  EXPECT_EQ(RightClick(view, "Project 07", "Pin to Top"),
            (std::vector<std::string>{"Load Session", "Pin to Top", "Delete..."}));
  EXPECT_EQ(ChangedFiles(before, Fingerprints(folder)), std::vector<std::string>{"Project 07.session"});
  EXPECT_EQ(view.Listed().at(0), "Project 07  [pinned]");

  before = Fingerprints(folder);
  {
    ScriptedDialogs boxes;
    // The No answer leaves the files alone. before is not taken again, so the Yes run is compared
    // against the files as they were before both.
    boxes.ExpectMessage(wxID_NO, "Confirm Delete", "Delete \"Project 25\"?");
    RightClick(view, "Project 25", "Delete...");
  }
  EXPECT_TRUE(ChangedFiles(before, Fingerprints(folder)).empty());
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm Delete", "Delete \"Project 25\"?");
    RightClick(view, "Project 25", "Delete...");
  }
  EXPECT_EQ(ChangedFiles(before, Fingerprints(folder)), std::vector<std::string>{"Project 25.session"});
  listed = view.Listed();
  // The list still holds 20 rows: with Project 25 gone, Project 05 joins at the end.
  EXPECT_EQ(listed.size(), 20u);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Project 25"), 0);
  EXPECT_EQ(listed.back(), "Project 05");  // the next newest moves up

  before = Fingerprints(folder);
  // Load from the menu ends the dialog with OK and the name without its pin suffix, and writes no
  // file.
  RightClick(view, "Project 24", "Load Session");
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.action, kHomeLoadSession);
  EXPECT_EQ(dialog.sessionName, "Project 24");
  EXPECT_TRUE(ChangedFiles(before, Fingerprints(folder)).empty());  // the main window records the access
}

TEST_F(HomeScreenDialogTest, ATreeRebuiltByAPinKeepsGreyingWhatTheSearchDoesNotMatch) {
  WriteSessions();
  HomeScreenDialog dialog(nullptr, &manager);
  HomeView view(dialog);
  dialog.Show();
  GuiTest::Pump();

  // The search stays in effect after the pin rebuilds the tree. Five items start with "Project 2",
  // so 20 - 5 = 15 are greyed.
  view.Search("project 2");
  RightClick(view, "Project 23", "Pin to Top");
  const std::vector<std::string> listed = view.Listed();
  ASSERT_EQ(listed.at(0), "Project 23  [pinned]");
  std::vector<std::string> others;
  for (const std::string& text : listed)
    if (!text.starts_with("Project 2")) others.push_back(text);
  EXPECT_EQ(others.size(), 15u);  // 20, 22, 23, 24 and 25 match
  EXPECT_EQ(view.Greyed(), others);
}

TEST_F(HomeScreenDialogTest, DeleteAndOpenActOnTheTreeOrFallBackToTheListedSessions) {
  WriteSessions();
  HomeScreenDialog dialog(nullptr, &manager);
  HomeView view(dialog);
  dialog.Show();
  GuiTest::Pump();

  // With nothing selected, Open and Delete do nothing and action still reads kHomeSkipToMain.
  GuiTest::SendButton(view.open);  // nothing selected
  GuiTest::SendButton(view.remove);
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(dialog.action, kHomeSkipToMain);

  view.Select("Project 23");
  auto before = Fingerprints(folder);
  {
    ScriptedDialogs boxes;
    // The Delete button asks with "Delete session", while the menu asks with just "Delete".
    boxes.ExpectMessage(wxID_NO, "Confirm Delete", "Delete session \"Project 23\"?");
    GuiTest::SendButton(view.remove);
  }
  EXPECT_TRUE(ChangedFiles(before, Fingerprints(folder)).empty());
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm Delete", "Delete session \"Project 23\"?");
    GuiTest::SendButton(view.remove);
  }
  EXPECT_EQ(ChangedFiles(before, Fingerprints(folder)), std::vector<std::string>{"Project 23.session"});
  // After the delete the detail goes back to its empty state and the session buttons are disabled.
  EXPECT_EQ(view.ShownDetail(), (Detail{"Select a session", "-", "-", "-", "-", "-", "-"}));
  EXPECT_FALSE(view.SessionButtonsEnabled());

  // A list row selected by a list event stands in when the tree's selection is a group node.
  SendListEvent(dialog, wxEVT_LIST_ITEM_SELECTED, 99);  // no such row
  EXPECT_FALSE(view.SessionButtonsEnabled());
  // With Project 23 deleted, the rows read 20, 10, 25, 24, so row 3 is Project 24.
  SendListEvent(dialog, wxEVT_LIST_ITEM_SELECTED, 3);
  EXPECT_TRUE(view.SessionButtonsEnabled());
  // Selecting the Favorites group keeps the list row, so the buttons stay enabled.
  view.Select(view.Groups().at(1));
  EXPECT_TRUE(view.SessionButtonsEnabled());
  // Row -1 is no session, so the activation leaves the dialog open.
  SendListEvent(dialog, wxEVT_LIST_ITEM_ACTIVATED, -1);
  EXPECT_TRUE(dialog.IsShown());
  GuiTest::SendButton(view.load);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.action, kHomeLoadSession);
  EXPECT_EQ(dialog.sessionName, view.Listed().at(3));
  EXPECT_EQ(dialog.sessionName, "Project 24");
}

TEST_F(HomeScreenDialogTest, ActivatingASessionOrAListRowOpensIt) {
  WriteSessions();
  {
    HomeScreenDialog dialog(nullptr, &manager);
    HomeView view(dialog);
    dialog.Show();
    GuiTest::Pump();
    view.Activate("Project 10  [pinned]");
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.action, kHomeLoadSession);
    EXPECT_EQ(dialog.sessionName, "Project 10");
  }
  HomeScreenDialog dialog(nullptr, &manager);
  dialog.Show();
  GuiTest::Pump();
  // Row 19 is the last listed row, kListedTexts[19], which is Project 06.
  SendListEvent(dialog, wxEVT_LIST_ITEM_ACTIVATED, 19);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.action, kHomeLoadSession);
  EXPECT_EQ(dialog.sessionName, "Project 06");
}

TEST_F(HomeScreenDialogTest, WithoutSessionsTheStartButtonsSkipAndCloseBoxEndTheScreen) {
  // Each case ends an empty home screen a different way and gives the action and return code
  // expected.
  const struct {
    int id;  // 0: the close box, -1: Escape
    int32_t action;
    int returnCode;  // 0: wx's own ending of a dialog shown without a modal loop keeps no code
  } cases[] = {{9001, kHomeNWayComparison, wxID_OK}, {9002, kHomeArchiveCompare, wxID_OK},
               {9003, kHomeCsvTable, wxID_OK},       {9004, kHomeWebCompare, wxID_OK},
               {9005, kHomeFindDuplicates, wxID_OK}, {9006, kHomeGeneratePatch, wxID_OK},
               {9007, kHomeSkipToMain, wxID_CANCEL}, {0, kHomeSkipToMain, 0},
               {-1, kHomeSkipToMain, wxID_CANCEL}};
  for (const auto& c : cases) {
    HomeScreenDialog dialog(nullptr, &manager);
    HomeView view(dialog);
    EXPECT_TRUE(view.Listed().empty());
    EXPECT_FALSE(view.SessionButtonsEnabled());
    EXPECT_EQ(view.ShownDetail(), (Detail{"Select a session", "-", "-", "-", "-", "-", "-"}));
    dialog.Show();
    GuiTest::Pump();
    // Close() stands for the title bar's close box.
    if (c.id == 0)
      dialog.Close();
    else if (c.id == -1)
      EXPECT_TRUE(GuiTest::SendCharHook(&dialog, WXK_ESCAPE));
    else
      GuiTest::SendButton(dialog.FindWindow(c.id));
    EXPECT_FALSE(dialog.IsShown()) << c.id;
    if (c.returnCode != 0) {
      EXPECT_EQ(dialog.GetReturnCode(), c.returnCode) << c.id;
    }
    EXPECT_EQ(dialog.action, c.action) << c.id;
    EXPECT_TRUE(dialog.sessionName.empty());
  }
}

TEST_F(HomeScreenDialogTest, ADroppedSessionIsAcceptedAndChangesNothing) {
  WriteSessions();
  const auto before = Fingerprints(folder);
  HomeScreenDialog dialog(nullptr, &manager);
  HomeView view(dialog);
  // The tree accepts text drops. Dropping a session's name returns true but moves nothing, adds
  // nothing to Favorites and writes no file.
  auto* target = dynamic_cast<wxTextDropTarget*>(view.tree->GetDropTarget());
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->OnDropText(10, 10, wxS("Project 24")));
  EXPECT_EQ(view.Listed(), kListedTexts);
  EXPECT_TRUE(view.Texts(view.Groups().at(1)).empty());
  EXPECT_TRUE(ChangedFiles(before, Fingerprints(folder)).empty());
}

TEST(SessionGroupsTest, CustomGroupsComeOnlyFromACurrentConfiguration) {
  SessionGroups& groups = SessionGroups::Instance();
  std::vector<std::string> builtIn;
  for (const SessionGroups::Group& group : groups.BuiltInGroups()) {
    EXPECT_TRUE(group.builtIn);
    builtIn.push_back(group.name);
  }
  EXPECT_EQ(builtIn, (std::vector<std::string>{"Recent", "Favorites", "Archived"}));

  ASSERT_EQ(wxConfigBase::Get(false), nullptr);  // the program keeps none
  // With no global configuration there is nothing to load: the call returns false and no custom
  // groups exist.
  EXPECT_FALSE(groups.LoadCustomGroups());
  EXPECT_TRUE(groups.CustomGroups().empty());

  // Only entries directly under Tarnwell/Groups become groups, even with an empty value like Home.
  // The Nested subgroup's entry does not become one.
  wxStringInputStream text(wxS("[Tarnwell/Groups]\nWork=1\nHome=\n[Tarnwell/Groups/Nested]\nInner=1\n"));
  auto* config = new wxFileConfig(text);
  // The current path is set elsewhere before loading. The check below shows the loader leaves the
  // path at the root.
  config->SetPath(wxS("/Elsewhere"));
  wxConfigBase::Set(config);
  EXPECT_TRUE(groups.LoadCustomGroups());
  // wxConfigBase::Set does not delete the object it holds, so the global is cleared here and the
  // test deletes the config itself.
  wxConfigBase::Set(nullptr);
  std::vector<std::string> custom;
  for (const SessionGroups::Group& group : groups.CustomGroups()) {
    EXPECT_FALSE(group.builtIn);
    custom.push_back(group.name);
  }
  EXPECT_EQ(custom, (std::vector<std::string>{"Home", "Work"}));  // in the configuration's order
  EXPECT_EQ(FromWx(config->GetPath()), "");  // back at the root
  delete config;

  EXPECT_FALSE(groups.LoadCustomGroups());  // none again: the last groups stay
  EXPECT_EQ(groups.CustomGroups().size(), 2u);
}

}  // namespace
}  // namespace Tarnwell
