/*
 * Shows the scheduler model's tasks in a single-selection report list, with buttons to add,
 * remove, run now and close. The constructor lays out the controls, has the model load its tasks,
 * then fills the list. Every change goes through the model, and ShowFailureOrRefresh either shows
 * the failure it returns or rebuilds the rows. Row i of the list always shows model.tasks[i], and
 * Remove and Run Now rely on that.
 */
#include "dialogs/task_scheduler_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "dialogs/new_task_dialog.h"
#include "dialogs/show_box.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The static event table routes by these ids. Close uses the stock wxID_CLOSE instead.
enum ControlId { kTaskListId = 8200, kAddId = 8201, kRemoveId = 8202, kRunNowId = 8203 };

}  // namespace

wxBEGIN_EVENT_TABLE(TaskSchedulerDialog, wxDialog)
  EVT_BUTTON(kAddId, TaskSchedulerDialog::OnAdd)
  EVT_BUTTON(kRemoveId, TaskSchedulerDialog::OnRemove)
  EVT_BUTTON(kRunNowId, TaskSchedulerDialog::OnRunNow)
  EVT_BUTTON(wxID_CLOSE, TaskSchedulerDialog::OnClose)
  EVT_LIST_ITEM_SELECTED(kTaskListId, TaskSchedulerDialog::OnSelectionChanged)
  EVT_LIST_ITEM_DESELECTED(kTaskListId, TaskSchedulerDialog::OnSelectionChanged)
wxEND_EVENT_TABLE()

TaskSchedulerDialog::TaskSchedulerDialog(wxWindow* parent, TaskScheduler& scheduler)
    : wxDialog(parent, wxID_ANY, wxS("Scheduled Scripts")), model(scheduler) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list = new wxListCtrl(this, kTaskListId, wxDefaultPosition, wxDefaultSize,
                        wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  // These widths are only starting values. WidenColumnsToTexts widens them on every refresh.
  const ListColumn columns[kTaskColumns] = {{"Name", 180}, {"Schedule", 100}, {"Time", 70}, {"Script", 300}};
  AppendListColumns(list, columns);
  sizer->Add(list, 1, wxEXPAND | wxALL, FromDIP(8));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addButton = new wxButton(this, kAddId, wxS("Add..."));
  buttons->Add(addButton, 0, wxRIGHT, FromDIP(6));
  removeButton = new wxButton(this, kRemoveId, wxS("Remove"));
  buttons->Add(removeButton, 0, wxRIGHT, FromDIP(6));
  runNowButton = new wxButton(this, kRunNowId, wxS("Run Now"));
  buttons->Add(runNowButton, 0);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CLOSE, wxS("Close")), 0);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  SetSizer(sizer);
  // Escape presses the Close button, so it also ends the dialog through OnClose.
  SetEscapeId(wxID_CLOSE);
  // The dialog starts at 680x400 DIP and grows only if the controls' best size needs more.
  wxSize size = FromDIP(wxSize(680, 400));
  size.IncTo(GetBestSize());
  SetSize(size);

  // LoadTasks must run first, because RefreshList reads model.tasks.
  LoadTasks();
  RefreshList();
}

void TaskSchedulerDialog::LoadTasks() { model.LoadTasks(); }

void TaskSchedulerDialog::RefreshList() {
  // Clearing and then appending in model order keeps row i matched to tasks[i].
  list->DeleteAllItems();
  for (const ScheduledTask& task : model.tasks) AppendListRow(list, TaskRowTexts(task));
  WidenColumnsToTexts(list);
  // The rebuilt list has no selection, so this disables Remove and Run Now.
  UpdateButtons();
}

void TaskSchedulerDialog::ShowFailureOrRefresh(const std::optional<BoxText>& failure) {
  // On failure the rows are left as they were.
  if (failure)
    ShowBox(*failure, this);
  else
    RefreshList();
}

long TaskSchedulerDialog::SelectedRow() const { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

void TaskSchedulerDialog::UpdateButtons() {
  const bool selected = SelectedRow() >= 0;
  removeButton->Enable(selected);
  runNowButton->Enable(selected);
}

void TaskSchedulerDialog::OnAdd(wxCommandEvent&) {
  NewTaskDialog dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  ShowFailureOrRefresh(model.Add(dialog.GetTask()));
}

void TaskSchedulerDialog::OnRemove(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  const ScheduledTask& task = model.tasks.at(static_cast<size_t>(row));
  // Answering No, or closing the box, keeps the task.
  if (wxMessageBox(ToWx(RemoveTaskQuestion(task)), wxS("Confirm"), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  ShowFailureOrRefresh(model.Remove(static_cast<size_t>(row)));
}

void TaskSchedulerDialog::OnRunNow(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  // RunNow always returns a box to show. The rows are not rebuilt afterwards.
  ShowBox(model.RunNow(static_cast<size_t>(row)), this);
}

void TaskSchedulerDialog::OnClose(wxCommandEvent&) {
  SetReturnCode(wxID_CLOSE);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_CLOSE);
}

// Both selecting and deselecting a row lead here, so the buttons follow the selection.
void TaskSchedulerDialog::OnSelectionChanged(wxListEvent&) { UpdateButtons(); }

}  // namespace Tarnwell
