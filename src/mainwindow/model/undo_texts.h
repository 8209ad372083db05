#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/box_text.h"

namespace Tarnwell {

// The texts of the undo command and its menu entry, and of the file-manager integration
// command.

// "&Undo \"<description>\"\tCtrl+Z" when there is something to undo, else "&Undo\tCtrl+Z".
std::string UndoMenuText(bool canUndo, const std::string& description);

// The question before an undo ("Undo File Operation").
inline constexpr const char* kUndoQuestionCaption = "Undo File Operation";
std::string UndoQuestionText(const std::string& description);

// "Undo" / "Undo complete. %d file(s) restored.". When some files could not be restored
// (unrestored, their paths), a warning that names up to 10 of them and the folder that keeps
// their earlier contents.
BoxText UndoDoneBox(int32_t restored, const std::vector<std::string>& unrestored = {},
                    const std::string& backupFolder = {});

// The question before installing or removing the folder verbs; the removal's has the
// question icon, the installation's the information icon.
struct ShellIntegrationQuestion {
  std::string caption;
  std::string message;
  bool questionIcon = false;
};
ShellIntegrationQuestion ShellIntegrationOffer(bool registered);

// What the change did: "Done" with the removal's or the installation's text, or "Error".
BoxText ShellIntegrationResultBox(bool wasRegistered, bool succeeded);

}  // namespace Tarnwell
