// The plugin manager's wiring: its rows come from the registry, selection fills the details,
// the toggle button, activation and the Space key switch plugins in the registry, Close ends it.
#include "compare/plugin_manager_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "compare/builtin_viewer_plugins.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "dialogs/rule_dialog_controls.h"
#include "fakes/fake_viewer_plugin.h"
#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::SendButton;
using TestKit::FakeViewerPlugin;

// A shown manager over a registry of its own.
class PluginManagerTest : public ::testing::Test {
 protected:
  // emplace builds the dialog inside the optional, and the list is the first wxListCtrl found
  // among its children.
  void Open() {
    dialog.emplace(nullptr, registry);
    dialog->Show();
    Pump();
    list = ChildrenOf<wxListCtrl>(&*dialog).at(0);
  }

  // One plugin is registered with the built-in source; the other skips Register, so it has no
  // source entry and shows "Unknown".
  void AddSamplePlugins() {
    registry.Register(std::make_unique<FakeViewerPlugin>("ACF Compare", std::set<std::string>{".acf"},
                                                         "Compares ACF files key by key."),
                      kBuiltInPluginSource);
    // Pushed without a source entry, and with no description.
    registry.plugins.push_back(std::make_unique<FakeViewerPlugin>("Model Viewer", std::set<std::string>{".obj", ".stl"}));
  }

  // Reads one cell of the plugin list as UTF-8.
  std::string Cell(long row, int column) const { return FromWx(list->GetItemText(row, column)); }
  std::vector<std::string> Row(long row) const { return GuiTest::RowCells(list, row); }
  // What the list sends when row becomes selected.
  void SendSelected(long row) {
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    event.SetEventObject(list);
    // The index is set on the event itself, so the handler can be sent a row the list does not
    // have, as the test does with row 2.
    event.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(event);
  }
  std::string Details(int line) {
    return FromWx(ChildrenOf<wxStaticText>(ChildrenOf<wxStaticBox>(&*dialog).at(0)).at(line)->GetLabel());
  }
  // Selects row and makes it the current row, which Space and Enter act on.
  void Select(long row) {
    // The focused state is set too, because the keys act on the current row, not just on a
    // selected one.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Pump();
  }

  FileViewerPluginRegistry registry;
  std::optional<PluginManagerDialog> dialog;  // before the registry is gone
  wxListCtrl* list = nullptr;
};

TEST_F(PluginManagerTest, ListsThePluginsAndShowsTheSelectedOnesDetails) {
  AddSamplePlugins();
  Open();
  EXPECT_EQ(FromWx(dialog->GetTitle()), "Plugin Manager");
  // The size is given in device-independent pixels, so FromDIP converts it for the screen's scale.
  EXPECT_EQ(dialog->GetSize(), dialog->FromDIP(wxSize(560, 380)));
  // The untitled first column holds "+" for an enabled plugin and "-" for a disabled one.
  EXPECT_EQ(GuiTest::ColumnTitles(list), (std::vector<std::string>{"", "Name", "Extensions", "Source", "Status"}));
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"+", "ACF Compare", ".acf", "Built-in", "Enabled"}));
  // The fake's extensions come from a std::set, so they appear sorted and joined with ", ".
  EXPECT_EQ(Row(1), (std::vector<std::string>{"+", "Model Viewer", ".obj, .stl", "Unknown", "Enabled"}));
  // Until a row is selected both detail lines are empty.
  EXPECT_EQ(Details(0), "");
  EXPECT_EQ(Details(1), "");

  SendSelected(0);
  EXPECT_EQ(Details(0), "Compares ACF files key by key.");
  EXPECT_EQ(Details(1), "Handles: .acf");
  SendSelected(1);
  EXPECT_EQ(Details(0), "Model Viewer");  // no description: the name
  EXPECT_EQ(Details(1), "Handles: .obj, .stl");
  // An index past the last row leaves the details as they were.
  SendSelected(2);  // no such plugin
  EXPECT_EQ(Details(0), "Model Viewer");

  // Selecting and focusing row 0 before the screenshot shows the details and a highlighted row.
  Select(0);
  SendSelected(0);
  Pump();
  GuiTest::SaveScreenshot(&*dialog, "plugin_manager");
}

TEST_F(PluginManagerTest, ToggleButtonAndActivationSwitchThePluginInTheRegistry) {
  AddSamplePlugins();
  Open();
  // The toggle button carries the wxID_APPLY id.
  wxWindow* toggle = dialog->FindWindow(wxID_APPLY);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(FromWx(toggle->GetLabel()), "Toggle Enable/Disable");

  SendButton(toggle);  // nothing selected: nothing happens
  EXPECT_TRUE(registry.plugins[0]->enabled);
  EXPECT_TRUE(registry.plugins[1]->enabled);

  Select(1);
  SendButton(toggle);
  EXPECT_FALSE(registry.plugins[1]->enabled);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"-", "Model Viewer", ".obj, .stl", "Unknown", "Disabled"}));
  // A disabled plugin is no longer found for its extension; enabling it again makes it the match
  // once more.
  EXPECT_EQ(registry.FindPluginFor(".obj"), nullptr);
  SendButton(toggle);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"+", "Model Viewer", ".obj, .stl", "Unknown", "Enabled"}));
  EXPECT_EQ(registry.FindPluginFor(".obj"), registry.plugins[1].get());

  // Activating a row, as a double click would, toggles that row's plugin just like the button.
  GuiTest::ActivateRow(list, 0);
  EXPECT_FALSE(registry.plugins[0]->enabled);
  EXPECT_EQ(Cell(0, 0), "-");
  EXPECT_EQ(Cell(0, 4), "Disabled");
  GuiTest::ActivateRow(list, 0);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"+", "ACF Compare", ".acf", "Built-in", "Enabled"}));
  GuiTest::ActivateRow(list, 5);  // no such row
  EXPECT_TRUE(registry.plugins[0]->enabled && registry.plugins[1]->enabled);
}

TEST_F(PluginManagerTest, SpaceOnTheSelectedRowTogglesIt) {
  AddSamplePlugins();
  Open();
  // Raising the dialog and focusing the list matters because wxUIActionSimulator sends real key
  // presses to whatever window has focus.
  dialog->Raise();
  list->SetFocus();
  Select(0);
  ASSERT_TRUE(GuiTest::PumpUntil([&] {
    // Walking up the parents accepts focus on the list itself or on any window inside it.
    for (wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
      if (focus == list) return true;
    return false;
  }));
  wxUIActionSimulator keys;
  keys.Char(WXK_SPACE);
  // Simulated keys arrive through the event loop, so the test pumps until the registry changes
  // instead of checking at once.
  ASSERT_TRUE(GuiTest::PumpUntil([&] { return !registry.plugins[0]->enabled; }));
  EXPECT_EQ(Cell(0, 0), "-");
  // Enter acts on the focused row as well, switching the plugin back on.
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(GuiTest::PumpUntil([&] { return registry.plugins[0]->enabled; }));
  EXPECT_EQ(Cell(0, 4), "Enabled");
}

TEST_F(PluginManagerTest, ShowsTheBuiltInPlugins) {
  // The real built-in plugins are registered here, three of them, each with the built-in source.
  RegisterBuiltInViewerPlugins(registry);
  Open();
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"+", "ACF Compare", ".acf", "Built-in", "Enabled"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"+", "Audio Compare", ".wav, .flac, .mp3, .ogg", "Built-in", "Enabled"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"+", "3D Model Viewer", ".stl, .obj", "Built-in", "Enabled"}));
  Select(0);
  SendSelected(0);
  std::string shown = Details(0);
  // A description this long must come out wrapped.
  EXPECT_NE(shown.find('\n'), std::string::npos) << "wrapped at 500 pixels";
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  // Putting spaces back where the wrapping placed line breaks gives the registry's description
  // again.
  EXPECT_EQ(shown, registry.plugins[0]->GetDescription());
  Pump();
  GuiTest::SaveScreenshot(&*dialog, "plugin_manager_built_in");
}

TEST_F(PluginManagerTest, AnEmptyRegistryGivesAnEmptyListAndAToggleThatDoesNothing) {
  Open();
  EXPECT_EQ(list->GetItemCount(), 0);
  // With no rows the toggle has nothing to act on and the details stay empty.
  SendButton(dialog->FindWindow(wxID_APPLY));
  EXPECT_EQ(Details(0), "");
  EXPECT_EQ(Details(1), "");
  GuiTest::SaveScreenshot(&*dialog, "plugin_manager_empty");
}

TEST_F(PluginManagerTest, CloseCarriesTheOkIdEndsTheDialogAndKeepsTheSwitches) {
  AddSamplePlugins();
  Open();
  // Row 1 is disabled before closing, to show that Close keeps the switch.
  GuiTest::ActivateRow(list, 1);
  wxWindow* close = dialog->FindWindow(wxID_OK);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(FromWx(close->GetLabel()), "Close");
  // The standard OK handling ends the dialog: a modal run with wxID_OK, this shown one by hiding it.
  SendButton(close);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(registry.plugins[1]->enabled);
}

}  // namespace
}  // namespace Tarnwell
