#pragma once
#include <wx/dialog.h>

#include <array>
#include <utility>
#include <vector>

#include "presentation/colour_settings_model.h"
#include "presentation/theme_colours.h"

class wxChoice;
class wxColourPickerCtrl;
class wxNotebook;
class wxPanel;
class wxSizer;

namespace Tarnwell {

// "Colour Settings": the base theme, the diff highlight and result row colours and, for the
// Custom base theme, the user-interface colours. It opens on the current colours of
// ThemeManager::Instance() and hands the pickers' colours back only on Apply (the dialog stays
// open) and OK (it ends with wxID_OK); Cancel and the close box end it with wxID_CANCEL and keep
// what an earlier Apply stored. It never re-colours open windows: its caller does that after
// wxID_OK.
class ColourSettingsFrame : public wxDialog {
 public:
  explicit ColourSettingsFrame(wxWindow* parent);
  ~ColourSettingsFrame() override;

 private:
  void BuildBaseThemePage(wxNotebook* notebook);
  void BuildDiffHighlightsPage(wxNotebook* notebook);
  void BuildUiColoursPage(wxNotebook* notebook);
  wxSizer* BuildButtonRow();
  // The width of every row's label: 220 pixels, or the widest label's text where that is wider.
  int RowLabelWidth() const;
  // A row of label and picker, added to sizer; returns the picker.
  wxColourPickerCtrl* AddColourRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxColour& colour);
  // The rows of a table, in order, each starting from the current colour of its member and
  // followed by a line where the table says so; pickers[i] is the picker of rows[i].
  template <size_t N>
  void AddColourRows(wxWindow* parent, wxSizer* sizer, const std::array<ColourRow, N>& rows,
                     std::array<wxColourPickerCtrl*, N>& pickers);

  // Every picker but the cluster pickers, with the member it edits.
  std::vector<std::pair<wxColourPickerCtrl*, wxColour ThemeColours::*>> MemberPickers() const;
  // Sets every picker from colours; cluster picker i from entry i while both exist.
  void ShowColours(const ThemeColours& colours);
  // The pickers' colours into the theme manager, as the choice says.
  void ApplyPickerColours();

  void OnApply(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnBaseThemeChanged(wxCommandEvent& event);

  wxChoice* baseThemeChoice = nullptr;  // item index = BaseTheme value
  std::array<wxColourPickerCtrl*, kDiffHighlightRows.size()> diffHighlightPickers{};  // as kDiffHighlightRows
  std::vector<wxColourPickerCtrl*> clusterPickers;  // one per entry of clusters, in order
  std::array<wxColourPickerCtrl*, kMovedBlockRows.size()> movedBlockPickers{};        // as kMovedBlockRows
  std::array<wxColourPickerCtrl*, kResultRowColourRows.size()> rowPickers{};  // as kResultRowColourRows
  std::array<wxColourPickerCtrl*, kUiColourRows.size()> uiPickers{};          // as kUiColourRows
  wxPanel* uiColoursPage = nullptr;  // enabled only while the choice reads Custom
  int rowLabelWidth = 0;
};

}  // namespace Tarnwell
