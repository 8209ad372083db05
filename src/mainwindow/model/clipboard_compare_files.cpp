/*
 * Writes the two clipboard texts into a new private folder for the diff viewer and ties the
 * folder's life to one object. Write is the only way to build the object, and its destructor
 * removes the whole folder tree.
 */
#include "mainwindow/model/clipboard_compare_files.h"

#include "analysis/line_endings.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"

namespace Tarnwell {

ClipboardCompareFiles::ClipboardCompareFiles(std::string folderPath)
    : folder(std::move(folderPath)),
      pathA(folder + "/twl_clipboard_A.txt"),
      pathB(folder + "/twl_clipboard_B.txt") {}

ClipboardCompareFiles::~ClipboardCompareFiles() { RemoveTree(folder); }

std::unique_ptr<ClipboardCompareFiles> ClipboardCompareFiles::Write(std::string_view textA, std::string_view textB,
                                                                   std::string& error) {
  const std::string parent = ProcessTempFolder();
  // Without a process temp folder no subfolder is attempted, so both cases end in the same error.
  const std::string folder = parent.empty() ? "" : MakePrivateFolderIn(parent, "twl_clipboard_");
  if (folder.empty()) {
    error = "no private temporary folder could be created";
    return nullptr;
  }
  // The object owns the folder before any file is written, so a failed write below still removes
  // the folder when files goes out of scope.
  std::unique_ptr<ClipboardCompareFiles> files(new ClipboardCompareFiles(folder));
  if (!WriteFileAtomically(files->pathA, textA, &error, 0600) ||
      !WriteFileAtomically(files->pathB, textB, &error, 0600))
    return nullptr;  // the destructor removes the folder
  return files;
}

std::string ClipboardPaneText(std::string_view text) { return NormalizeLineEndings(std::string(text)); }

std::string ClipboardWriteFailedMessage(const std::string& error) {
  return "The texts could not be written for comparison: " + error;
}

}  // namespace Tarnwell
