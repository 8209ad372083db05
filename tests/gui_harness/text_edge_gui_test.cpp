// Text crossing into the windows: never through the locale, and what a GTK text pane refuses.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "gui_support/gui_test.h"
#include "platform/gui/text_edge.h"
#include "platform/pane_text.h"

namespace Tarnwell {
namespace {

// Checks the text edge in whatever locale is set now.
void ExpectTheSameConversions() {
  struct Case {
    std::string bytes;
    wxString shown;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", wxString(L"caf\u00E9")},  // UTF-8
      {"caf\xE9", wxString(L"caf\u00E9")},      // not UTF-8: Windows-1252
      {"\x80", wxString(L"\u20AC")},
      {"\x81", wxString(L"\u0081")},
      {"", wxString()},
  };
  for (const auto& c : cases) EXPECT_EQ(ToWx(c.bytes), c.shown) << c.bytes;
  for (std::string text : {"plain", "caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x99\x82", "a\nb\tc"}) {
    EXPECT_EQ(FromWx(ToWx(text)), text);
  }
}

TEST(TextEdgeTest, ConvertsTheSameInTheCAndTheUtf8Locale) {
  ExpectTheSameConversions();
  std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale here";
  ExpectTheSameConversions();
  std::setlocale(LC_ALL, before.c_str());
}

TEST(TextEdgeTest, TheProcessStaysInTheCLocale) {
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "%.1f", 1.5);
  EXPECT_STREQ(formatted, "1.5");
}

class PaneTextInAPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, wxS("Pane text"), wxDefaultPosition, wxSize(400, 300));
    pane_ = new wxTextCtrl(frame_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    frame_->Show();
    GuiTest::Pump();
  }
  void TearDown() override { frame_->Destroy(); }

  wxFrame* frame_ = nullptr;
  wxTextCtrl* pane_ = nullptr;
};

TEST_F(PaneTextInAPaneTest, SubstitutedTextShowsOnOneLineAndReadsBackWhole) {
  const std::string original("a\0b\rc\xE2\x80\xA9" "d", 9);
  pane_->SetValue(ToWx(PaneText::ToPane(original)));
  EXPECT_EQ(pane_->GetNumberOfLines(), 1);
  EXPECT_EQ(pane_->GetLastPosition(), 7);
  EXPECT_EQ(PaneText::FromPane(FromWx(pane_->GetValue())), original);
}

TEST_F(PaneTextInAPaneTest, PaneTextOfEitherEncodingKeepsOneCharacterPerSymbol) {
  // UTF-8 with a NUL and a CR, and the same line in Windows-1252: every byte of the second is
  // one character, the CR included, so positions counted in bytes still hold.
  const std::string utf8("caf\xC3\xA9\0\r\nb", 9);
  const std::string cp1252("caf\xE9\0\r\nb", 8);
  for (const std::string& bytes : {utf8, cp1252}) {
    pane_->SetValue(ToWxPaneText(bytes));
    EXPECT_EQ(FromWx(pane_->GetValue()), "caf\xC3\xA9\xE2\x90\x80\xE2\x90\x8D\nb");
    EXPECT_EQ(pane_->GetLastPosition(), 8);
    EXPECT_EQ(pane_->GetNumberOfLines(), 2);
  }
}

TEST_F(PaneTextInAPaneTest, TheToolkitRefusesTextWithANul) {
  // Why every pane text goes through PaneText: GTK drops the whole text.
  pane_->SetValue(ToWx(std::string("a\0b\rc\xE2\x80\xA9" "d", 9)));
  EXPECT_TRUE(pane_->GetValue().empty());
}

}  // namespace
}  // namespace Tarnwell
