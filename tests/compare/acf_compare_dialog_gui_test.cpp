// The ACF comparison window and the viewer request that opens it: the built-in plugin is found
// for ".acf" files, the window lists the keys with their statuses and colours, and the
// differences-only box refills the list.
#include "compare/acf_compare_dialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include <memory>

#include "compare/builtin_viewer_plugins.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/viewer_plugin_request.h"
#include "dialogs/rule_dialog_controls.h"
#include "fakes/fake_viewer_plugin.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ColumnTitles;
using GuiTest::RowCells;
using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using TestKit::FakeViewerPlugin;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Two app manifests as Steam writes them: the build differs, the first has a key the second lacks.
void WriteManifests(const ScopedTempDir& dir) {
  // The first file holds buildid 7001 and a LastOwner key besides appid, name and the nested depot
  // manifest, five leaf keys in all.
  WriteFile(dir / "appmanifest_10.acf",
            "\"AppState\"\n{\n\t\"appid\"\t\t\"10\"\n\t\"name\"\t\t\"Counter-Strike\"\n\t\"buildid\"\t\t\"7001\"\n"
            "\t\"LastOwner\"\t\t\"76561197960287930\"\n\t\"InstalledDepots\"\n\t{\n\t\t\"11\"\n\t\t{\n"
            "\t\t\t\"manifest\"\t\t\"4362871345678\"\n\t\t}\n\t}\n}\n");
  // The backup matches except for buildid 7002 and the absent LastOwner, which are the two
  // differences the window title counts.
  WriteFile(dir / "appmanifest_10_backup.acf",
            "\"AppState\"\n{\n\t\"appid\"\t\t\"10\"\n\t\"name\"\t\t\"Counter-Strike\"\n\t\"buildid\"\t\t\"7002\"\n"
            "\t\"InstalledDepots\"\n\t{\n\t\t\"11\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"4362871345678\"\n\t\t}\n\t}\n}\n");
}

// SetValue alone raises no wxEVT_CHECKBOX, so the event is built with the new state and processed
// on the box, from where it propagates to the dialog's handler.
void Tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(event);
}

// The rows expected here are in byte order of their slash-joined key paths, where upper-case
// letters sort first, so InstalledDepots and LastOwner come before appid, buildid and name.
TEST(AcfCompareDialogTest, ListsTheKeysWithTheirStatusesAndHidesSameRowsOnRequest) {
  ScopedTempDir dir;
  WriteManifests(dir);
  AcfCompareDialog dialog(nullptr, {dir / "appmanifest_10.acf", dir / "appmanifest_10_backup.acf"},
                          {"appmanifest_10.acf", "appmanifest_10_backup.acf"});
  dialog.Show();
  Pump();
  // The dialog's first list and first checkbox are found by type among its children.
  wxListCtrl* list = ChildrenOf<wxListCtrl>(&dialog).at(0);
  wxCheckBox* differencesOnly = ChildrenOf<wxCheckBox>(&dialog).at(0);
  // The title counts Different and Missing keys: buildid plus LastOwner make 2.
  EXPECT_EQ(FromWx(dialog.GetTitle()), "ACF Comparison  -  2 differences");
  EXPECT_EQ(ColumnTitles(list), (std::vector<std::string>{"Key", "appmanifest_10.acf", "appmanifest_10_backup.acf", "Status"}));
  EXPECT_EQ(FromWx(differencesOnly->GetLabel()), "Show differences only");
  EXPECT_FALSE(differencesOnly->GetValue());
  // One row per key found in either file, Same rows included while the box is unticked.
  ASSERT_EQ(list->GetItemCount(), 5);
  EXPECT_EQ(RowCells(list, 0), (std::vector<std::string>{"AppState/InstalledDepots/11/manifest", "4362871345678",
                                                    "4362871345678", "Same"}));
  EXPECT_EQ(RowCells(list, 1), (std::vector<std::string>{"AppState/LastOwner", "76561197960287930", "", "Missing"}));
  EXPECT_EQ(RowCells(list, 3), (std::vector<std::string>{"AppState/buildid", "7001", "7002", "Different"}));
  // Missing rows are pale purple and Different rows pale red; Same rows have neither colour.
  EXPECT_EQ(list->GetItemBackgroundColour(1), wxColour(240, 225, 255));
  EXPECT_EQ(list->GetItemBackgroundColour(3), wxColour(255, 220, 220));
  EXPECT_NE(list->GetItemBackgroundColour(0), wxColour(255, 220, 220));
  EXPECT_NE(list->GetItemBackgroundColour(0), wxColour(240, 225, 255));
  GuiTest::SaveScreenshot(&dialog, "acf_compare");

  // Ticking drops the three Same rows, moving LastOwner and buildid to rows 0 and 1; the red now
  // on row 1 shows the colour follows each row's status, not its old index.
  Tick(differencesOnly, true);
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(RowCells(list, 0)[0], "AppState/LastOwner");
  EXPECT_EQ(RowCells(list, 1)[0], "AppState/buildid");
  EXPECT_EQ(list->GetItemBackgroundColour(1), wxColour(255, 220, 220));
  // Filtering leaves the difference count in the title unchanged.
  EXPECT_EQ(FromWx(dialog.GetTitle()), "ACF Comparison  -  2 differences");
  // Lets the refilled list repaint before the screenshot.
  Pump();
  GuiTest::SaveScreenshot(&dialog, "acf_compare_differences_only");

  // Unticking restores all five rows, with appid back at index 2.
  Tick(differencesOnly, false);
  ASSERT_EQ(list->GetItemCount(), 5);
  EXPECT_EQ(RowCells(list, 2)[0], "AppState/appid");
}

TEST(AcfCompareDialogTest, CloseAndEscapeEndTheWindow) {
  ScopedTempDir dir;
  WriteManifests(dir);
  // Once with the Close button and once with Escape pressed in the list; both must hide the dialog
  // with the return code wxID_CLOSE.
  for (bool escape : {false, true}) {
    AcfCompareDialog dialog(nullptr, {dir / "appmanifest_10.acf", dir / "appmanifest_10_backup.acf"}, {"a", "b"});
    dialog.Show();
    Pump();
    if (escape)
      GuiTest::SendCharHook(ChildrenOf<wxListCtrl>(&dialog).at(0), WXK_ESCAPE);
    else
      GuiTest::SendButton(dialog.FindWindow(wxID_CLOSE));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE) << escape;
    EXPECT_FALSE(dialog.IsShown()) << escape;
  }
}

TEST(AcfCompareDialogTest, AFileThatCannotBeReadIsReportedAndShownAsMissing) {
  ScopedTempDir dir;
  WriteManifests(dir);
  WriteFile(dir / "broken.acf", "\"AppState\"\n{\n\t\"appid\" \"10\"\n");
  ScriptedDialogs dialogs;
  // The load error appears as a message box titled Load Failed during construction, before Show,
  // and is answered with OK.
  dialogs.ExpectMessage(wxID_OK, "Load Failed");
  AcfCompareDialog dialog(nullptr, {dir / "appmanifest_10.acf", dir / "broken.acf"}, {"appmanifest_10.acf", "broken.acf"});
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  EXPECT_NE(dialogs.SeenDialogs()[0].message.find("broken.acf: AcfReader: line 4: a block is not closed"),
            std::string::npos)
      << dialogs.SeenDialogs()[0].message;
  // The unreadable file counts as having no keys, so all five keys of the first file are Missing
  // and the title counts 5.
  EXPECT_EQ(FromWx(dialog.GetTitle()), "ACF Comparison  -  5 differences");
}

// Registering the built-ins adds three plugins, the ACF one first and enabled, from the Built-in
// source.
TEST(ViewerPluginRequest, TheBuiltInAcfPluginOpensTheComparisonWindow) {
  FileViewerPluginRegistry registry;
  RegisterBuiltInViewerPlugins(registry);
  ASSERT_EQ(registry.plugins.size(), 3u);
  EXPECT_TRUE(registry.plugins[0]->enabled);
  EXPECT_EQ(registry.GetSourceName(0), "Built-in");
  EXPECT_EQ(registry.plugins[0]->GetExtensions(), ".acf");
  EXPECT_NE(registry.FindPluginFor(".acf"), nullptr);

  ScopedTempDir dir;
  WriteManifests(dir);
  // The upper-case name checks that the extension match ignores case; with only appid, this file
  // lacks four of the manifest's five keys, giving 4 differences.
  WriteFile(dir / "COPY.ACF", "\"AppState\" { \"appid\" \"10\" }");
  ScriptedDialogs dialogs;
  // Receives the dialog the request shows, checks its type, title and columns in the order the
  // paths were given, and returns wxID_CLOSE as its answer.
  dialogs.ExpectDialog([&](wxDialog& shown) {
    auto* acf = dynamic_cast<AcfCompareDialog*>(&shown);
    EXPECT_NE(acf, nullptr);
    EXPECT_EQ(FromWx(shown.GetTitle()), "ACF Comparison  -  4 differences");
    wxListCtrl* list = ChildrenOf<wxListCtrl>(&shown).at(0);
    EXPECT_EQ(ColumnTitles(list), (std::vector<std::string>{"Key", "COPY.ACF", "appmanifest_10.acf", "Status"}));
    return wxID_CLOSE;
  });
  // The first file picks the plugin, whatever the others are.
  EXPECT_TRUE(OpenInViewerPlugin(nullptr, {dir / "COPY.ACF", dir / "appmanifest_10.acf"}, registry));
  EXPECT_EQ(dialogs.SeenDialogs().size(), 1u);
}

// For each of these cases the request returns false, leaving the caller to open its own viewer: an
// empty registry, a disabled ACF plugin, a .txt first path, and no paths at all.
TEST(ViewerPluginRequest, WithoutAnEnabledPluginTheCallerOpensTheNWayViewer) {
  ScopedTempDir dir;
  WriteManifests(dir);
  const std::vector<std::string> paths{dir / "appmanifest_10.acf", dir / "appmanifest_10_backup.acf"};
  ScriptedDialogs noDialog;  // any dialog would fail the test
  FileViewerPluginRegistry empty;
  EXPECT_FALSE(OpenInViewerPlugin(nullptr, paths, empty));

  FileViewerPluginRegistry registry;
  RegisterBuiltInViewerPlugins(registry);
  // Disabling the only .acf plugin means no plugin claims .acf files.
  registry.plugins[0]->enabled = false;
  EXPECT_FALSE(OpenInViewerPlugin(nullptr, paths, registry));
  EXPECT_FALSE(OpenInViewerPlugin(nullptr, {dir / "notes.txt", paths[0]}, registry));
  EXPECT_FALSE(OpenInViewerPlugin(nullptr, {}, registry));
}

// A fake .obj plugin is registered before the built-ins, and its factory makes a plain dialog
// titled Models.
TEST(ViewerPluginRequest, ThePluginGetsEveryPathItsFileNameAndTheTitle) {
  FileViewerPluginRegistry registry;
  auto plugin = std::make_unique<FakeViewerPlugin>("Models", std::set<std::string>{".obj"});
  FakeViewerPlugin* models = plugin.get();
  models->makeViewer = [](wxWindow* parent) { return new wxDialog(parent, wxID_ANY, wxS("Models")); };
  registry.Register(std::move(plugin), kBuiltInPluginSource);
  RegisterBuiltInViewerPlugins(registry);

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& shown) {
    EXPECT_EQ(FromWx(shown.GetTitle()), "Models");
    return wxID_OK;
  });
  // The first path, a.OBJ, picks the plugin despite its upper-case extension; the .stl path is
  // still passed on, and each name is the text after the last slash.
  EXPECT_TRUE(OpenInViewerPlugin(nullptr, {"/m/a.OBJ", "/n/b.stl", "/o/c.obj"}, registry));
  ASSERT_EQ(models->calls.size(), 1u);
  EXPECT_EQ(models->calls[0].paths, (std::vector<std::string>{"/m/a.OBJ", "/n/b.stl", "/o/c.obj"}));
  EXPECT_EQ(models->calls[0].names, (std::vector<std::string>{"a.OBJ", "b.stl", "c.obj"}));
  // The plugin is given the fixed title File Comparison.
  EXPECT_EQ(models->calls[0].title, "File Comparison");

  models->makeViewer = nullptr;  // a plugin that makes no viewer: the N-way viewer opens instead
  // The plugin is still asked, so calls grows to 2, but with no viewer made the request returns
  // false.
  EXPECT_FALSE(OpenInViewerPlugin(nullptr, {"/m/a.obj", "/o/c.obj"}, registry));
  EXPECT_EQ(models->calls.size(), 2u);
}

}  // namespace
}  // namespace Tarnwell
