/*
 * Builds the fixed texts of the undo command and of the file-manager integration command: the menu
 * entry, the confirming question and the result boxes. Each text comes only from the few values
 * the caller passes in.
 */
#include "mainwindow/model/undo_texts.h"

namespace Tarnwell {

std::string UndoMenuText(bool canUndo, const std::string& description) {
  return canUndo ? "&Undo \"" + description + "\"\tCtrl+Z" : "&Undo\tCtrl+Z";
}

std::string UndoQuestionText(const std::string& description) {
  return "Undo \"" + description +
         "\"?\n\nThis will restore all files that were overwritten or deleted by that operation.";
}

// Names at most kNamed paths, so with 12 unrestored files the box lists the first 10, then an
// ellipsis line, and takes the warning icon.
BoxText UndoDoneBox(int32_t restored, const std::vector<std::string>& unrestored, const std::string& backupFolder) {
  std::string text = "Undo complete. " + std::to_string(restored) + " file(s) restored.";
  // When every file came back, the box keeps BoxText's default icon and has no list.
  if (unrestored.empty()) return {text, "Undo"};
  constexpr size_t kNamed = 10;
  text += "\n\n" + std::to_string(unrestored.size()) + " file(s) could not be restored:";
  for (size_t i = 0; i < unrestored.size() && i < kNamed; ++i) text += "\n" + unrestored[i];
  if (unrestored.size() > kNamed) text += "\n\u2026";
  text += "\n\nTheir earlier contents are kept in " + backupFolder + ".";
  return {text, "Undo", BoxIcon::Warning};
}

ShellIntegrationQuestion ShellIntegrationOffer(bool registered) {
  // The registered flag picks the removal question, which is the one that sets questionIcon;
  // otherwise the installation question is returned.
  if (registered) {
    return {"Remove Shell Integration",
            "Tarnwell is currently registered in the file manager's context menu.\n\n"
            "Click OK to remove it, or Cancel to keep it.",
            true};
  }
  return {"Install Shell Integration",
          "This will add \"Compare with Tarnwell\" to the file manager's Open With menu for folders.\n\n"
          "Click OK to install, or Cancel to skip.",
          false};
}

BoxText ShellIntegrationResultBox(bool wasRegistered, bool succeeded) {
  // Failure is checked first, so wasRegistered only chooses between the two success texts.
  if (!succeeded) return {"Operation failed. Check that your applications folder is writable.", "Error", BoxIcon::Error};
  if (wasRegistered) return {"Shell integration removed successfully.", "Done"};
  return {"Shell integration installed.\n\nRight-click any folder in your file manager and choose Open With to use it.",
          "Done"};
}

}  // namespace Tarnwell
