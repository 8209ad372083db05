// The checksum panel and the benchmark window under Xvfb: digests against sha256sum and md5sum,
// errors that keep the fields, a start while busy ignored, a panel destroyed during a
// computation, and a benchmark run that cannot be closed until it is done.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <chrono>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "platform/temp_folder.h"
#include "support/test_support.h"
#include "tools/benchmark_dialog.h"
#include "tools/checksum_panel.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;

// Reference digests come from the system tools, not the code under test: the first field of their
// output, without its line feed.
std::string DigestOf(const std::string& tool, const std::string& path) {
  return RunShell(tool + " " + ShellQuote(path) + " | cut -d' ' -f1 | tr -d '\\n'").out;
}

struct PanelView {
  explicit PanelView(ChecksumPanel* panel) : panel(panel) {
    const std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(panel);
    sha256 = fields.at(0);
    md5 = fields.at(1);
    buttons = ChildrenOf<wxButton>(panel);
    // The status label is taken to be the last static text the panel creates.
    status = ChildrenOf<wxStaticText>(panel).back();
  }
  wxButton* Button(int id) const {
    for (wxButton* button : buttons)
      if (button->GetId() == id) return button;
    return nullptr;
  }
  // The result returns through the event loop, so events are pumped until the panel is idle; false
  // after 30 s.
  bool Finish() const {
    return GuiTest::PumpUntil([this] { return !panel->IsBusy(); }, std::chrono::milliseconds(30000));
  }

  ChecksumPanel* panel;
  wxTextCtrl* sha256 = nullptr;
  wxTextCtrl* md5 = nullptr;
  std::vector<wxButton*> buttons;
  wxStaticText* status = nullptr;
};

std::string ClipboardText() {
  if (!wxTheClipboard->Open()) return "(clipboard not open)";
  wxTextDataObject data;
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  // No text yields an empty string, which never equals a digest, so a missing copy fails the
  // comparison.
  return got ? FromWx(data.GetText()) : std::string();
}

TEST(ChecksumPanelTest, ShowsTheDigestsAndKeepsThemThroughAnError) {
  ScopedTempDir dir;
  const std::string file = dir / "data.bin";
  // 200000 random bytes, so neither digest can match a constant or earlier value.
  ASSERT_EQ(RunShell("head -c 200000 /dev/urandom > " + ShellQuote(file)).exitCode, 0);
  auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Checksums"), wxDefaultPosition, wxSize(760, 150));
  auto* panel = new ChecksumPanel(frame);
  PanelView view(panel);
  frame->Show();

  // With no file set, the start button (8001) does nothing: the panel stays idle and the status
  // stays empty.
  GuiTest::SendButton(view.Button(8001));  // no file yet: nothing happens
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_EQ(FromWx(view.status->GetLabel()), "");

  panel->SetFilePath(file);
  GuiTest::SendButton(view.Button(8001));
  EXPECT_EQ(FromWx(view.status->GetLabel()), "Computing...");
  // All three buttons are disabled during the computation, so neither a second start nor a copy of
  // stale digests is possible.
  for (int id : {7999, 8000, 8001}) EXPECT_FALSE(view.Button(id)->IsEnabled()) << id;
  ASSERT_TRUE(view.Finish());
  EXPECT_EQ(FromWx(view.sha256->GetValue()), DigestOf("sha256sum", file));
  EXPECT_EQ(FromWx(view.md5->GetValue()), DigestOf("md5sum", file));
  for (int id : {7999, 8000, 8001}) EXPECT_TRUE(view.Button(id)->IsEnabled()) << id;
  // Judging by the clipboard, 8000 copies the MD5 field and 7999 the SHA256 field.
  GuiTest::SendButton(view.Button(8000));
  EXPECT_EQ(ClipboardText(), DigestOf("md5sum", file));
  GuiTest::SendButton(view.Button(7999));
  EXPECT_EQ(ClipboardText(), DigestOf("sha256sum", file));
  GuiTest::SaveScreenshot(frame, "checksum_panel");

  // A missing file fails: the earlier digests stay in the fields, both copy buttons stay disabled,
  // and only the start button is enabled again.
  panel->StartHashing(dir / "missing");
  ASSERT_TRUE(view.Finish());
  EXPECT_EQ(FromWx(view.status->GetLabel()), "Error: SHA256 computation failed");
  EXPECT_EQ(FromWx(view.sha256->GetValue()), DigestOf("sha256sum", file));
  EXPECT_FALSE(view.Button(7999)->IsEnabled());
  EXPECT_FALSE(view.Button(8000)->IsEnabled());
  EXPECT_TRUE(view.Button(8001)->IsEnabled());
  frame->Destroy();
  GuiTest::Pump();
}

TEST(ChecksumPanelTest, AStartWhileBusyIsIgnoredAndAGonePanelGetsNoResult) {
  ScopedTempDir dir;
  const std::string large = dir / "large.bin";
  const std::string small = dir / "small.txt";
  // truncate makes a 256 MiB file without writing its data, large enough that the hash is still
  // running when the next calls arrive.
  ASSERT_EQ(RunShell("truncate -s 256M " + ShellQuote(large) + " && printf x > " + ShellQuote(small)).exitCode, 0);

  auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Checksums"));
  auto* panel = new ChecksumPanel(frame);
  PanelView view(panel);
  panel->StartHashing(large);
  panel->StartHashing(small);  // ignored: the first computation runs
  // Finishing with the large file's digest shows the second start was dropped rather than queued
  // or switched to.
  ASSERT_TRUE(view.Finish());
  EXPECT_EQ(FromWx(view.sha256->GetValue()), DigestOf("sha256sum", large));

  // Closed in the middle of a computation: the result is dropped, nothing touches the panel.
  panel->StartHashing(large);
  ASSERT_TRUE(panel->IsBusy());
  // The frame is destroyed while the worker still runs; the three seconds of pumping give it time
  // to finish and post its result, which must be dropped rather than reach the freed panel.
  frame->Destroy();
  GuiTest::Pump();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < until) GuiTest::Pump();
}

TEST(BenchmarkDialogTest, RunsEveryPassAndStaysOpenUntilDone) {
  // The weak reference becomes null when the dialog destroys itself, which is how the last check
  // sees the close.
  wxWeakRef<BenchmarkDialog> dialog(new BenchmarkDialog(nullptr));
  dialog->Show();
  wxTextCtrl* log = ChildrenOf<wxTextCtrl>(dialog.get()).at(0);
  GuiTest::SendButton(dialog->FindWindow(wxID_OK));
  EXPECT_TRUE(dialog->IsRunning());
  EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(wxID_CLOSE)->IsEnabled());
  // Close returns false because the running dialog vetoes it; the pump and the next assertion show
  // it was not destroyed later either.
  EXPECT_FALSE(dialog->Close());  // vetoed while the run is active
  GuiTest::Pump();
  ASSERT_TRUE(dialog);

  ASSERT_TRUE(GuiTest::PumpUntil([&dialog] { return !dialog->IsRunning(); }, std::chrono::milliseconds(120000)));
  const std::vector<std::string> lines = TestKit::Lines(FromWx(log->GetValue()));
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("Machine: ", 0), 0u);
  EXPECT_EQ(lines[5].substr(0, 10), "1         ");
  EXPECT_EQ(lines[5].substr(38), "1.00x");
  EXPECT_EQ(lines[8].substr(0, 10), "8         ");
  EXPECT_NE(FromWx(log->GetValue()).find("\nBest: "), std::string::npos);
  // No twl_benchmark entry may remain in the system temp folder; "|| true" keeps grep's no-match
  // status from mattering, and only the empty output is checked.
  EXPECT_EQ(RunShell("ls -a " + ShellQuote(SystemTempFolder()) + " | grep twl_benchmark || true").out, "");
  GuiTest::SaveScreenshot(dialog.get(), "benchmark_dialog");

  // Once the run ends the Close button works and destroys the dialog, as the null weak reference
  // shows.
  GuiTest::SendButton(dialog->FindWindow(wxID_CLOSE));
  GuiTest::Pump();
  EXPECT_FALSE(dialog);
}

}  // namespace
}  // namespace Tarnwell
