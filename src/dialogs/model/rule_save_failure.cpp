/*
 * Builds the "Save Failed" sentence for a rule file: it points at HOME when the path is empty,
 * otherwise at the path, its folder and the log.
 */
#include "dialogs/model/rule_save_failure.h"

namespace Tarnwell {

std::string RuleSaveFailureText(const std::string& what, const std::string& path) {
  if (path.empty()) return what + " could not be saved: the configuration folder is unknown. Check that HOME is set.";
  return what + " could not be saved to " + path +
         ". Check that the folder can be written and that the file can be read; the log says more.";
}

}  // namespace Tarnwell
