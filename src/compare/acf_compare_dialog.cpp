/*
 * Builds the ACF comparison dialog. The constructor reads every file once into entries and
 * fileCount, then lays out a report list with a key column, per-file value columns and a status
 * column, and sizes the window to fit them. Populate rebuilds the rows and the title from those
 * stored entries through BuildAcfCompareTable whenever the differences-only box changes, so the
 * files are read only in the constructor.
 */
#include "compare/acf_compare_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "compare/close_handlers.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

// Starting widths in DIPs, set before the columns are widened to their texts.
constexpr int kKeyColumnWidth = 260;
constexpr int kValueColumnWidth = 200;
constexpr int kStatusColumnWidth = 90;
constexpr int kMaxColumnWidth = 600;

}  // namespace

// Every checkbox event goes to OnDifferencesOnly; the dialog holds only the one checkbox.
wxBEGIN_EVENT_TABLE(AcfCompareDialog, wxDialog)
  EVT_CHECKBOX(wxID_ANY, AcfCompareDialog::OnDifferencesOnly)
wxEND_EVENT_TABLE()

AcfCompareDialog::AcfCompareDialog(wxWindow* parent, const std::vector<std::string>& paths,
                                   const std::vector<std::string>& names)
    : wxDialog(parent, wxID_ANY, ToWx(AcfCompareTitle(0)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX) {
  AcfComparisonInput input = ReadAcfComparison(paths, names);
  entries = std::move(input.entries);
  fileCount = input.fileCount;

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
  const std::vector<std::string> titles = AcfColumnTitles(fileCount, names);
  for (size_t column = 0; column < titles.size(); ++column) {
    // The first title gets the key width, the last the status width, and each one between them the
    // value width.
    const int width = column == 0 ? kKeyColumnWidth : column + 1 == titles.size() ? kStatusColumnWidth : kValueColumnWidth;
    list->AppendColumn(ToWx(titles[column]), wxLIST_FORMAT_LEFT, FromDIP(width));
  }
  sizer->Add(list, 1, wxEXPAND | wxALL, FromDIP(8));

  auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
  differencesOnlyCheck = new wxCheckBox(this, wxID_ANY, ToWx(kAcfDifferencesOnlyLabel));
  bottomRow->Add(differencesOnlyCheck, 0, wxALIGN_CENTER_VERTICAL);
  bottomRow->AddStretchSpacer();
  auto* closeButton = new wxButton(this, wxID_CLOSE, wxS("Close"));
  bottomRow->Add(closeButton, 0);
  sizer->Add(bottomRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  SetSizer(sizer);

  // Both the Close button and the Escape key go through the shared close handlers.
  closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButton(*this); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { CloseOnEscape(*this, event); });

  // The list is filled once with every key before widening, so the widths also fit the "Same" rows
  // that may be hidden later.
  Populate(false);
  WidenColumnsToTexts(list);
  int columnsWidth = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    // A very long value is left cut rather than making its column wider than a screen.
    if (list->GetColumnWidth(column) > FromDIP(kMaxColumnWidth)) list->SetColumnWidth(column, FromDIP(kMaxColumnWidth));
    columnsWidth += list->GetColumnWidth(column);
  }
  // Room for every column where the screen allows, at least 640 pixels wide.
  wxSize size(std::max(columnsWidth + FromDIP(40), FromDIP(640)), FromDIP(560));
  size.DecTo(wxDisplay(this).GetClientArea().GetSize());
  SetMinSize(FromDIP(wxSize(480, 300)));
  SetSize(size);
  Centre();

  if (!input.failures.empty())
    wxMessageBox(ToWx(AcfLoadFailedMessage(input.failures)), ToWx(kAcfLoadFailedCaption), wxOK | wxICON_ERROR, this);
}

void AcfCompareDialog::Populate(bool differencesOnly) {
  // Freeze keeps the list from redrawing during the rebuild; Thaw redraws it once.
  list->Freeze();
  list->DeleteAllItems();
  const AcfCompareTable table = BuildAcfCompareTable(entries, fileCount, differencesOnly);
  for (const AcfCompareRow& row : table.rows) {
    std::vector<std::string> cells{row.key};
    cells.insert(cells.end(), row.values.begin(), row.values.end());
    cells.push_back(row.status);
    AppendListRow(list, cells);
    // Only rows that carry a background colour are tinted; the index is that of the row just
    // appended.
    if (row.background) list->SetItemBackgroundColour(list->GetItemCount() - 1, ToWxColour(*row.background));
  }
  list->Thaw();
  // The title takes its count from table.differences, which does not depend on differencesOnly.
  SetTitle(ToWx(AcfCompareTitle(table.differences)));
}

void AcfCompareDialog::OnDifferencesOnly(wxCommandEvent&) { Populate(differencesOnlyCheck->GetValue()); }

}  // namespace Tarnwell
