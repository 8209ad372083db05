#pragma once
#include <wx/defs.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxFileDialog;

namespace Tarnwell::GuiTest {

// Answers the modal dialogs a test expects, in order, without showing them: every ShowModal
// returns the scripted answer at once. An unexpected dialog fails the test and answers
// Cancel; expectations still unused when the object ends fail the test too. One object per
// test, on its stack.
class ScriptedDialogs : public wxModalDialogHook {
 public:
  // What a dialog showed: its title (a file or folder chooser's too), for message boxes its
  // message, for a text entry its prompt and the value it offered, for a file chooser the file
  // name it proposed.
  struct Seen {
    std::string title;
    std::string message;
    std::string value;
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // A wxMessageBox or wxMessageDialog, answered with wxID_YES, wxID_NO, wxID_OK or wxID_CANCEL
  // (wxMessageBox turns them into wxYES, …). A non-empty title or message must match exactly.
  ScriptedDialogs& ExpectMessage(int answer, std::string title = {}, std::string message = {});
  // A wxTextEntryDialog whose value becomes text, answered with answer.
  ScriptedDialogs& ExpectTextEntry(std::string text, int answer = wxID_OK);
  // A wxFileDialog for opening, or for saving, that returns path from GetPath().
  ScriptedDialogs& ExpectOpenFile(std::string path, int answer = wxID_OK);
  ScriptedDialogs& ExpectSaveFile(std::string path, int answer = wxID_OK);
  // A wxFileDialog for opening several files (wxFD_MULTIPLE) whose GetPaths() returns path. One
  // path only: GTK's chooser, never shown here, keeps just the last of several selections.
  ScriptedDialogs& ExpectMultipleOpenFile(std::string path, int answer = wxID_OK);
  // A wxDirDialog that returns folder from GetPath().
  ScriptedDialogs& ExpectFolder(std::string folder, int answer = wxID_OK);
  // Any other modal dialog (one of ours): inspect may look at it and work its controls, and
  // returns what ShowModal gives back.
  ScriptedDialogs& ExpectDialog(std::function<int(wxDialog&)> inspect);

  // The dialogs answered so far, in order.
  const std::vector<Seen>& SeenDialogs() const { return seen_; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  enum class Kind { Message, TextEntry, OpenFile, SaveFile, Folder, Other };
  struct Expectation {
    Kind kind;
    int answer = wxID_OK;
    std::string title;
    std::string message;
    std::string value;
    std::function<int(wxDialog&)> inspect;
    bool multiple = false;  // an open-file dialog that answers GetPaths()
  };

  static Kind KindOf(wxDialog* dialog);
  int Answer(const Expectation& expected, wxDialog* dialog);
  static int SelectFile(const Expectation& expected, wxFileDialog* files);

  std::deque<Expectation> expected_;
  std::vector<Seen> seen_;
};

}  // namespace Tarnwell::GuiTest
