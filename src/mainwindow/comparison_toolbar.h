#pragma once
#include <wx/panel.h>

#include <functional>

#include "mainwindow/model/comparison_toolbar_model.h"

class wxButton;
class wxToggleButton;

namespace Tarnwell {

// The strip of buttons above the dual-pane browser: swap, compare, copy either way, delete,
// properties, refresh, view and export, then four toggles that choose the result filter. It knows
// nothing of the main window: each button raises the callback its owner set (an unset one does
// nothing), and a toggle stores and highlights its mode and raises onFilterChanged.
class ComparisonToolbar : public wxPanel {
 public:
  using FilterMode = ResultFilterMode;

  // Builds the controls with the initial enable states (Compare and View on, the others off) and
  // the mode All.
  ComparisonToolbar(wxWindow* parent, wxWindowID id);

  // Stores the mode and highlights its toggle; raises no callback.
  void SetFilterMode(FilterMode mode);
  FilterMode GetFilterMode() const { return filterMode; }

  // Enable or disable both copy buttons, or one button each.
  void EnableCopyButtons(bool enable);
  void EnableCopyToRight(bool enable);
  void EnableCopyToLeft(bool enable);
  void EnableView(bool enable);
  void EnableExport(bool enable);
  void EnableSwap(bool enable);
  void EnableRefresh(bool enable);

  std::function<void()> onSwap;
  std::function<void()> onCompare;
  std::function<void()> onCopyToRight;
  std::function<void()> onCopyToLeft;
  std::function<void()> onDelete;
  std::function<void()> onProperties;
  std::function<void()> onRefresh;
  std::function<void()> onView;
  std::function<void()> onExport;
  std::function<void(FilterMode)> onFilterChanged;

 private:
  wxButton* MakeToolButton(wxWindow* parent, const ToolbarButtonSpec& spec);
  wxToggleButton* MakeFilterToggle(wxWindow* parent, const FilterToggleSpec& spec);
  // The callback of a push button's id, or null for another id.
  std::function<void()>* CallbackOf(int id);
  void OnToolButton(wxCommandEvent& event);
  void OnFilterToggle(wxCommandEvent& event);

  wxButton* swapButton = nullptr;
  wxButton* compareButton = nullptr;
  wxButton* copyToRightButton = nullptr;
  wxButton* copyToLeftButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* propertiesButton = nullptr;
  wxButton* refreshButton = nullptr;
  wxButton* viewButton = nullptr;
  wxButton* exportButton = nullptr;
  wxToggleButton* allToggle = nullptr;
  wxToggleButton* diffsToggle = nullptr;
  wxToggleButton* sameToggle = nullptr;
  wxToggleButton* minorToggle = nullptr;
  FilterMode filterMode = FilterMode::All;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
