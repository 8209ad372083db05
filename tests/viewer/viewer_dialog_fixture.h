#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "platform/settings_store.h"
#include "support/test_support.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// Files of a few lines in a temp folder, and the viewer windows built over them; every window a
// test opened is destroyed after it.
class ViewerDialogFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (NWayDiffViewerDialog* dialog : dialogs_) dialog->Destroy();
    GuiTest::Pump();
  }

  std::string File(const std::string& name, const std::string& content) {
    const std::string path = dir_ / name;
    TestKit::WriteFile(path, content);
    return path;
  }

  // The window as the opener builds it, not yet shown, destroyed after the test.
  NWayDiffViewerDialog* Build(const std::vector<std::string>& paths, const std::string& fileName,
                              const std::vector<std::string>& labels = {}, bool minorDifference = false) {
    auto* dialog = new NWayDiffViewerDialog(nullptr, paths, labels, fileName, minorDifference);
    dialogs_.push_back(dialog);
    return dialog;
  }

  // dialog shown without a modal loop.
  static NWayDiffViewerDialog* Show(NWayDiffViewerDialog* dialog) {
    dialog->Show();
    GuiTest::Pump();
    return dialog;
  }

  // The window as the opener builds it, shown without a modal loop.
  NWayDiffViewerDialog* Open(const std::vector<std::string>& paths, const std::string& fileName,
                             const std::vector<std::string>& labels = {}, bool minorDifference = false) {
    return Show(Build(paths, fileName, labels, minorDifference));
  }

  // The text of the settings file the viewer reads its options from and writes them to.
  static std::string SettingsFile() { return TestKit::ReadFile(SettingsStore::Instance().FilePath()); }

  TestKit::ScopedTempDir dir_;
  std::vector<NWayDiffViewerDialog*> dialogs_;
};

}  // namespace Tarnwell
