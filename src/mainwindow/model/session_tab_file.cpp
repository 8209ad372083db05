/*
 * Words the prompts for closing and saving a session tab and builds the tab file's plain key=value
 * text. It writes that text with WriteFileAtomically and logs a warning when the write fails.
 */
#include "mainwindow/model/session_tab_file.h"

#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {

std::string UnsavedSessionTabText(const std::string& name) {
  return "Session '" + name + "' has unsaved changes. Save before closing?";
}

std::string SessionTabNotSavedText(const std::string& path) {
  return "The session could not be saved to " + path + ". The tab stays open.";
}

std::string SessionTabFileText(const std::string& name, const std::vector<SourceLocation>& sources) {
  std::string text = "# Tarnwell session\nname=" + name + "\n";
  // Each source adds one line, in order; with two sources the file has four lines.
  for (const SourceLocation& source : sources) text += "source=" + source.location + "\n";
  return text;
}

bool WriteSessionTabFile(const std::string& path, const std::string& name, const std::vector<SourceLocation>& sources) {
  if (WriteFileAtomically(path, SessionTabFileText(name, sources))) return true;
  Logger::Instance().Warning("WorkspaceManager: cannot write session to " + path);
  return false;
}

}  // namespace Tarnwell
