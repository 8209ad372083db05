#pragma once
#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/model/file_list_pane_model.h"

class wxImageList;
class wxListEvent;
class wxStaticText;

namespace Tarnwell {

// A titled list of file-system entries (Name, Modified, Type, Size) with a folder or file icon and
// a row colour from each entry's status, sorted by the column heading the user clicks. It knows
// nothing of comparisons: the owner adds entries, reads the selection and receives activation and
// right click of an entry as its index in the current display order (rules:
// mainwindow/model/file_list_pane_model.h).
class FileListPane : public wxPanel {
 public:
  FileListPane(wxWindow* parent, const wxString& title, wxWindowID id = wxID_ANY);
  ~FileListPane() override;

  // Sets the title above the list; nothing else changes.
  void SetLabel(const wxString& label) override;

  // Removes every entry; the remembered sort column and direction stay.
  void Clear();

  // Appends an entry at the end of the list, unsorted until the next column click.
  void AddEntry(const std::string& name, std::optional<int64_t> modified, const std::string& type, uint64_t size,
                int32_t status, bool isDirectory, const std::string& fullPath);

  // The index of the selected entry, or -1 when nothing is selected.
  int GetSelectedIndex() const;

  // The entries in the order the list shows them.
  const std::vector<FileListEntry>& Entries() const { return entries; }

  std::function<void(int index)> onActivate;
  std::function<void(int index)> onRightClick;

 private:
  class EntryList;
  // Shows the entries in their new order; the selection is lost.
  void RebuildList();
  void OnColumnClick(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  void OnItemRightClick(wxListEvent& event);
  // Calls callback with the event's index when it names an entry.
  void RaiseForEntry(const std::function<void(int)>& callback, wxListEvent& event);

  wxStaticText* headerLabel = nullptr;
  EntryList* listCtrl = nullptr;  // a wxListCtrl
  wxImageList* imageList = nullptr;  // owned here: the list does not delete it
  std::vector<FileListEntry> entries;
  FileListSort sort;
};

}  // namespace Tarnwell
