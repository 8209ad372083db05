/*
 * Builds a fresh heap menu whose item ids are the ones the dialog's event table routes to
 * OnOpenFile, OnViewDiff, OnCopyFile, OnDeleteFile, OnShowInExplorer and OnCopyPath.
 */
#include "compare/similarity_result_menu.h"

#include <wx/menu.h>

#include "compare/similarity_search_dialog.h"

namespace Tarnwell {

wxMenu* NewResultMenu() {
  auto* menu = new wxMenu;
  menu->Append(SimilaritySearchDialog::kOpenFileId, wxS("Open File"));
  menu->Append(SimilaritySearchDialog::kViewDiffId, wxS("View Diff"));
  menu->AppendSeparator();
  menu->Append(SimilaritySearchDialog::kCopyFileId, wxS("Copy File..."));
  menu->Append(SimilaritySearchDialog::kDeleteFileId, wxS("Delete File"));
  menu->AppendSeparator();
  menu->Append(SimilaritySearchDialog::kShowInExplorerId, wxS("Show in File Manager"));
  menu->Append(SimilaritySearchDialog::kCopyPathId, wxS("Copy Path"));
  return menu;
}

}  // namespace Tarnwell
