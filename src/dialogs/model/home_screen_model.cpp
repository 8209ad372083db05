/*
 * Supplies the home screen's texts: each start choice's two-line label, the delete questions, and
 * the lookup from a choice's id to its action.
 */
#include "dialogs/model/home_screen_model.h"

namespace Tarnwell {

std::string StartChoiceLabel(const HomeStartChoice& choice) {
  return std::string(choice.title) + "\n" + choice.description;
}

HomeScreenAction StartActionOfId(int32_t id) {
  // The first choice with a matching id wins.
  for (const HomeStartChoice& choice : kHomeStartChoices)
    if (choice.id == id) return choice.action;
  // Any id that matches no choice falls back to skipping to the main window.
  return kHomeSkipToMain;
}

std::string DeleteSessionQuestion(const std::string& name) { return "Delete session \"" + name + "\"?"; }

std::string DeleteMenuQuestion(const std::string& name) { return "Delete \"" + name + "\"?"; }

}  // namespace Tarnwell
