// "Add/Edit Source" on a real window: the kind choice drives the browse button and the hint,
// the pickers and the FTP connection dialog fill the fields, and OK's source follows them.
#include "viewer/add_source_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "dialogs/ftp_auth_dialog.h"
#include "dialogs/ftp_connection_picker.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;

// The dialog's controls, found as a user finds them.
struct AddSourceView {
  // Controls are found by creation order: the first choice, the first two text fields and the
  // first button. Any change to that order in the dialog breaks this mapping.
  explicit AddSourceView(wxDialog& dialog)
      : type(ChildrenOf<wxChoice>(&dialog).at(0)),
        location(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        displayName(ChildrenOf<wxTextCtrl>(&dialog).at(1)),
        browse(ChildrenOf<wxButton>(&dialog).at(0)) {}

  // SetSelection raises no event in wx, so the choice event is sent by hand for the dialog's
  // handler to update the button and hint.
  void Choose(int index) const {
    type->SetSelection(index);
    GuiTest::SendChoice(type, index);
  }

  wxChoice* type;
  wxTextCtrl* location;
  wxTextCtrl* displayName;
  wxButton* browse;
};

class AddSourceDialogTest : public ::testing::Test {
 protected:
  // Shown without a modal loop and pumped, so tests can drive it directly. The real FTP connection
  // picker is passed in so the Configure button can open the connection dialog.
  std::unique_ptr<AddSourceDialog> Open(const SourceLocation& initial) {
    auto dialog = std::make_unique<AddSourceDialog>(nullptr, initial, PickFtpConnection);
    dialog->Show();
    GuiTest::Pump();
    return dialog;
  }

  TestKit::ScopedTempDir dir;
};

TEST_F(AddSourceDialogTest, TheKindChoiceSetsTheButtonAndTheHint) {
  auto dialog = Open(SourceLocation());
  const AddSourceView view(*dialog);
  EXPECT_EQ(dialog->GetTitle(), wxS("Add/Edit Source"));
  // Seven kinds, and the last one is the web address.
  ASSERT_EQ(view.type->GetCount(), 7u);
  EXPECT_EQ(view.type->GetString(6), wxS("Web URL"));
  EXPECT_EQ(view.type->GetSelection(), 0);
  EXPECT_EQ(view.location->GetValue(), wxString());
  EXPECT_EQ(view.displayName->GetValue(), wxString());
  EXPECT_EQ(view.browse->GetLabel(), wxS("Browse..."));
  EXPECT_TRUE(view.browse->IsEnabled());
  // The first kind has no hint, and its browse button is enabled.
  EXPECT_EQ(view.location->GetHint(), wxString());
  GuiTest::SaveScreenshot(dialog.get(), "add_source_dialog");

  struct Step {
    int index;
    bool enabled;
    const char* label;
    const char* hint;
  };
  // Each step records what a kind sets. Index 6 disables browse and hints a web address, and 5
  // hints an archive path. Indexes 3 and 4 relabel the button Configure..., 1 disables browse, and
  // 2 enables it again. The steps run in an order that moves between these states, so each change
  // is seen.
  for (const Step& step : {Step{6, false, "Browse...", "https://example.com/project"},
                           Step{5, true, "Browse...", "/path/to/archive.zip"}, Step{3, true, "Configure...", ""},
                           Step{4, true, "Configure...", ""}, Step{1, false, "Browse...", ""},
                           Step{2, true, "Browse...", ""}}) {
    view.Choose(step.index);
    SCOPED_TRACE(FromWx(view.type->GetString(step.index)));
    EXPECT_EQ(view.browse->IsEnabled(), step.enabled);
    EXPECT_EQ(FromWx(view.browse->GetLabel()), step.label);
    EXPECT_EQ(FromWx(view.location->GetHint()), step.hint);
  }
  // Selects index 3 again and pumps so the screenshot shows the Configure state after layout.
  view.Choose(3);
  GuiTest::Pump();
  GuiTest::SaveScreenshot(dialog.get(), "add_source_dialog_ftp");
}

TEST_F(AddSourceDialogTest, ThePickersFillTheLocationAndLeaveTheName) {
  auto dialog = Open(SourceLocation());
  const AddSourceView view(*dialog);
  std::filesystem::create_directory(dir / "other");
  ScriptedDialogs dialogs;
  // Two folder answers are queued: the first picks the temp folder and the second is cancelled.
  // The cancel must keep the earlier location.
  dialogs.ExpectFolder(dir.Path()).ExpectFolder(dir / "other", wxID_CANCEL);
  SendButton(view.browse);
  SendButton(view.browse);
  // The location still holds the first pick after the cancelled second one.
  EXPECT_EQ(FromWx(view.location->GetValue()), dir.Path());
  EXPECT_EQ(view.displayName->GetValue(), wxString());
  SourceLocation chosen = dialog->GetSourceLocation();
  EXPECT_EQ(chosen.type, LOCAL_PATH);
  EXPECT_EQ(chosen.displayName, dir.Path());  // an empty name is the location

  // Index 2 also uses a folder picker, but one with its own title.
  view.Choose(2);
  dialogs.ExpectFolder(dir.Path());
  SendButton(view.browse);
  view.Choose(5);
  // Written so the archive picker's answer names a file that exists.
  TestKit::WriteFile(dir / "pack.zip", "PK");
  dialogs.ExpectOpenFile(dir / "pack.zip");
  SendButton(view.browse);
  EXPECT_EQ(FromWx(view.location->GetValue()), dir / "pack.zip");
  std::vector<std::string> titles;
  // The titles prove each kind opened its own picker, in the order of the clicks.
  for (const ScriptedDialogs::Seen& seen : dialogs.SeenDialogs()) titles.push_back(seen.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Choose Directory", "Choose Directory", "Choose Git Repository",
                                              "Choose Archive File"}));
  // A typed name replaces the default that falls back to the location.
  view.displayName->SetValue(wxS("Pack"));
  chosen = dialog->GetSourceLocation();
  EXPECT_EQ(chosen.type, ARCHIVE_FILE);
  EXPECT_EQ(chosen.location, dir / "pack.zip");
  EXPECT_EQ(chosen.displayName, "Pack");
}

TEST_F(AddSourceDialogTest, ConfigureReturnsTheConfirmedConnectionWhole) {
  auto dialog = Open(SourceLocation());
  const AddSourceView view(*dialog);
  view.Choose(3);  // "FTP Server"
  ScriptedDialogs dialogs;
  // A cancelled Configure leaves the location empty.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
  SendButton(view.browse);
  EXPECT_EQ(view.location->GetValue(), wxString());

  dialogs.ExpectDialog([](wxDialog& ftp) {
    EXPECT_NE(dynamic_cast<FtpAuthDialog*>(&ftp), nullptr);
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&ftp);  // host, port, folder, user, password, name
    wxChoice* protocol = ChildrenOf<wxChoice>(&ftp).at(0);
    EXPECT_EQ(fields.at(0)->GetValue(), wxString());  // always a default record
    protocol->SetSelection(2);  // SFTP
    GuiTest::SendChoice(protocol, 2);
    fields[0]->ChangeValue(wxS("files.example"));
    fields[2]->ChangeValue(wxS("/pub"));
    fields[3]->ChangeValue(wxS("alice"));
    fields[4]->ChangeValue(wxS("s3cret"));
    fields[5]->ChangeValue(wxS("Files"));
    // OK is pressed inside the dialog, and its return code is what the scripted dialog reports as
    // the modal result.
    SendButton(ftp.FindWindow(wxID_OK));
    return ftp.GetReturnCode();
  });
  SendButton(view.browse);
  // The display name comes from the connection's name field. The location is filled but not
  // checked exactly.
  EXPECT_EQ(view.displayName->GetValue(), wxS("Files"));
  EXPECT_FALSE(view.location->GetValue().empty());
  // Text typed into the location after Configure must not replace the confirmed connection.
  view.location->SetValue(wxS("typed afterwards"));
  const SourceLocation chosen = dialog->GetSourceLocation();
  EXPECT_EQ(chosen.type, SFTP_SERVER);  // "FTP Server" is still chosen
  EXPECT_EQ(chosen.ftpHost, "files.example");
  EXPECT_EQ(chosen.ftpUser, "alice");
  EXPECT_EQ(chosen.ftpPassword, "s3cret");
  // The returned location does not come from the text field; it is not the typed text.
  EXPECT_NE(chosen.location, "typed afterwards");
  // The location string never carries the password, which is kept only in ftpPassword.
  EXPECT_EQ(chosen.location.find("s3cret"), std::string::npos);
}

TEST_F(AddSourceDialogTest, ASourceOfAKindTheChoiceLacksKeepsItsKind) {
  SourceLocation bucket;
  bucket.type = S3_BUCKET;
  bucket.location = "s3://bucket/data";
  bucket.displayName = "Data";
  bucket.s3Bucket = "bucket";
  auto dialog = Open(bucket);
  const AddSourceView view(*dialog);
  // No choice entry matches the S3 kind, so the selection shows the first entry and the kind is
  // still kept.
  EXPECT_EQ(view.type->GetSelection(), 0);
  // Browse is disabled here, while the first entry normally enables it, so the button follows the
  // kept kind.
  EXPECT_FALSE(view.browse->IsEnabled());
  EXPECT_EQ(view.location->GetValue(), wxS("s3://bucket/data"));
  view.displayName->SetValue(wxS("Renamed"));
  SourceLocation chosen = dialog->GetSourceLocation();
  EXPECT_EQ(chosen.type, S3_BUCKET);
  EXPECT_EQ(chosen.displayName, "Renamed");
  EXPECT_EQ(chosen.s3Bucket, "bucket");

  view.Choose(0);  // now "Local Directory" is picked
  EXPECT_TRUE(view.browse->IsEnabled());
  chosen = dialog->GetSourceLocation();
  // Once the user picks a kind, it replaces the kept one and the S3 fields are cleared.
  EXPECT_EQ(chosen.type, LOCAL_PATH);
  EXPECT_EQ(chosen.s3Bucket, "");
}

}  // namespace
}  // namespace Tarnwell
