// The bug report form under Xvfb: its look, the live counter and address check, and the
// submission flow against a tracker stand-in, with the message boxes answered by script.
#include "tools/bug_report_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/private_user_folders.h"
#include "tools/model/bug_report_server.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::BugReportServer;
using TestKit::ScopedSetting;

// Forty characters, above the form's 20-character minimum, so only the privacy box or the server
// decides how a submission ends.
const char* const kDescription = "Comparing two trees stops at 50 percent.";

// The form's controls, found in the order the dialog makes them.
struct Form {
  // Relies on creation order: the first three text fields are name, email and description, and the
  // first checkbox is privacy. The counter is found by its label text and stays null if no label
  // matches.
  explicit Form(wxDialog& dialog) : dialog(dialog) {
    const std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    name = fields.at(0);
    email = fields.at(1);
    description = fields.at(2);
    privacy = ChildrenOf<wxCheckBox>(&dialog).at(0);
    for (wxStaticText* label : ChildrenOf<wxStaticText>(&dialog))
      if (FromWx(label->GetLabel()).find("characters (minimum 20)") != std::string::npos) counter = label;
  }

  void Fill(const std::string& who, const std::string& address, const std::string& text, bool consent) {
    name->SetValue(ToWx(who));
    email->SetValue(ToWx(address));
    description->SetValue(ToWx(text));
    privacy->SetValue(consent);
  }

  // Clicks the dialog's OK button, which is the submit button in every test below.
  void Submit() { GuiTest::SendButton(dialog.FindWindow(wxID_OK)); }

  wxDialog& dialog;
  wxTextCtrl* name = nullptr;
  wxTextCtrl* email = nullptr;
  wxTextCtrl* description = nullptr;
  wxCheckBox* privacy = nullptr;
  wxStaticText* counter = nullptr;
};

// Returns marker texts instead of failing, so a mismatch in the assertion shows why the clipboard
// could not be read.
std::string ClipboardText() {
  if (!wxTheClipboard->Open()) return "(clipboard not open)";
  wxTextDataObject data;
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  return got ? FromWx(data.GetText()) : std::string("(no text)");
}

TEST(BugReportDialogTest, CounterAndAddressCheckFollowTheTyping) {
  BugReportDialog dialog(nullptr);
  dialog.Show();
  Form form(dialog);
  ASSERT_NE(form.counter, nullptr);
  EXPECT_EQ(FromWx(form.counter->GetLabel()), "0 characters (minimum 20)");
  EXPECT_EQ(dialog.GetMinSize(), dialog.FromDIP(wxSize(500, 600)));

  // "Nineteen characters" is 19 characters; the next value adds one trailing space, making 20, and
  // the counter turns from red to green, so spaces count while typing.
  form.description->SetValue(wxS("Nineteen characters"));
  EXPECT_EQ(FromWx(form.counter->GetLabel()), "19 characters (minimum 20)");
  EXPECT_EQ(form.counter->GetForegroundColour(), wxColour(200, 0, 0));
  form.description->SetValue(wxS("Nineteen characters "));
  EXPECT_EQ(form.counter->GetForegroundColour(), wxColour(0, 150, 0));

  const wxColour error(255, 220, 220);
  const wxColour normal = form.email->GetBackgroundColour();
  ASSERT_NE(normal, error);
  // Each address is set in turn and only the background colour is compared: a one-letter top-level
  // part and a trailing space are marked, dots and a plus in the local part are not, and an empty
  // field is not marked.
  const struct {
    const char* text;
    bool marked;
  } cases[] = {{"a@ex.d", true}, {"a.b+c@ex.de", false}, {"a.b+c@ex.de ", true}, {"", false}};
  for (const auto& c : cases) {
    form.email->SetValue(ToWx(c.text));
    EXPECT_EQ(form.email->GetBackgroundColour() == error, c.marked) << c.text;
  }

  // Filled only after the checks, so the screenshot shows a complete form with consent still
  // unticked.
  form.Fill("Ann Example", "ann@example.com", kDescription, false);
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "bug_report_dialog");
}

TEST(BugReportDialogTest, ValidationStopsBeforeAnythingIsAsked) {
  BugReportServer server(201);
  ScopedSetting endpoint("BugReport/Endpoint", server.Endpoint());
  BugReportDialog dialog(nullptr);
  dialog.Show();
  Form form(dialog);
  // The boxes are answered in queued order with the given button, so each expectation is queued
  // before the Submit that raises it.
  ScriptedDialogs boxes;
  // Nineteen letters plus three trailing spaces: the live counter would show 22, yet submission
  // rejects it, so the submit check does not count trailing spaces.
  form.Fill("Ann", "ann@example.com", "Nineteen characters   ", true);
  boxes.ExpectMessage(wxID_OK, "Validation Error",
                      "Please provide more detail in the description (at least 20 characters).");
  form.Submit();
  form.Fill("Ann", "ann@example.com", kDescription, false);
  boxes.ExpectMessage(wxID_OK, "Validation Error", "Please accept the privacy terms to submit your report.");
  form.Submit();
  // No at the confirmation sends nothing either.
  form.privacy->SetValue(true);
  boxes.ExpectMessage(wxID_NO, "Confirm Submission", "Submit this bug report to Tarnwell support?");
  form.Submit();
  // No request at the server proves that neither validation error nor a No at the confirmation
  // reached the network.
  EXPECT_EQ(server.Requests(), 0u);
  EXPECT_TRUE(dialog.IsShown());
}

TEST(BugReportDialogTest, AnAcceptedReportEndsTheDialog) {
  BugReportServer server(201);
  ScopedSetting endpoint("BugReport/Endpoint", server.Endpoint());
  BugReportDialog dialog(nullptr);
  dialog.Show();
  Form form(dialog);
  // A non-ASCII name checks that it arrives intact in the title of the JSON body.
  form.Fill("Jürgen", "j@example.de", kDescription, true);
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_YES, "Confirm Submission")
      .ExpectMessage(wxID_OK, "Report Submitted",
                     "Bug report submitted successfully!\n\n"
                     "Your report has been created as a GitHub Issue and will be reviewed shortly.\n\n"
                     "Thank you for helping improve Tarnwell!");
  form.Submit();
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(server.Requests(), 1u);
  // The query is a Python expression over the recorded request r: it decodes the JSON body and
  // takes its title.
  EXPECT_EQ(server.Query("json.loads(r['body'])['title']"), "Bug Report from Jürgen");
}

TEST(BugReportDialogTest, AFailedReportOffersTheClipboardAndKeepsTheForm) {
  // Status 422 makes the server reject the report, which takes the dialog down its failure path.
  BugReportServer server(422);
  ScopedSetting endpoint("BugReport/Endpoint", server.Endpoint());
  ScopedSetting support("BugReport/SupportEmail", "support@tarnwell.example");
  BugReportDialog dialog(nullptr);
  dialog.Show();
  Form form(dialog);
  // The name keeps its trailing space: the clipboard text below shows two spaces before the
  // address, so the name is not trimmed.
  form.Fill("Ann ", "ann@example.com", kDescription, true);
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_YES, "Confirm Submission")
      .ExpectMessage(wxID_YES, "Submission Failed")
      .ExpectMessage(wxID_OK, "Copied to Clipboard",
                     "Report copied to clipboard!\n\nPlease email it to: support@tarnwell.example\n\n"
                     "You can paste it now with Ctrl+V");
  form.Submit();
  EXPECT_EQ(server.Requests(), 1u);
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(FromWx(form.description->GetValue()), kDescription);
  const std::string copied = ClipboardText();
  // rfind from position 0 is a prefix test; the machine id varies, so only the text around it is
  // compared.
  EXPECT_EQ(copied.rfind("Bug Report from Ann  <ann@example.com>\nMachine ID: ", 0), 0u) << copied;
  EXPECT_NE(copied.find("\nVersion: 1.9.3\n\nDescription:\n" + std::string(kDescription) +
                        "\n\nSystem Info:\nOS: Linux | Version: 1.9.3 | Build: "),
            std::string::npos)
      << copied;

  // No server at all takes the same path; No leaves the clipboard alone.
  ScopedSetting gone("BugReport/Endpoint", "http://127.0.0.1:" + std::to_string(TestKit::UnusedLocalPort()) + "/x");
  boxes.ExpectMessage(wxID_YES, "Confirm Submission").ExpectMessage(wxID_NO, "Submission Failed");
  form.Submit();
  EXPECT_TRUE(dialog.IsShown());

  // Cancel still closes the dialog after a failed submission.
  GuiTest::SendButton(dialog.FindWindow(wxID_CANCEL));
  EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
}  // namespace Tarnwell
