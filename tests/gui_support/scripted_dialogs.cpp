/*
 * Scripts the answers to modal dialogs. Tests queue expectations with the Expect calls, and wx
 * asks the registered hook before each modal dialog runs. Enter classifies the dialog and records
 * its title, message and value, then takes the front expectation; if none is queued or its kind
 * differs, the test fails and the dialog gets wxID_CANCEL. Answer puts the scripted text, file or
 * folder into the real dialog, pumping until GTK has taken it, and returns the scripted button id.
 * The destructor unregisters the hook and fails the test for every expectation still queued.
 */
#include "gui_support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell::GuiTest {
namespace {

// The file or folder a GTK chooser dialog has selected, or empty.
std::string ChooserFileName(wxDialog& chooser) {
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser.GetHandle()));
  // A null result, meaning nothing is selected, becomes empty; otherwise the text is copied before
  // g_free releases GTK's string.
  std::string text = name != nullptr ? name : "";
  g_free(name);
  return text;
}

// A text entry's prompt: its static texts, one per line.
std::string PromptOf(wxTextEntryDialog& entry) {
  std::string prompt;
  // Static texts are joined in the order ChildrenOf returns them, with a newline between two texts
  // and none before the first.
  for (wxStaticText* line : ChildrenOf<wxStaticText>(&entry)) {
    if (!prompt.empty()) prompt += "\n";
    prompt += FromWx(line->GetLabel());
  }
  return prompt;
}

const char* KindName(int kind) {
  // Indexed by the numeric Kind value, so each name must sit at its kind's position.
  static const char* const kNames[] = {"message box", "text entry", "open-file dialog",
                                       "save-file dialog", "folder dialog", "dialog"};
  return kNames[kind];
}

// The file a chooser holds; a multiple-selection chooser answers through GetPaths only.
std::string ChosenPath(const wxFileDialog& files) {
  // For a multiple-selection chooser only the first path counts, and no path at all gives an empty
  // string.
  if (!files.HasFlag(wxFD_MULTIPLE)) return FromWx(files.GetPath());
  wxArrayString chosen;
  files.GetPaths(chosen);
  return chosen.empty() ? std::string() : FromWx(chosen[0]);
}

}  // namespace

// Registering here and unregistering in the destructor ties the hook to this object's lifetime.
ScriptedDialogs::ScriptedDialogs() { Register(); }

ScriptedDialogs::~ScriptedDialogs() {
  Unregister();
  for (const auto& unused : expected_) {
    ADD_FAILURE() << "expected " << KindName(static_cast<int>(unused.kind)) << " was never shown";
  }
}

ScriptedDialogs& ScriptedDialogs::ExpectMessage(int answer, std::string title, std::string message) {
  // An empty title or message means Enter does not check that field.
  expected_.push_back({Kind::Message, answer, std::move(title), std::move(message), {}, {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectTextEntry(std::string text, int answer) {
  expected_.push_back({Kind::TextEntry, answer, {}, {}, std::move(text), {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectOpenFile(std::string path, int answer) {
  expected_.push_back({Kind::OpenFile, answer, {}, {}, std::move(path), {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectMultipleOpenFile(std::string path, int answer) {
  // The trailing true marks a multiple-selection open, which Answer sends to SelectFile.
  expected_.push_back({Kind::OpenFile, answer, {}, {}, std::move(path), {}, true});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectSaveFile(std::string path, int answer) {
  expected_.push_back({Kind::SaveFile, answer, {}, {}, std::move(path), {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectFolder(std::string folder, int answer) {
  expected_.push_back({Kind::Folder, answer, {}, {}, std::move(folder), {}});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectDialog(std::function<int(wxDialog&)> inspect) {
  // The inspect function decides the dialog's result itself; Answer never uses the wxID_OK stored
  // here.
  expected_.push_back({Kind::Other, wxID_OK, {}, {}, {}, std::move(inspect)});
  return *this;
}

ScriptedDialogs::Kind ScriptedDialogs::KindOf(wxDialog* dialog) {
  // Each test returns on its first match; a file dialog without wxFD_SAVE counts as an open
  // dialog.
  if (dynamic_cast<wxMessageDialogBase*>(dialog)) return Kind::Message;
  if (dynamic_cast<wxTextEntryDialog*>(dialog)) return Kind::TextEntry;
  if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
    return files->HasFlag(wxFD_SAVE) ? Kind::SaveFile : Kind::OpenFile;
  }
  if (dynamic_cast<wxDirDialog*>(dialog)) return Kind::Folder;
  return Kind::Other;
}

int ScriptedDialogs::Enter(wxDialog* dialog) {
  Kind kind = KindOf(dialog);
  // Every dialog is recorded in seen_ before it is matched, so SeenDialogs lists unexpected ones
  // too.
  Seen seen{FromWx(dialog->GetTitle()), {}, {}};
  if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) seen.message = FromWx(box->GetMessage());
  if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog)) {
    seen.value = FromWx(entry->GetValue());
    seen.message = PromptOf(*entry);
  }
  // The file and folder choosers keep their title as their message; the window has none.
  if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
    seen.title = FromWx(files->GetMessage());
    // A multiple-selection chooser has no single file name, so its value stays empty.
    if (!files->HasFlag(wxFD_MULTIPLE)) seen.value = FromWx(files->GetFilename());
  }
  if (auto* folders = dynamic_cast<wxDirDialog*>(dialog)) seen.title = FromWx(folders->GetMessage());
  seen_.push_back(seen);
  // Only the front expectation is compared, so dialogs must open in queue order; a mismatched
  // expectation stays queued and the destructor reports it later.
  if (expected_.empty() || expected_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << " \"" << seen.title << "\": \""
                  << seen.message << "\"";
    return wxID_CANCEL;
  }
  // Taken off the queue before answering, so a dialog opened while this one is being answered
  // meets the next expectation.
  Expectation expected = std::move(expected_.front());
  expected_.pop_front();
  if (!expected.title.empty()) {
    EXPECT_EQ(seen.title, expected.title);
  }
  if (!expected.message.empty()) {
    EXPECT_EQ(seen.message, expected.message);
  }
  return Answer(expected, dialog);
}

int ScriptedDialogs::Answer(const Expectation& expected, wxDialog* dialog) {
  switch (expected.kind) {
    case Kind::Message:
      return expected.answer;
    case Kind::TextEntry:
      // The scripted text replaces what the entry held; seen.value kept the value it had before.
      static_cast<wxTextEntryDialog*>(dialog)->SetValue(ToWx(expected.value));
      return expected.answer;
    case Kind::OpenFile:
      if (expected.multiple) return SelectFile(expected, static_cast<wxFileDialog*>(dialog));
      // A single-selection open shares the save path: set the path, then wait for it.
      [[fallthrough]];
    case Kind::SaveFile: {
      // GTK's file chooser takes a name asynchronously: wait until GetPath() returns it.
      auto* files = static_cast<wxFileDialog*>(dialog);
      files->SetPath(ToWx(expected.value));
      // If GTK never takes the name, PumpUntil fails the test after its timeout, and the scripted
      // answer is returned anyway.
      PumpUntil([&] { return ChosenPath(*files) == expected.value; });
      return expected.answer;
    }
    case Kind::Folder: {
      // The chooser answers GetPath() only after it has been told the user accepted.
      auto* folders = static_cast<wxDirDialog*>(dialog);
      folders->SetPath(ToWx(expected.value));
      // It takes the folder asynchronously too: accepted before it has, it answers with no
      // folder at all.
      PumpUntil([&] { return ChooserFileName(*folders) == expected.value; });
      // Acts as the user's accept, which the chooser needs before GetPath answers.
      gtk_dialog_response(GTK_DIALOG(folders->GetHandle()), GTK_RESPONSE_ACCEPT);
      PumpUntil([&] { return FromWx(folders->GetPath()) == expected.value; });
      return expected.answer;
    }
    case Kind::Other:
      // The callback may inspect or change the dialog, and its return value becomes the dialog's
      // result.
      return expected.inspect(*dialog);
  }
  // Reached only for a Kind value that no case above covers.
  return wxID_CANCEL;
}

int ScriptedDialogs::SelectFile(const Expectation& expected, wxFileDialog* files) {
  // GetPath() refuses to answer a multiple-selection dialog; the chooser takes the selection
  // asynchronously, like a single name.
  gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(files->GetHandle()), expected.value.c_str());
  // The wait ends only when exactly one path is selected and it equals the scripted one.
  PumpUntil([&] {
    wxArrayString paths;
    files->GetPaths(paths);
    return paths.size() == 1 && FromWx(paths[0]) == expected.value;
  });
  return expected.answer;
}

// Nothing to undo when a dialog closes, since every answer is given in Enter.
void ScriptedDialogs::Exit(wxDialog*) {}

}  // namespace Tarnwell::GuiTest
