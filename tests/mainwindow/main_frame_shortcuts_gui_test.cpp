// The keyboard shortcuts the help lists, on the main window's menu bar and from the keyboard.
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "dialogs/model/help_pages.h"
#include "dialogs/model/home_screen_model.h"
#include "dialogs/model/profiles_dialog_model.h"
#include "dialogs/source_rows_view.h"
#include "gui_support/scripted_dialogs.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;

constexpr int kNoCommand = 0;

// The menu entry that carries the key of each line of the help's key table, by the line's
// description; kNoCommand where the main window has no such command.
const std::pair<std::string_view, int> kKeyTableEntries[] = {
    {"Refresh / re-compare", kIdCompare},
    {"Quick compare", kIdOpenAndCompare},  // the entry runs the comparison of the sources shown
    {"Jump to next difference", kIdNextUnreviewed},
    {"Jump to previous difference", kNoCommand},
    {"Toggle mode", kNoCommand},
    {"Open side-by-side diff viewer", kNoCommand},  // Enter in the results view itself
    {"View diff for selected file", kIdOpenSelectedResult},
    {"Show file properties panel", kIdFileProperties},
    {"Open selected file in default app", kIdOpenWithDefaultProgram},
    {"Open containing folder", kIdOpenPatchFile},  // the help gives the patch file the key too
    {"Copy file path to clipboard", kNoCommand},
    {"Delete selected file", kNoCommand},
    {"Copy file left -> right", kIdCopyToRight},
    {"Copy file right -> left", kIdCopyToLeft},
    {"Open Filters dialog", kIdEditFilters},
    {"Toggle Compact Layout", kIdToggleResultsLayout},
    {"Toggle File Explorer Layout", kIdToggleDualPane},
    {"Customise Columns", kIdCustomiseColumns},
    {"Expand all folders", kNoCommand},
    {"Collapse all folders", kIdOpenCsvComparison},  // no such command; the help gives CSV the key too
    {"Manage bookmarks", kIdManageBookmarks},
    {"Save current as bookmark", kIdSaveBookmark},
    {"Toggle theme (Light / Dark / Colorblind)", kIdNewSessionTab},  // the help gives new tabs the key too
    {"Export results to CSV", kIdExportCsv},
    {"View file backup versions", kIdViewFileVersions},
    {"Home Screen (session selector)", kIdHomeScreen},
    {"Compare Specific Files (N-Way)", kIdCompareSpecificFiles},
    {"Compare CSV/TSV Files", kIdOpenCsvComparison},
    {"Generate Patch File", kIdGeneratePatch},
    {"Open / Apply Patch File", kIdOpenPatchFile},
    {"Profiles", kIdProfiles},
    {"Sync Left -> Right", kIdSyncLeftToRight},
    {"Sync Right -> Left", kIdSyncRightToLeft},
    {"Open this help dialog", kIdHelp},
    {"Quit", kIdExit},
};

// Shortcuts that other help pages name outside the key table: the words that name one, its
// keys and its entry.
struct Mention {
  std::string_view words;
  std::string_view keys;
  int entry;
};
const Mention kMentions[] = {
    {"a new tab (Ctrl+T)", "Ctrl+T", kIdNewSessionTab},
    {"close it (Ctrl+W)", "Ctrl+W", kIdCloseSessionTab},
    {"Folder compare report (Ctrl+Shift+R)", "Ctrl+Shift+R", kIdFolderCompareReport},
    {"Compare info (Ctrl+I)", "Ctrl+I", kIdCompareInfo},
    {"FIND TEXT IN ALL FILES (Ctrl+Shift+G)", "Ctrl+Shift+G", kIdFindInFiles},
};

void CollectEntries(wxMenu* menu, std::vector<wxMenuItem*>& entries) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSubMenu()) {
      CollectEntries(item->GetSubMenu(), entries);
    } else if (!item->IsSeparator()) {
      entries.push_back(item);
    }
  }
}

std::pair<int, int> KeyOf(const wxAcceleratorEntry& accel) { return {accel.GetFlags(), accel.GetKeyCode()}; }

class MainFrameShortcutsTest : public TestKit::MainFrameWindowTest {
 protected:
  void SetUp() override {
    TestKit::WriteFile(dir / "a/x.txt", "one\n");
    TestKit::WriteFile(dir / "b/x.txt", "two\n");
  }
  std::vector<wxMenuItem*> Entries() {
    std::vector<wxMenuItem*> entries;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) CollectEntries(bar->GetMenu(i), entries);
    return entries;
  }
  // The ids of the entries whose shortcut is keys.
  std::set<int> EntriesWithKeys(std::string_view keys) {
    wxAcceleratorEntry wanted;
    EXPECT_TRUE(wanted.FromString(ToWx(keys))) << keys;
    std::set<int> ids;
    for (wxMenuItem* item : Entries()) {
      std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
      if (accel && KeyOf(*accel) == KeyOf(wanted)) ids.insert(item->GetId());
    }
    return ids;
  }
  // Presses a key on the keyboard, with modifiers held.
  void Press(int keyCode, int modifiers) {
    wxUIActionSimulator keyboard;
    keyboard.Char(keyCode, modifiers);
    Pump();
  }
  void Type(const std::string& text) {
    wxUIActionSimulator keyboard;
    keyboard.Text(text.c_str());
    Pump();
  }
};

TEST_F(MainFrameShortcutsTest, EveryShortcutTheHelpListsIsOnItsMenuEntry) {
  MakeFrame();
  std::map<std::string_view, int> entryOf(std::begin(kKeyTableEntries), std::end(kKeyTableEntries));
  for (const HelpKeyLine& line : HelpKeyTable()) {
    SCOPED_TRACE(std::string(line.keys) + " " + std::string(line.description));
    auto found = entryOf.find(line.description);
    ASSERT_NE(found, entryOf.end()) << "a line of the help this test does not know";
    wxAcceleratorEntry parsed;
    if (found->second == kNoCommand) {
      if (parsed.FromString(ToWx(line.keys))) EXPECT_EQ(EntriesWithKeys(line.keys), std::set<int>{});
    } else {
      EXPECT_EQ(EntriesWithKeys(line.keys), std::set<int>{found->second});
    }
  }
  std::string help;
  for (const HelpPage& page : HelpPages()) help += page.text;
  for (const Mention& mention : kMentions) {
    SCOPED_TRACE(std::string(mention.words));
    EXPECT_NE(help.find(mention.words), std::string::npos);
    EXPECT_EQ(EntriesWithKeys(mention.keys), std::set<int>{mention.entry});
  }
}

TEST_F(MainFrameShortcutsTest, NoTwoMenuEntriesShareAShortcut) {
  MakeFrame();
  std::map<std::pair<int, int>, std::string> owner;
  for (wxMenuItem* item : Entries()) {
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    if (!accel) continue;
    auto [place, added] = owner.emplace(KeyOf(*accel), FromWx(item->GetItemLabelText()));
    EXPECT_TRUE(added) << FromWx(accel->ToString()) << ": " << place->second << " and "
                       << FromWx(item->GetItemLabelText());
  }
}

// GTK's tree views keep Ctrl+F, Ctrl+Home and Ctrl+Left/Right for their own search and cursor;
// the results view has the focus after every comparison, and the menu's shortcuts work there too.
TEST_F(MainFrameShortcutsTest, ShortcutsOpenTheirDialogsWhileTheResultsViewHasTheFocus) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  struct Case {
    int keyCode;
    int modifiers;
    std::string title;
  };
  const Case cases[] = {
      {'J', wxMOD_CONTROL | wxMOD_SHIFT, kProfilesTitle},
      {WXK_HOME, wxMOD_CONTROL, kHomeTitle},
      {'F', wxMOD_CONTROL, "Filter Patterns"},
      {'B', wxMOD_CONTROL, "Manage N-Way Bookmarks"},
  };
  for (const Case& key : cases) {
    SCOPED_TRACE(key.title);
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
    frame->resultsView->SetFocus();
    Pump();
    Press(key.keyCode, key.modifiers);
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.SeenDialogs().empty(); }));
    EXPECT_EQ(dialogs.SeenDialogs().back().title, key.title);
  }
}

// Text fields get every key first: the menu's shortcuts leave their editing keys alone.
TEST_F(MainFrameShortcutsTest, TypingInThePathFieldsAndTheSearchBoxKeepsTheEditingKeys) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  ScriptedDialogs dialogs;  // a shortcut that fired would open a dialog and fail here
  wxComboBox* path = GuiTest::RowsOf(frame->inputPanel)[0].path;
  const std::pair<wxTextEntry*, wxWindow*> fields[] = {{path, path}, {frame->searchBox, frame->searchBox}};
  for (auto [entry, window] : fields) {
    entry->ChangeValue(wxString());
    window->SetFocus();
    Pump();
    Type("ab cd");
    Press(WXK_LEFT, wxMOD_CONTROL);  // to the start of "cd"
    Type("X");
    Press(WXK_HOME, wxMOD_CONTROL);  // to the start of the text
    Type("Y");
    Press(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);  // "ab" selected, then replaced
    Type("Z");
    ASSERT_TRUE(PumpUntil([&] { return FromWx(entry->GetValue()) == "YZ Xcd"; })) << FromWx(entry->GetValue());
  }
  EXPECT_TRUE(dialogs.SeenDialogs().empty());
}

}  // namespace
}  // namespace Tarnwell
