// Wildcards handed to GTK's file chooser: "*.*" means every file there too.
#include "platform/file_dialog_wildcard.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Only a whole *.* pattern, alone or after a separator, becomes *. A *.* inside a filter's
// parenthesised label stays as typed, and patterns with a real extension pass unchanged.
TEST(FileDialogWildcardTest, EveryStarDotStarPatternMatchesNamesWithoutADot) {
  const struct {
    const char* windows;
    const char* gtk;
  } cases[] = {
      {"*.*", "*"},
      {"All files (*.*)|*.*", "All files (*.*)|*"},
      {"ZIP files (*.zip)|*.zip|All files (*.*)|*.*", "ZIP files (*.zip)|*.zip|All files (*.*)|*"},
      {"Text (*.txt;*.*)|*.txt;*.*", "Text (*.txt;*.*)|*.txt;*"},
      {"Patch files (*.patch;*.diff)|*.patch;*.diff", "Patch files (*.patch;*.diff)|*.patch;*.diff"},
      {"*.xlsx", "*.xlsx"},
  };
  for (const auto& c : cases) EXPECT_EQ(GtkFileDialogWildcard(c.windows), c.gtk) << c.windows;
}

}  // namespace
}  // namespace Tarnwell
