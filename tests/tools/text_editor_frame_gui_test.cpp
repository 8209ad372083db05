// The text editor's wiring: loading and saving through the buttons and pickers (the saved bytes
// checked with cmp), the title and caret line, the close and open questions, colouring after
// loads and edits, zoom, and undo/redo and saving typed on the keyboard.
#include "tools/text_editor_frame.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "presentation/syntax_colours.h"
#include "presentation/windows/theme_gui_fixture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// The source holds a comment, a string, a type and keywords at positions the colour checks find
// with find().
const std::string kCppSource =
    "// Greets the world.\n#include <cstdio>\n\nint main() {\n  const char* text = \"hello\";\n"
    "  for (int i = 0; i < 3; ++i) std::printf(\"%s %d\\n\", text, i);\n  return 0;\n}\n";

// dir and theme come from ThemeGuiTest.
class TextEditorFrameTest : public ThemeGuiTest {
 protected:
  ~TextEditorFrameTest() override {
    if (frame) frame->Destroy();
    // Pumping lets the deferred destroy finish before the next test starts.
    Pump();
  }

  void Open(const std::string& path) {
    // An empty path opens an untitled editor.
    frame = new TextEditorFrame(nullptr, path);
    frame->Show();
    Pump();
    // Focus goes to the editor so the simulated keys reach it.
    Editor()->SetFocus();
    Pump();
  }

  // The first text control is the editor. The first static text is the path label and the second
  // is the caret position.
  wxTextCtrl* Editor() const { return ChildrenOf<wxTextCtrl>(frame.get()).at(0); }
  std::string Text() const { return FromWx(Editor()->GetValue()); }
  std::string Title() const { return FromWx(frame->GetTitle()); }
  std::string PathLabel() const { return FromWx(ChildrenOf<wxStaticText>(frame.get()).at(0)->GetLabel()); }
  std::string Position() const { return FromWx(ChildrenOf<wxStaticText>(frame.get()).at(1)->GetLabel()); }
  void Press(int id) const { SendButton(frame->FindWindow(id)); }

  // Types keys into the focused editor as the keyboard would ('\n' is Enter).
  void Type(const std::string& keys) const {
    wxUIActionSimulator keyboard;
    for (char key : keys) {
      // Pumping after each key makes every key be handled before the next one is sent.
      keyboard.Char(key == '\n' ? static_cast<int>(WXK_RETURN) : key);
      Pump();
    }
    Pump();
  }

  wxColour TextColourAt(long position) const {
    wxTextAttr attr;
    Editor()->GetStyle(position, attr);
    // When no colour is set, this returns an invalid wxColour, which never equals a real colour.
    return attr.HasTextColour() ? attr.GetTextColour() : wxColour();

  }

  // Whether the file at path holds exactly expected, by cmp; od -c of both otherwise.
  ::testing::AssertionResult SavedBytesAre(const std::string& path, const std::string& expected) const {
    // The expected bytes go to a file so cmp can compare both files byte for byte. Each call
    // overwrites it.
    const std::string expectedPath = dir / "expected.bin";
    WriteFile(expectedPath, expected);
    if (RunShell("cmp -s " + ShellQuote(path) + " " + ShellQuote(expectedPath)).exitCode == 0)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saved:\n" << RunShell("od -c " + ShellQuote(path)).out
                                         << "expected:\n" << RunShell("od -c " + ShellQuote(expectedPath)).out;
  }

  // The weak reference turns null once the frame is destroyed, which is how tests check that a
  // close really happened.
  wxWeakRef<TextEditorFrame> frame;
};

TEST_F(TextEditorFrameTest, SavedLineEndsFollowTheLoadedFile) {
  struct Case {
    const char* name;
    std::string file;
    std::string saved;  // after typing "added", Enter, "x" at the end
  };
  // In the "mixed" case the file starts with CRLF and then has an LF, and the whole save, typed
  // lines included, is expected in CRLF.
  const Case cases[] = {
      {"crlf", "int a;\r\nint b;\r\n", "int a;\r\nint b;\r\nadded\r\nx"},
      {"lf", "int a;\nint b;\n", "int a;\nint b;\nadded\nx"},
      {"mixed", "int a;\r\nint b;\n", "int a;\r\nint b;\r\nadded\r\nx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".c");
    WriteFile(path, c.file);
    Open(path);
    EXPECT_EQ(Text().find('\r'), std::string::npos);  // the control holds LF line ends
    Editor()->SetInsertionPointEnd();
    Type("added\nx");
    // A leading "*" marks unsaved changes in the title.
    EXPECT_EQ(Title(), std::string("*") + c.name + ".c - Text Editor");
    Press(TextEditorFrame::kSaveId);
    EXPECT_TRUE(SavedBytesAre(path, c.saved));
    EXPECT_EQ(Title(), std::string(c.name) + ".c - Text Editor");
    frame->Close();
    Pump();
    EXPECT_FALSE(frame) << "a saved frame closes without a question";
  }
}

TEST_F(TextEditorFrameTest, CppFileIsColouredByItsLanguageAndTheThemeInLightAndDark) {
  const std::string path = dir / "hello.cpp";
  WriteFile(path, kCppSource);
  const SyntaxColours light;
  const SyntaxColours dark = MakeDarkSyntaxColours();
  // The theme is set before Open, so the new frame picks it up. The frame is destroyed at the end
  // of each pass.
  for (const BaseTheme base : {BaseTheme::Light, BaseTheme::Dark}) {
    SCOPED_TRACE(BaseThemeDisplayName(base));
    theme.SetBaseTheme(base);
    Open(path);
    const SyntaxColours& colours = base == BaseTheme::Dark ? dark : light;
    EXPECT_EQ(Title(), "hello.cpp - Text Editor");
    EXPECT_EQ(PathLabel(), path);
    EXPECT_EQ(Position(), "Ln 1, Col 1");
    // Position 3 lies inside the leading comment.
    EXPECT_EQ(TextColourAt(3), colours.commentColour);
    EXPECT_EQ(TextColourAt(static_cast<long>(kCppSource.find("int main"))), colours.typeColour);
    EXPECT_EQ(TextColourAt(static_cast<long>(kCppSource.find("return"))), colours.keywordColour);
    EXPECT_EQ(TextColourAt(static_cast<long>(kCppSource.find("hello") + 1)), colours.stringColour);
    // Text with no syntax role takes the theme's text colour.
    EXPECT_EQ(TextColourAt(static_cast<long>(kCppSource.find(" {"))), theme.current.texttxt);
    EXPECT_EQ(Editor()->GetBackgroundColour(), theme.current.textbg);
    GuiTest::SaveScreenshot(frame.get(), base == BaseTheme::Dark ? "text_editor_cpp_dark" : "text_editor_cpp_light");
    frame->Destroy();
    Pump();
  }
}

TEST_F(TextEditorFrameTest, EditsAreColouredAfterAPauseAndUntitledTextNever) {
  const std::string path = dir / "a.cpp";
  WriteFile(path, "int a;\n");
  Open(path);
  Editor()->SetInsertionPointEnd();
  Type("return");
  const SyntaxColours colours;
  // "int a;\n" is 7 characters, so "return" fills positions 7 to 12, and position 8 is inside it.
  // The colour only arrives after a delay, hence the wait.
  PumpUntil([&] { return TextColourAt(8) == colours.keywordColour; });
  frame->Destroy();
  Pump();

  Open("");
  EXPECT_EQ(Title(), "Text Editor");
  EXPECT_EQ(PathLabel(), "(no file)");
  EXPECT_EQ(Position(), "Ln 1, Col 1");
  Type("return 1;");
  EXPECT_EQ(Title(), "*(untitled) - Text Editor");
  // The wait is long enough for any delayed colouring to have run, yet untitled text still gets no
  // keyword colour.
  wxMilliSleep(700);
  Pump();
  EXPECT_NE(TextColourAt(1), colours.keywordColour);
}

TEST_F(TextEditorFrameTest, ALongSourceFileIsColouredWhereverTheViewGoes) {
  const std::string path = dir / "long.cpp";
  std::string text;
  // 5000 lines make a text far longer than the view.
  for (int i = 0; i < 5000; ++i) text += "int value" + std::to_string(i) + " = 0;  // note\n";
  WriteFile(path, text);
  Open(path);
  const SyntaxColours colours;
  // This is where the last line's "int" starts, which is only coloured once the view reaches it.
  const long lastLine = static_cast<long>(text.rfind("int"));
  EXPECT_EQ(TextColourAt(0), colours.typeColour);
  EXPECT_EQ(TextColourAt(static_cast<long>(text.find("// note"))), colours.commentColour);

  // The end of the text scrolled into view, by the caret as by the scroll bar: its lines take
  // their colours, and an edit far from the view is coloured when the view comes back to it.
  Editor()->SetInsertionPointEnd();
  Editor()->ShowPosition(Editor()->GetLastPosition());
  PumpUntil([&] { return TextColourAt(lastLine) == colours.typeColour; });
  EXPECT_EQ(TextColourAt(static_cast<long>(text.rfind("// note"))), colours.commentColour);
  Type("return");
  // After typing "return" at the end, the last position minus 2 is still inside that word.
  PumpUntil([&] { return TextColourAt(Editor()->GetLastPosition() - 2) == colours.keywordColour; });
  Editor()->SetInsertionPoint(0);
  Editor()->ShowPosition(0);
  PumpUntil([&] { return TextColourAt(0) == colours.typeColour; });
}

TEST_F(TextEditorFrameTest, PositionFollowsTheCaret) {
  Open("");
  Type("ab\ncde");
  // After "cde" the caret sits past three characters, so the 1-based column is 4.
  EXPECT_EQ(Position(), "Ln 2, Col 4");
}

TEST_F(TextEditorFrameTest, UntitledTextIsSavedWhereThePickerSays) {
  Open("");
  Type("one\ntwo");
  const std::string path = dir / "new.txt";
  {
    ScriptedDialogs dialogs;
    // A cancelled picker saves nothing and keeps the title starred.
    dialogs.ExpectSaveFile(path, wxID_CANCEL);
    Press(TextEditorFrame::kSaveId);
  }
  EXPECT_EQ(Title(), "*(untitled) - Text Editor");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(path);
    Press(TextEditorFrame::kSaveId);
  }
  EXPECT_TRUE(SavedBytesAre(path, "one\ntwo"));
  EXPECT_EQ(Title(), "new.txt - Text Editor");
  EXPECT_EQ(PathLabel(), path);
}

TEST_F(TextEditorFrameTest, ClosingUnsavedTextAsksAndACancelledSaveKeepsTheFrame) {
  Open("");
  Type("draft");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_CANCEL, "Unsaved Changes", "Save changes before closing?");
    // Cancel at the question keeps the frame. Yes followed by a cancelled picker keeps it as well.
    EXPECT_FALSE(frame->Close());
    dialogs.ExpectMessage(wxID_YES, "Unsaved Changes", "Save changes before closing?");
    dialogs.ExpectSaveFile(dir / "draft.txt", wxID_CANCEL);
    EXPECT_FALSE(frame->Close());
  }
  Pump();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Text(), "draft");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_YES, "Unsaved Changes", "Save changes before closing?");
    dialogs.ExpectSaveFile(dir / "draft.txt");
    // Yes followed by a picked file saves and lets the close go through.
    EXPECT_TRUE(frame->Close());
  }
  Pump();
  EXPECT_FALSE(frame);
  EXPECT_EQ(ReadFile(dir / "draft.txt"), "draft");
}

TEST_F(TextEditorFrameTest, NoDiscardsAndAForcedCloseDoesNotAsk) {
  Open("");
  Type("a");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_NO, "Unsaved Changes", "Save changes before closing?");
    // No closes without saving.
    EXPECT_TRUE(frame->Close());
  }
  Pump();
  EXPECT_FALSE(frame);

  Open("");
  Type("b");
  {
    ScriptedDialogs dialogs;  // expects nothing
    // A forced close asks nothing, and the empty ScriptedDialogs would fail any dialog that
    // opened.
    frame->Close(true);
  }
  Pump();
  EXPECT_FALSE(frame);
}

TEST_F(TextEditorFrameTest, OpenAsksAboutUnsavedTextThenLoadsThePickedFile) {
  const std::string other = dir / "other.txt";
  WriteFile(other, "other text\n");
  Open("");
  Type("mine");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_CANCEL, "Unsaved Changes", "Save changes before opening?");
    // Cancel keeps the typed text. No goes straight to the picker.
    Press(TextEditorFrame::kOpenId);
    dialogs.ExpectMessage(wxID_NO, "Unsaved Changes", "Save changes before opening?");
    dialogs.ExpectOpenFile(other);
    Press(TextEditorFrame::kOpenId);
  }
  EXPECT_EQ(Text(), "other text\n");
  EXPECT_EQ(Title(), "other.txt - Text Editor");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Open Failed", "Cannot open file:\n" + (dir / "missing.txt"));
    // A failed load leaves both the text and the path of the file loaded before it.
    frame->LoadFile(dir / "missing.txt");
  }
  EXPECT_EQ(Text(), "other text\n");
  EXPECT_EQ(PathLabel(), other);
}

TEST_F(TextEditorFrameTest, SaveAsCancelledKeepsThePathOfTheNextSave) {
  const std::string path = dir / "keep.txt";
  WriteFile(path, "k\n");
  Open(path);
  Type("x");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(dir / "elsewhere.txt", wxID_CANCEL);
    Press(TextEditorFrame::kSaveAsId);
  }
  // The caret is at 0 after the load, so the typed "x" comes before "k\n". The save goes to the
  // original path.
  Press(TextEditorFrame::kSaveId);
  EXPECT_TRUE(SavedBytesAre(path, "xk\n"));
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(dir / "copy.txt");
    Press(TextEditorFrame::kSaveAsId);
  }
  EXPECT_TRUE(SavedBytesAre(dir / "copy.txt", "xk\n"));
  // Save As that succeeds moves the path to the new file.
  EXPECT_EQ(PathLabel(), dir / "copy.txt");
}

TEST_F(TextEditorFrameTest, TextThatIsNotUtf8IsShownAndWrittenBackAsWindows1252) {
  const std::string path = dir / "legacy.txt";
  // The file is not valid UTF-8 and has a CRLF ending.
  const std::string bytes = "caf\xE9 \x80 100\r\n";
  WriteFile(path, bytes);
  Open(path);
  EXPECT_EQ(Text(), "caf\xC3\xA9 \xE2\x82\xAC 100\n");
  Press(TextEditorFrame::kSaveId);
  // The save writes back exactly the bytes that were loaded, line ending included.
  EXPECT_TRUE(SavedBytesAre(path, bytes));

  // A character the code page cannot hold fails the save and writes nothing.
  Editor()->SetInsertionPoint(0);
  Editor()->WriteText(wxString::FromUTF8("\xE2\x98\x83"));
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Save Failed", "Cannot save file:\n" + path);
    EXPECT_FALSE(frame->SaveFile());
  }
  // The file is unchanged and the title keeps its "*".
  EXPECT_TRUE(SavedBytesAre(path, bytes));
  EXPECT_EQ(Title(), "*legacy.txt - Text Editor");
}

TEST_F(TextEditorFrameTest, NulBytesAndLoneCarriageReturnsSurviveALoadAndSave) {
  const std::string path = dir / "odd.txt";
  // The length 11 is given explicitly because the literal holds a NUL byte.
  const std::string bytes("a\0b\rc\r\nd\r\n", 11);
  WriteFile(path, bytes);
  Open(path);
  EXPECT_EQ(Editor()->GetNumberOfLines(), 3);
  Editor()->SetInsertionPointEnd();
  Type("e");
  Press(TextEditorFrame::kSaveId);
  // The NUL and the line ends come back exactly as loaded, with only "e" added.
  EXPECT_TRUE(SavedBytesAre(path, bytes + "e"));
}

TEST_F(TextEditorFrameTest, CtrlWheelZoomsWithinItsLimitsAndPlainWheelScrolls) {
  Open("");
  // The lambda returns true when the editor handled the event, and false when it skipped it.
  auto wheel = [&](int rotation, bool control) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.SetControlDown(control);
    event.SetEventObject(Editor());
    Editor()->GetEventHandler()->ProcessEvent(event);
    return !event.GetSkipped();
  };
  // The size starts at 10, each Ctrl notch moves it by 1, and it stops at 72 and 6 however far the
  // wheel turns.
  EXPECT_EQ(Editor()->GetFont().GetPointSize(), 10);
  EXPECT_TRUE(wheel(120, true));
  EXPECT_EQ(Editor()->GetFont().GetPointSize(), 11);
  for (int i = 0; i < 70; ++i) wheel(120, true);
  EXPECT_EQ(Editor()->GetFont().GetPointSize(), 72);
  for (int i = 0; i < 70; ++i) wheel(-120, true);
  EXPECT_EQ(Editor()->GetFont().GetPointSize(), 6);
  // A plain wheel is skipped, so it passes on to scrolling, and the size stays the same.
  EXPECT_FALSE(wheel(120, false));
  EXPECT_EQ(Editor()->GetFont().GetPointSize(), 6);
}

TEST_F(TextEditorFrameTest, CtrlZAndCtrlYUndoAndRedoTypingAndCtrlSSaves) {
  const std::string path = dir / "u.txt";
  WriteFile(path, "start\n");
  Open(path);
  Editor()->SetInsertionPointEnd();
  Type("one\ntwo");
  wxUIActionSimulator keyboard;
  // "one", Enter and "two" are separate undo steps: one undo removes "two", and two more remove
  // the Enter and "one".
  keyboard.Char('z', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), "start\none\n");
  keyboard.Char('z', wxMOD_CONTROL);
  keyboard.Char('z', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), "start\n");
  keyboard.Char('y', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), "start\none");
  EXPECT_EQ(Position(), "Ln 2, Col 4");
  EXPECT_EQ(Title(), "*u.txt - Text Editor");
  keyboard.Char('s', wxMOD_CONTROL);
  Pump();
  EXPECT_TRUE(SavedBytesAre(path, "start\none"));
  EXPECT_EQ(Title(), "u.txt - Text Editor");
  EXPECT_EQ(Text(), "start\none");
}

TEST_F(TextEditorFrameTest, UndoTakesBackEditsInsideALoadedTextButNeverTheLoad) {
  const std::string path = dir / "u.txt";
  const std::string loaded = "h\xC3\xA9llo\nw\xC3\xB6rld\nend\n";
  WriteFile(path, loaded);
  Open(path);
  wxUIActionSimulator keyboard;
  // An undo straight after loading leaves the loaded text alone.
  keyboard.Char('z', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), loaded);

  // Characters, not bytes, place the caret: "wö" ends at character 8.
  Editor()->SetInsertionPoint(8);
  Type("xy");
  EXPECT_EQ(Text(), "h\xC3\xA9llo\nw\xC3\xB6xyrld\nend\n");
  EXPECT_EQ(Position(), "Ln 2, Col 5");
  // Backspace removes the "y" typed just before it.
  keyboard.Char(WXK_BACK);
  Pump();
  Editor()->SetSelection(0, 2);  // "hé" typed over
  Type("q");
  EXPECT_EQ(Text(), "qllo\nw\xC3\xB6xrld\nend\n");

  // The undo steps, newest first, are the typed-over "hé", the backspace, and the typed "xy" as
  // one step.
  keyboard.Char('z', wxMOD_CONTROL);  // the selection typed over is one step
  Pump();
  EXPECT_EQ(Text(), "h\xC3\xA9llo\nw\xC3\xB6xrld\nend\n");
  keyboard.Char('z', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), "h\xC3\xA9llo\nw\xC3\xB6xyrld\nend\n");
  keyboard.Char('z', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), loaded);
  // The caret goes back to where "xy" was typed, after "wö", which is column 3.
  EXPECT_EQ(Position(), "Ln 2, Col 3");
  // A further undo finds nothing left, because the load is not an undo step.
  keyboard.Char('z', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), loaded);
  keyboard.Char('y', wxMOD_CONTROL);
  Pump();
  EXPECT_EQ(Text(), "h\xC3\xA9llo\nw\xC3\xB6xyrld\nend\n");
}

}  // namespace
}  // namespace Tarnwell
