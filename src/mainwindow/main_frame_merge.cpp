// Merging the selected row's versions: Three-Way Merge (6029) against a BASE file the user
// picks, and N-Way Merge (6030) of every source's version. Both save only after the merge
// dialog ended with Save, every conflict resolved.
#include <wx/filedlg.h>

#include <filesystem>

#include "cli/source_copies.h"
#include "dialogs/show_box.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/command_context.h"
#include "mainwindow/model/merge_selected_result.h"
#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"
#include "viewer/base_selection_dialog.h"
#include "viewer/merge_dialog_nway.h"

namespace Tarnwell {
namespace {

// The merge dialog over inputs; its merged text when it ended with Save and no conflict left open.
std::optional<std::string> RunMergeDialog(wxWindow* parent, const std::string& fileName, const MergeInputs& inputs,
                                          BaseMode baseMode, uint64_t baseIndex) {
  MergeDialogNWay dialog(parent, fileName, inputs.texts, inputs.labels, baseMode, baseIndex);
  if (dialog.ShowModal() != wxID_OK || !dialog.AllConflictsResolved()) return std::nullopt;
  return dialog.GetMergedText();
}

// Where the user saves the merge, the row's file name offered (GTK's chooser would read the
// folders of the whole relative path as folders to go to); empty after Cancel.
std::string PickMergeTarget(wxWindow* parent, const std::string& relativePath) {
  const std::string name = std::filesystem::path(relativePath).filename().string();
  wxFileDialog picker(parent, ToWx(kSaveMergedResultMessage), wxString(), ToWx(name),
                      ToWx(GtkFileDialogWildcard(kMergeFileWildcard)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  return picker.ShowModal() == wxID_OK ? FromWx(picker.GetPath()) : std::string();
}

}  // namespace

void MainFrame::OnThreeWayMergeSelected(wxCommandEvent&) {
  CommandContext context = MakeCommandContext();
  if (!context.selected) return;
  const ComparisonResult& row = *context.selected;
  // Declared first, so fetched copies stay readable until the command ends.
  SourceCopies providers(context.lastRunSources);
  const std::optional<ThreeWayVersions> versions = PickThreeWayVersions(row, providers);
  if (!versions) {
    ShowBox(TooFewVersionsBox(), this);
    return;
  }
  wxFileDialog basePicker(this, ToWx(kSelectBaseFileMessage), wxString(), wxString(),
                          ToWx(GtkFileDialogWildcard(kMergeFileWildcard)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (basePicker.ShowModal() != wxID_OK) return;
  const MergeInputs inputs = ReadThreeWayInputs(FromWx(basePicker.GetPath()), *versions);
  if (inputs.refusal) {
    ShowBox(*inputs.refusal, this);
    return;
  }
  const std::optional<std::string> merged = RunMergeDialog(this, row.relativePath, inputs, BaseMode::FirstSource, 0);
  if (!merged) return;
  const std::string target = PickMergeTarget(this, row.relativePath);
  if (target.empty()) return;
  const std::vector<std::string> sides(inputs.texts.begin() + 1, inputs.texts.end());
  ShowBox(SaveMergedFile(target, MergedFileBytes(*merged, sides), ThreeWayMergeDoneBox()), this);
}

void MainFrame::OnNWayMergeSelected(wxCommandEvent&) {
  CommandContext context = MakeCommandContext();
  if (!context.selected) return;
  const ComparisonResult& row = *context.selected;
  if (context.lastRunSources.size() < 2) {
    ShowBox(TooFewSourcesBox(), this);
    return;
  }
  SourceCopies providers(context.lastRunSources);
  const MergeInputs inputs = GatherNWayInputs(row, context.lastRunSources, providers);
  if (inputs.refusal) {
    ShowBox(*inputs.refusal, this);
    return;
  }
  BaseSelectionDialog baseChoice(this, inputs.labels, inputs.paths);
  if (baseChoice.ShowModal() != wxID_OK) return;
  const std::optional<std::string> merged =
      RunMergeDialog(this, row.relativePath, inputs, baseChoice.baseMode, baseChoice.baseIndex);
  if (!merged) return;
  const std::string target = PickMergeTarget(this, row.relativePath);
  if (target.empty()) return;
  ShowBox(SaveMergedFile(target, MergedFileBytes(*merged, inputs.texts), NWayMergeDoneBox(inputs.texts.size(), target)),
          this);
}

}  // namespace Tarnwell
