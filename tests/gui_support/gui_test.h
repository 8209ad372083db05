#pragma once
#include <wx/event.h>
#include <wx/string.h>

#include <chrono>
#include <functional>
#include <string>

class wxCheckBox;
class wxDialog;
class wxTextCtrl;
class wxWindow;

namespace Tarnwell::GuiTest {

// Window tests run inside the main loop of a test application (gui_test_main.cpp), so deferred
// calls, timers and watchers work; these helpers let a test wait for what the loop does.

// Handles every event, deferred call and idle task that is ready now, without waiting.
void Pump();

// Pumps until done() holds; fails the test and returns false after timeout.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Handles the toolkit's events one at a time until window has been drawn on the screen (after
// Show, the first frame a user sees of it) and stops there, before the idle work that follows;
// fails the test and returns false after timeout.
bool PumpUntilDrawn(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Events a user would cause, processed by the target window as the toolkit would deliver them.
void SendButton(wxWindow* target);                 // wxEVT_BUTTON from target
void SendMenu(wxWindow* target, int id);           // wxEVT_MENU with id
void SendToggle(wxWindow* target, bool pressed);   // wxEVT_TOGGLEBUTTON from target
void SendChoice(wxWindow* target, int selection);  // wxEVT_CHOICE from target
void SendCheckBox(wxCheckBox* box, bool checked);  // sets box, then wxEVT_CHECKBOX from it
// wxEVT_CHAR_HOOK on target (the toolkit offers a key to the window's dialog or frame first);
// true when a handler consumed it.
bool SendCharHook(wxWindow* target, int keyCode, int modifiers = wxMOD_NONE);
// wxEVT_KEY_DOWN on target; true when a handler consumed it.
bool SendKeyDown(wxWindow* target, int keyCode, int modifiers = wxMOD_NONE);

// Scrolls the wheel over a text pane: one GDK scroll event per step, handed to GTK on the pane's
// text window as the X server would; positive steps scroll down (toward the end of the text).
void SendWheel(wxTextCtrl* pane, int steps);

// Saves a PNG of the window as name.png in $TARNWELL_SCREENSHOT_DIR when that is set; the file's
// path, or empty when nothing was written. For people reviewing a window, never asserted on.
std::string SaveScreenshot(wxWindow* window, const std::string& name);

// The same for a scripted modal dialog, which is never shown: shows it for a moment, saves the
// picture and hides it again. Does nothing unless pictures are asked for.
void SaveDialogScreenshot(wxDialog& dialog, const std::string& name);

}  // namespace Tarnwell::GuiTest
