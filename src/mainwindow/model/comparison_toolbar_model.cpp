/*
 * Picks the pressed blue look for the toggle whose filter mode is the chosen one, and the plain
 * look for every other toggle.
 */
#include "mainwindow/model/comparison_toolbar_model.h"

namespace Tarnwell {

FilterToggleLook LookOfFilterToggle(ResultFilterMode toggle, ResultFilterMode chosen) {
  if (toggle == chosen) return {true, {58, 120, 200}, {255, 255, 255}};
  return {false, kToolbarBackground, {0, 0, 0}};
}

}  // namespace Tarnwell
