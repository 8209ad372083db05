/*
 * Runs the bookmark manager: the constructor lays out a single-selection list with Add, Edit,
 * Remove and Close buttons, then binds the handlers and fills the list. Each handler opens
 * AddBookmarkDialogNWay or a confirmation box, changes the store by the selected index, and passes
 * through SaveAndRefresh. SaveAndRefresh writes the store and rebuilds every line from it, so
 * after each refresh line i shows store entry i. UpdateButtons runs after every refresh and
 * selection change, and it enables Edit and Remove only while a line is selected.
 */
#include "viewer/bookmark_dialog_nway.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <utility>

#include "engine/bookmark_store.h"
#include "platform/gui/text_edge.h"
#include "viewer/add_bookmark_dialog_nway.h"
#include "viewer/model/bookmark_dialog_texts.h"

namespace Tarnwell {

BookmarkDialogNWay::BookmarkDialogNWay(wxWindow* parent, BookmarkStore& bookmarks, FtpConnectionPicker picker)
    : wxDialog(parent, wxID_ANY, ToWx(kBookmarkManagerTitle), wxDefaultPosition, wxDefaultSize),
      store(bookmarks),
      pickFtpConnection(std::move(picker)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  bookmarkList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  sizer->Add(bookmarkList, 1, wxEXPAND | wxALL, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* addButton = new wxButton(this, wxID_ANY, wxS("&Add"));
  editButton = new wxButton(this, wxID_ANY, wxS("&Edit"));
  removeButton = new wxButton(this, wxID_ANY, wxS("&Remove"));
  // Close carries wxID_OK, so the dialog's default OK handling ends it; no handler of its own is
  // bound.
  for (wxButton* button : {addButton, editButton, removeButton}) buttons->Add(button, 0, wxALL, 5);
  buttons->AddStretchSpacer(1);
  buttons->Add(new wxButton(this, wxID_OK, wxS("&Close")), 0, wxALL, 5);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
  SetSizer(sizer);
  SetSize(FromDIP(wxSize(500, 400)));
  CentreOnParent(wxBOTH);
  // GTK selects the first line of a list that takes the focus, which a new manager must not show.
  addButton->SetFocus();

  addButton->Bind(wxEVT_BUTTON, &BookmarkDialogNWay::OnAdd, this);
  editButton->Bind(wxEVT_BUTTON, &BookmarkDialogNWay::OnEdit, this);
  removeButton->Bind(wxEVT_BUTTON, &BookmarkDialogNWay::OnDelete, this);
  // A double-click goes to the same handler as the Edit button, which works on the list's current
  // selection.
  bookmarkList->Bind(wxEVT_LISTBOX_DCLICK, &BookmarkDialogNWay::OnEdit, this);
  bookmarkList->Bind(wxEVT_LISTBOX, &BookmarkDialogNWay::OnSelectionChanged, this);
  // Nothing is selected yet, so this leaves Edit and Remove disabled.
  RefreshList();
}

BookmarkDialogNWay::~BookmarkDialogNWay() = default;

void BookmarkDialogNWay::RefreshList() {
  // Clear also drops the selection, so the UpdateButtons call below disables Edit and Remove after
  // every refresh.
  bookmarkList->Clear();
  for (size_t i = 0; i < store.Count(); ++i) bookmarkList->Append(ToWx(BookmarkLine(store.Get(i))));
  UpdateButtons();
}

void BookmarkDialogNWay::UpdateButtons() {
  const bool selected = bookmarkList->GetSelection() != wxNOT_FOUND;
  editButton->Enable(selected);
  removeButton->Enable(selected);
}

void BookmarkDialogNWay::OnSelectionChanged(wxCommandEvent&) { UpdateButtons(); }

void BookmarkDialogNWay::OnAdd(wxCommandEvent&) {
  // The editor starts on an empty bookmark; the store is changed only when the editor ends with
  // OK.
  AddBookmarkDialogNWay editor(this, NWayBookmark{}, pickFtpConnection);
  if (editor.ShowModal() != wxID_OK) return;
  store.Add(editor.GetBookmark());
  SaveAndRefresh();
}

void BookmarkDialogNWay::OnEdit(wxCommandEvent&) {
  const int selection = bookmarkList->GetSelection();
  if (selection == wxNOT_FOUND) return;
  // Past the wxNOT_FOUND check the selection is non-negative, and the lines were built from the
  // store in order, so it indexes the same bookmark there.
  const size_t index = static_cast<size_t>(selection);
  AddBookmarkDialogNWay editor(this, store.Get(index), pickFtpConnection);
  if (editor.ShowModal() != wxID_OK) return;
  // Removing and then adding, instead of replacing in place, puts the edited bookmark at the end
  // of the store and of the refilled list.
  store.Remove(index);
  store.Add(editor.GetBookmark());
  SaveAndRefresh();
}

void BookmarkDialogNWay::OnDelete(wxCommandEvent&) {
  const int selection = bookmarkList->GetSelection();
  if (selection == wxNOT_FOUND) return;
  const size_t index = static_cast<size_t>(selection);
  // The question names the bookmark; any answer but Yes leaves the store untouched.
  const int answer = wxMessageBox(ToWx(DeleteBookmarkQuestion(store.Get(index).name)), ToWx(kConfirmDeleteCaption),
                                  wxYES_NO | wxICON_QUESTION, this);
  if (answer != wxYES) return;
  store.Remove(index);
  SaveAndRefresh();
}

void BookmarkDialogNWay::SaveAndRefresh() {
  // A failed write only shows the box: the store keeps the change and the list is refilled either
  // way.
  if (!store.Save())
    wxMessageBox(ToWx(BookmarkSaveFailedText(store.FilePath())), ToWx(kBookmarkSaveFailedCaption),
                 wxOK | wxICON_ERROR, this);
  RefreshList();
}

}  // namespace Tarnwell
