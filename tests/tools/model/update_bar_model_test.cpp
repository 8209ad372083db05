// The rules behind the update bar: which offered versions are newer, the colours of the four
// message kinds, what a click does and what each result of an attempt shows.
#include "tools/model/update_bar_model.h"

#include <gtest/gtest.h>

#include "tools/model/auto_updater.h"
#include "tools/model/version_order.h"

namespace Tarnwell {
namespace {

// Each row gives an offered version, the current one and whether the offered one counts as newer.
// Components compare as numbers, so "1.10.0" beats "1.9.3" because 10 > 9, and "01.09.003" equals
// "1.9.3" because the leading zeros drop. A trailing ".0" adds nothing, while ".1" does. A suffix
// such as "b", or a component that is not digits, counts as newer only on the offered side. An
// empty or "." offer is never newer, and a first component far past any integer type still counts
// as newer.
TEST(VersionOrder, ComponentsCompareAsNumbersWhereBothAreDigits) {
  const struct {
    const char* offered;
    const char* current;
    bool newer;
  } cases[] = {
      {"1.9.3", "1.9.3", false},   {"", "1.9.3", false},         {"1.9.4", "1.9.3", true},
      {"1.9.3.1", "1.9.3", true},  {"1.10.0", "1.9.3", true},    {"1.9.2", "1.9.3", false},
      {"1.9", "1.9.3", false},     {"1.9.3.0", "1.9.3", false},  {"2", "1.9.3", true},
      {"01.09.003", "1.9.3", false}, {"1.9.10", "1.9.9", true},  {"1.9.3", "1.10.0", false},
      {"1.9.3b", "1.9.3", true},   {"1.9.3", "1.9.3b", false},   {"1.9.x", "1.9.3", true},
      {"99999999999999999999999.0", "1.9.3", true},              {".", "1.9.3", false},
  };
  // Streaming both strings into the failure message names the failing row, because one loop covers
  // every case.
  for (const auto& c : cases) EXPECT_EQ(IsNewerVersion(c.offered, c.current), c.newer) << c.offered << " vs " << c.current;
}

// The last row passes 7, which is none of the four named kinds, and expects it to get the same
// background and text pair as the info kind.
TEST(UpdateBarModel, KindsHaveTheirColours) {
  const struct {
    int kind;
    RgbColour background;
    RgbColour text;
  } cases[] = {
      {kUpdateMessageInfo, {173, 216, 230}, {0, 51, 102}},
      {kUpdateMessageWarning, {255, 243, 205}, {102, 77, 3}},
      {kUpdateMessageError, {255, 205, 210}, {139, 0, 0}},
      {kUpdateMessageSuccess, {200, 230, 201}, {27, 94, 32}},
      {7, {173, 216, 230}, {0, 51, 102}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpdateBarColoursOf(c.kind).background, c.background) << c.kind;
    EXPECT_EQ(UpdateBarColoursOf(c.kind).text, c.text) << c.kind;
  }
}

// When the first argument is true, the owner's click action runs whatever the link and version
// hold. Otherwise an empty link gives nothing even when a version is present. A link with no
// version opens the download page, and only a link plus a version starts the update.
TEST(UpdateBarModel, ClickRunsTheOwnersActionElseOpensOrUpdates) {
  EXPECT_EQ(UpdateClickOf(true, "", ""), UpdateClick::kRunClickAction);
  EXPECT_EQ(UpdateClickOf(true, "https://h/u.zip", "2.0"), UpdateClick::kRunClickAction);
  EXPECT_EQ(UpdateClickOf(false, "", "2.0"), UpdateClick::kNothing);
  EXPECT_EQ(UpdateClickOf(false, "https://h/u.zip", ""), UpdateClick::kOpenDownloadPage);
  EXPECT_EQ(UpdateClickOf(false, "https://h/u.zip", "2.0"), UpdateClick::kStartUpdate);
}

TEST(UpdateBarModel, EachResultShowsItsOutcome) {
  // A started update reports success, asks for a restart and leaves the button disabled.
  const UpdateResultView started = UpdateResultViewOf(kUpdateStarted);
  EXPECT_EQ(started.message, "Update applied! Restarting...");
  EXPECT_EQ(started.kind, kUpdateMessageSuccess);
  EXPECT_TRUE(started.restart);
  EXPECT_FALSE(started.enableButton);

  // "Not newer" is informational: the button is hidden and nothing restarts.
  const UpdateResultView current = UpdateResultViewOf(kUpdateNotNewer);
  EXPECT_EQ(current.message, "Already up to date.");
  EXPECT_EQ(current.kind, kUpdateMessageInfo);
  EXPECT_FALSE(current.showButton);
  EXPECT_FALSE(current.restart);

  // The three named failure codes and the unknown codes -1 and 99 all map to the same view, so any
  // unlisted result is treated as a failure.
  for (int code : {kUpdateDownloadFailed, kUpdatePackageFailed, kUpdateScriptFailed, -1, 99}) {
    const UpdateResultView failed = UpdateResultViewOf(code);
    EXPECT_EQ(failed.message, "Auto-update failed. Click to download manually.") << code;
    EXPECT_EQ(failed.kind, kUpdateMessageError) << code;
    // A failure shows and enables the button, and it also sets forgetVersion.
    EXPECT_TRUE(failed.showButton && failed.enableButton && failed.forgetVersion) << code;
    EXPECT_EQ(failed.buttonLabel, "Download") << code;
    EXPECT_FALSE(failed.restart) << code;
  }
}

}  // namespace
}  // namespace Tarnwell
