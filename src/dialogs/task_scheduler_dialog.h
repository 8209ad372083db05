#pragma once
#include <wx/dialog.h>

#include "dialogs/model/task_scheduler_model.h"

class wxButton;
class wxListCtrl;
class wxListEvent;

namespace Tarnwell {

// "Scheduled Scripts": the scheduler's tasks whose names begin with kTaskNamePrefix, with Add...,
// Remove, Run Now and Close. Every change goes through the scheduler given, which must outlive
// the dialog. Callers build it on their stack and show it with ShowModal; the result is not used.
class TaskSchedulerDialog : public wxDialog {
 public:
  TaskSchedulerDialog(wxWindow* parent, TaskScheduler& scheduler);

 private:
  // Rebuilds the rows from the model's tasks.
  void RefreshList();
  // Refills the model's tasks from the scheduler.
  void LoadTasks();
  // After a change through the model: its failure box, or else the rows afresh.
  void ShowFailureOrRefresh(const std::optional<BoxText>& failure);
  // The first selected row, or -1.
  long SelectedRow() const;
  // Remove and Run Now act on the selected row, so they are enabled only while there is one.
  void UpdateButtons();

  void OnAdd(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnRunNow(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnSelectionChanged(wxListEvent& event);

  TaskSchedulerModel model;
  wxListCtrl* list = nullptr;
  wxButton* addButton = nullptr;
  wxButton* removeButton = nullptr;
  wxButton* runNowButton = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
