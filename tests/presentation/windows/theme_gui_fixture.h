#pragma once
#include <gtest/gtest.h>

#include "presentation/theme_manager.h"
#include "support/test_support.h"

namespace Tarnwell {

// Window tests of the theme: the process's ThemeManager back in its first-use state (Light, no
// custom set), with the working folder, where its theme file lives, a fresh folder of the test.
class ThemeGuiTest : public ::testing::Test {
 protected:
  ThemeGuiTest() {
    theme.baseTheme = BaseTheme::Light;
    theme.current = MakeLightColours();
    theme.custom = ThemeColours();
    theme.hasCustom = false;
  }

  TestKit::ScopedTempDir dir;
  TestKit::ScopedWorkingDirectory cwd{dir.Path()};
  ThemeManager& theme = *ThemeManager::Instance();
};

}  // namespace Tarnwell
