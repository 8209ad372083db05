// The main of every window test program. Listing the tests needs no display; otherwise the tests
// run inside the main loop of a test application that starts as the windowed application does.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>

namespace {

// Answers Cancel to a modal dialog that no ScriptedDialogs of the running test expected, so a
// test fails instead of waiting for a click that never comes.
class UnexpectedDialogGuard : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << "a modal dialog was shown without an expectation: \""
                  << dialog->GetTitle().utf8_string() << "\"";
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// A failed toolkit assertion fails the running test; the toolkit's own handler would show a
// message box under the test display and wait until ctest's timeout.
void FailTestOnAssert(const wxString& file, int line, const wxString& function,
                      const wxString& condition, const wxString& message) {
  ADD_FAILURE_AT(file.utf8_string().c_str(), line)
      << "toolkit assertion \"" << condition.utf8_string() << "\" failed in "
      << function.utf8_string() << ": " << message.utf8_string();
}

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxConfigBase::DontCreateOnDemand();
    wxInitAllImageHandlers();
    SetExitOnFrameDelete(false);
    dialogGuard_.Register();
    wxSetAssertHandler(FailTestOnAssert);
    CallAfter([this] {
      result_ = RUN_ALL_TESTS();
      ExitMainLoop();
    });
    return true;
  }

  int OnRun() override {
    wxApp::OnRun();
    return result_;
  }

 private:
  int result_ = 1;
  UnexpectedDialogGuard dialogGuard_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  wxApp::SetInstance(new GuiTestApp);
  return wxEntry(argc, argv);
}
