/*
 * Edits one bookmark in a modal dialog: a name field, a list of its sources and buttons to add,
 * edit and remove a source. sources is the working copy and sourceList mirrors it line for line.
 * Every change to sources is followed by RefreshSourceList, which rebuilds the list and then sets
 * the edit and remove buttons by whether a line is selected. Add and edit open AddSourceDialog
 * with the stored picker and take its result only on wxID_OK; remove asks first. GetBookmark
 * assembles the name field, sources and the untouched filters.
 */
#include "viewer/add_bookmark_dialog_nway.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "platform/gui/text_edge.h"
#include "viewer/add_source_dialog.h"
#include "viewer/model/bookmark_dialog_texts.h"

namespace Tarnwell {

AddBookmarkDialogNWay::AddBookmarkDialogNWay(wxWindow* parent, const NWayBookmark& initial, FtpConnectionPicker picker)
    : wxDialog(parent, wxID_ANY, ToWx(kBookmarkEditorTitle), wxDefaultPosition, wxDefaultSize),
      sources(initial.sources),
      filters(initial.filters),
      pickFtpConnection(std::move(picker)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, wxS("Name:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  nameText = new wxTextCtrl(this, wxID_ANY, ToWx(initial.name));
  nameRow->Add(nameText, 1, wxALL, 5);
  sizer->Add(nameRow, 0, wxEXPAND);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxS("Sources:")), 0, wxALL, 5);
  sourceList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  sizer->Add(sourceList, 1, wxEXPAND | wxALL, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* addButton = new wxButton(this, wxID_ANY, wxS("Add Source"));
  editSourceButton = new wxButton(this, wxID_ANY, wxS("Edit Source"));
  removeSourceButton = new wxButton(this, wxID_ANY, wxS("Remove Source"));
  for (wxButton* button : {addButton, editSourceButton, removeSourceButton}) buttons->Add(button, 0, wxALL, 5);
  sizer->Add(buttons, 0, wxALL, 5);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizer(sizer);
  SetSize(FromDIP(wxSize(600, 500)));
  CentreOnParent(wxBOTH);

  addButton->Bind(wxEVT_BUTTON, &AddBookmarkDialogNWay::OnAddSource, this);
  editSourceButton->Bind(wxEVT_BUTTON, &AddBookmarkDialogNWay::OnEditSource, this);
  removeSourceButton->Bind(wxEVT_BUTTON, &AddBookmarkDialogNWay::OnRemoveSource, this);
  sourceList->Bind(wxEVT_LISTBOX, &AddBookmarkDialogNWay::OnSourceSelected, this);
  // Clear and Append leave no line selected, so this first fill also disables edit and remove.
  RefreshSourceList();
}

AddBookmarkDialogNWay::~AddBookmarkDialogNWay() = default;

NWayBookmark AddBookmarkDialogNWay::GetBookmark() const {
  NWayBookmark bookmark;
  bookmark.name = FromWx(nameText->GetValue());
  bookmark.sources = sources;
  bookmark.filters = filters;
  return bookmark;
}

// Rebuilding drops the selection, so after each add, edit or remove both buttons are disabled
// again until the user selects a line.
void AddBookmarkDialogNWay::RefreshSourceList() {
  sourceList->Clear();
  for (const SourceLocation& source : sources) sourceList->Append(ToWx(BookmarkSourceLine(source)));
  UpdateButtons();
}

void AddBookmarkDialogNWay::UpdateButtons() {
  const bool selected = sourceList->GetSelection() != wxNOT_FOUND;
  editSourceButton->Enable(selected);
  removeSourceButton->Enable(selected);
}

void AddBookmarkDialogNWay::OnSourceSelected(wxCommandEvent&) { UpdateButtons(); }

// A new source starts from a default SourceLocation and is appended at the end; a cancelled dialog
// leaves sources unchanged.
void AddBookmarkDialogNWay::OnAddSource(wxCommandEvent&) {
  AddSourceDialog dialog(this, SourceLocation(), pickFtpConnection);
  if (dialog.ShowModal() != wxID_OK) return;
  sources.push_back(dialog.GetSourceLocation());
  RefreshSourceList();
}

void AddBookmarkDialogNWay::OnEditSource(wxCommandEvent&) {
  const int selection = sourceList->GetSelection();
  if (selection == wxNOT_FOUND) return;
  // The chosen entry opens as the source dialog's initial value and is replaced in place only on
  // wxID_OK, keeping its position in the order.
  SourceLocation& source = sources[static_cast<size_t>(selection)];
  AddSourceDialog dialog(this, source, pickFtpConnection);
  if (dialog.ShowModal() != wxID_OK) return;
  source = dialog.GetSourceLocation();
  RefreshSourceList();
}

void AddBookmarkDialogNWay::OnRemoveSource(wxCommandEvent&) {
  const int selection = sourceList->GetSelection();
  if (selection == wxNOT_FOUND) return;
  if (wxMessageBox(ToWx(kRemoveSourceQuestion), ToWx(kRemoveSourceCaption), wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  // selection indexes sources directly because line i shows sources[i]; erasing moves every later
  // source up one place, and the rebuilt list follows.
  sources.erase(sources.begin() + selection);
  RefreshSourceList();
}

}  // namespace Tarnwell
