// ThemeManager::ApplyToWindow and ThemeManager::ApplyToAllWindows: the theme's colours on open
// windows, by control kind.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>

#include <exception>
#include <vector>

#include "core/logger.h"
#include "platform/gui/state_colours.h"
#include "presentation/theme_manager.h"
#include "presentation/theme_state_colours.h"

namespace Tarnwell {
namespace {

// Runs one step whose failure leaves the window as it is, without a message.
template <class Step>
void IgnoringFailure(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

void SetColours(wxWindow* window, const wxColour& background, const wxColour& foreground) {
  window->SetBackgroundColour(background);
  window->SetForegroundColour(foreground);
}

// The same for a kind whose colour failures leave the window as it is, each on its own.
void SetColoursIgnoringFailure(wxWindow* window, const wxColour& background, const wxColour& foreground) {
  IgnoringFailure([&] { window->SetBackgroundColour(background); });
  IgnoringFailure([&] { window->SetForegroundColour(foreground); });
}

// Static texts and check boxes show the theme's text on whatever their parent now shows.
void SetColoursOnParent(wxWindow* window, const wxColour& foreground) {
  window->SetForegroundColour(foreground);
  if (wxWindow* parent = window->GetParent()) window->SetBackgroundColour(parent->GetBackgroundColour());
}

// A window's deletion has begun: its own, or its parent's when it is not a top-level window.
// A top-level window's Destroy() only schedules its deletion, which counts as begun.
bool IsBeingDeleted(const wxWindow* window) {
  if (window->IsBeingDeleted()) return true;
  for (const wxWindow* step = window; step != nullptr; step = step->IsTopLevel() ? nullptr : step->GetParent())
    if (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(step))) return true;
  return false;
}

// Colours window by the first kind it is. Returns false when its children are inner parts of
// the control that the toolkit colours with it (on Windows the native list control has none):
// wx's generic list control, the one GTK uses, passes its colours on to the window of its rows
// and takes no header attributes, a failure that is ignored; it draws its header with GTK's
// header buttons, which keep their own light background, so its header window is left alone
// rather than given the theme's text colour.
bool ColourByKind(wxWindow* window, const ThemeColours& colours) {
  if (dynamic_cast<wxTreeListCtrl*>(window) != nullptr) {
    SetColoursIgnoringFailure(window, colours.listbg, colours.listtxt);
  } else if (dynamic_cast<wxTextCtrl*>(window) != nullptr) {
    SetColours(window, colours.textbg, colours.texttxt);
  } else if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
    SetColoursIgnoringFailure(list, colours.listbg, colours.listtxt);
    IgnoringFailure([&] { list->SetHeaderAttr(wxItemAttr(colours.listtxt, colours.winbg, wxNullFont)); });
    return false;
  } else if (dynamic_cast<wxButton*>(window) != nullptr || dynamic_cast<wxChoice*>(window) != nullptr) {
    SetColours(window, colours.btnbg, colours.btntxt);
  } else if (dynamic_cast<wxStaticText*>(window) != nullptr || dynamic_cast<wxCheckBox*>(window) != nullptr) {
    SetColoursOnParent(window, colours.wintxt);
  } else if (dynamic_cast<wxPanel*>(window) != nullptr) {
    SetColours(window, colours.panelbg, colours.wintxt);
  } else {
    SetColoursIgnoringFailure(window, colours.winbg, colours.wintxt);
  }
  return true;
}

// A control keeps a look of its own while disabled and, for a toggle, while pressed: its colours
// just set would otherwise cover both.
void KeepStateLooks(wxWindow* window, const ThemeColours& colours) {
  if (dynamic_cast<wxControl*>(window) == nullptr) return;
  SetStateColours(window, {DisabledTextColour(window->GetForegroundColour(), window->GetBackgroundColour()),
                           colours.accent, ReadableTextOn(colours.accent)});
}

}  // namespace

void ThemeManager::ApplyToWindow(wxWindow* window) {
  if (window == nullptr || IsBeingDeleted(window)) return;
  try {
    const bool colourChildren = ColourByKind(window, current);
    KeepStateLooks(window, current);
    if (colourChildren) {
      const wxWindowList& childList = window->GetChildren();
      const std::vector<wxWindow*> children(childList.begin(), childList.end());
      for (wxWindow* child : children) ApplyToWindow(child);  // skips null and dying children
    }
    IgnoringFailure([&] { window->Refresh(true); });
  } catch (const std::exception& error) {
    Logger::Instance().Error(std::string("Error applying theme to window: ") + error.what());
  } catch (...) {
    Logger::Instance().Error("Unknown error applying theme to window");
  }
}

void ThemeManager::ApplyToAllWindows(wxWindow* window) {
  if (window == nullptr) return;
  ApplyToWindow(window);
  std::vector<wxWindow*> others;
  for (wxWindow* topLevel : wxTopLevelWindows)
    if (topLevel != nullptr && topLevel != window && topLevel->IsShown()) others.push_back(topLevel);
  for (wxWindow* topLevel : others) {
    IgnoringFailure([&] {
      ApplyToWindow(topLevel);
      topLevel->Refresh(true);
    });
  }
}

}  // namespace Tarnwell
