// The N-way viewer colours what is seen: a long pane takes its colours as its lines come into
// view, and every line in view carries the colours the whole-file colouring gives it (the
// model's syntax tokens under BuildPaneStyles), read back with GetStyle.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "platform/gui/pane_buffer.h"
#include "presentation/syntax_colours.h"
#include "presentation/theme_manager.h"
#include "support/test_support.h"
#include "viewer/model/code_text.h"
#include "viewer/model/pane_styles.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/pane_probes.h"
#include "viewer/viewer_dialog_fixture.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;

constexpr int kLines = 20000;

// C++ of kLines lines; in the changed version every tenth line differs within the line, a
// block of lines near the end has moved up, and a block comment spans lines near the end.
std::string Code(bool changed) {
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) {
    const bool differs = changed && i % 10 == 3;
    lines.push_back("  int value" + std::to_string(i) + " = compute(" + std::to_string(differs ? i * 7 : i) + ");" +
                    (differs ? "  // changed" : ""));
  }
  lines[kLines - 40] = "  /* a comment";
  lines[kLines - 39] = "     over two lines */ int after = 1;";
  if (changed) {
    const std::vector<std::string> moved(lines.end() - 30, lines.end() - 22);
    lines.erase(lines.end() - 30, lines.end() - 22);
    lines.insert(lines.end() - 200, moved.begin(), moved.end());
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Per character of a pane, the text colour and background the whole-file colouring gives it
// (wxNullColour for none).
struct WholeColouring {
  std::vector<wxColour> text;
  std::vector<wxColour> background;
  std::vector<int32_t> lineStarts;
};

void Paint(std::vector<wxColour>& colours, const TextRange& range, const wxColour& colour) {
  for (int32_t i = std::max(range.start, 0); i < range.end && i < static_cast<int32_t>(colours.size()); ++i)
    colours[i] = colour;
}

ViewerPalette Palette() {
  const ThemeColours& theme = ThemeManager::Instance()->current;
  ViewerPalette palette{ToRgbColour(theme.majority), ToRgbColour(theme.absent), ToRgbColour(theme.wintxt),
                        ToRgbColour(theme.accent), {}, ToRgbColour(theme.movedFrom), ToRgbColour(theme.movedTo)};
  for (const wxColour& cluster : theme.clusters) palette.clusters.push_back(ToRgbColour(cluster));
  return palette;
}

// The model's run over the same files with the window's options, coloured whole.
std::vector<WholeColouring> ColourWhole(const NWayDiffViewerDialog& dialog, const std::vector<std::string>& paths) {
  std::vector<ViewerPaneSource> sources(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    sources[i].content = TestKit::ReadFile(paths[i]);
    sources[i].filePath = paths[i];
    sources[i].hasTextControl = sources[i].hasInfoLine = true;
  }
  ViewerOptions options;
  options.ignoreWhitespace = dialog.options.ignoreWhitespace;
  options.smartAlignment = dialog.options.smartAlignment;
  options.showInvisible = dialog.options.showInvisible;
  options.normalizeLineEnds = dialog.options.normalizeLineEnds;
  options.collapseIdentical = dialog.options.collapseIdentical;
  options.prettyPrint = dialog.options.prettyPrint;
  options.collapseContext = dialog.collapseContext;
  const ViewerComparison run = NWayDiffViewerModel().RunComparison(sources, options, true);

  SyntaxHighlighter highlighter;
  highlighter.colours = SyntaxColoursForTheme(ThemeManager::Instance()->baseTheme);
  std::vector<WholeColouring> panes;
  for (const ViewerPaneView& view : run.panes) {
    WholeColouring& pane = panes.emplace_back();
    const size_t length = static_cast<size_t>(view.lineStarts.back());
    pane.text.assign(length, wxNullColour);
    pane.background.assign(length, wxNullColour);
    pane.lineStarts = view.lineStarts;
    const CodeText code =
        JoinCodeParts(view.displayText, view.lineStarts, DisplayCharacters::ForPaneText(view.displayText));
    for (const TokenRange& token :
         TokenRangesInPane(code, SyntaxHighlighter::TokenizeLine(code.text, SyntaxHighlighter::DetectLanguage(paths[0]))))
      Paint(pane.text, token.range, highlighter.GetTokenColour(token.kind));
    for (const StyleLayer& layer : BuildPaneStyles(view, Palette()).layers) {
      for (const ColouredRanges& group : layer.backgrounds)
        for (const TextRange& range : group.ranges) Paint(pane.background, range, ToWxColour(group.colour));
      for (const ColouredRanges& group : layer.foregrounds)
        for (const TextRange& range : group.ranges) Paint(pane.text, range, ToWxColour(group.colour));
    }
  }
  return panes;
}

// Every character of lines [first, last) of the pane against the whole-file colouring; the
// line `skip` (the current line) is left out. The number of characters that differ.
int DifferingCharacters(wxTextCtrl* text, const WholeColouring& whole, int first, int last, int skip = -1) {
  int differing = 0;
  for (int line = first; line < last && line + 1 < static_cast<int>(whole.lineStarts.size()); ++line) {
    if (line == skip) continue;
    for (int32_t i = whole.lineStarts[line]; i < whole.lineStarts[line + 1]; ++i) {
      const bool same = BackgroundAt(text, i) == whole.background[i] &&
                        (!whole.text[i].IsOk() || TextColourAt(text, i) == whole.text[i]);
      if (!same && ++differing <= 3)
        ADD_FAILURE() << "line " << line << " character " << i - whole.lineStarts[line] << ": "
                      << FromWx(text->GetLineText(line));
    }
  }
  return differing;
}

// Whether characters [from, to) of the pane carry no colour at all: no text colour, background
// or highlight, nor what the pane layer puts in with them (the font, set over the whole text,
// is no colour).
bool CarriesNoColours(GtkTextIter at, const GtkTextIter& to) {
  auto colours = [](GSList* tags) {
    bool found = false;
    for (GSList* tag = tags; tag != nullptr; tag = tag->next) {
      gchar* name = nullptr;
      g_object_get(tag->data, "name", &name, nullptr);
      const std::string named = name != nullptr ? name : "";
      g_free(name);
      found = found || named.starts_with("WXFORECOLOR") || named.starts_with("WXBACKCOLOR") ||
              named.starts_with("TARNWELL") || named.starts_with("tarnwell");
    }
    g_slist_free(tags);
    return found;
  };
  if (colours(gtk_text_iter_get_tags(&at))) return false;
  while (gtk_text_iter_forward_to_tag_toggle(&at, nullptr) && gtk_text_iter_compare(&at, &to) < 0)
    if (colours(gtk_text_iter_get_toggled_tags(&at, TRUE))) return false;
  return true;
}

// The same for lines [first, last).
bool CarriesNoColours(wxTextCtrl* text, int first, int last) {
  GtkTextIter at, to;
  gtk_text_buffer_get_iter_at_line(PaneBuffer(text), &at, first);
  gtk_text_buffer_get_iter_at_line(PaneBuffer(text), &to, last);
  return CarriesNoColours(at, to);
}

// The same for positions [from, to).
bool CarriesNoColoursBetween(wxTextCtrl* text, long from, long to) {
  GtkTextIter at, end;
  gtk_text_buffer_get_iter_at_offset(PaneBuffer(text), &at, static_cast<gint>(from));
  gtk_text_buffer_get_iter_at_offset(PaneBuffer(text), &end, static_cast<gint>(to));
  return CarriesNoColours(at, end);
}

class ViewerScaleTest : public ViewerDialogFixture {
 protected:
  void SetUp() override {
    BuildLongPair();
    dialog_->options.collapseIdentical = false;
    dialog_->options.syncScroll = true;
    Show(dialog_);
    dialog_->RunComparison();
    Pump();
    whole_ = ColourWhole(*dialog_, paths_);
  }

  // The window over the two long files at 1280 × 800, not yet shown.
  void BuildLongPair() {
    paths_ = {File("1/long.cpp", Code(false)), File("2/long.cpp", Code(true))};
    dialog_ = Build(paths_, "long.cpp");
    dialog_->SetSize(1280, 800);
  }

  // Every pane's lines in view against the whole-file colouring.
  void ExpectViewAsWhole(const std::string& where, int skip = -1) {
    for (size_t p = 0; p < dialog_->sourcePanes.size(); ++p) {
      SourcePane& pane = dialog_->sourcePanes[p];
      const int first = pane.scroller->FirstVisibleLine();
      const int count = pane.scroller->VisibleLineCount();
      EXPECT_GT(count, 10) << where;
      EXPECT_EQ(DifferingCharacters(pane.text, whole_[p], first, first + count + 1, skip), 0)
          << where << ", pane " << p << ", lines " << first << ".." << first + count;
    }
  }

  std::vector<std::string> paths_;
  NWayDiffViewerDialog* dialog_ = nullptr;
  std::vector<WholeColouring> whole_;
};

// The window as it opens, before any idle work: the first frame it draws.
class ViewerOpeningTest : public ViewerScaleTest {
 protected:
  void SetUp() override { BuildLongPair(); }
};

// The first frame already shows every pane (not an empty space where they will be) with the
// colours of the lines in view, though GTK has laid out only those lines yet.
TEST_F(ViewerOpeningTest, TheFirstFrameShowsEveryPaneWithItsColours) {
  whole_ = ColourWhole(*dialog_, paths_);
  dialog_->Show();
  ASSERT_TRUE(GuiTest::PumpUntilDrawn(dialog_));
  for (const SourcePane& pane : dialog_->sourcePanes) {
    auto* widget = static_cast<GtkWidget*>(pane.text->GetHandle());
    EXPECT_TRUE(gtk_widget_is_drawable(widget));
    EXPECT_GT(gtk_widget_get_allocated_height(widget), 300);
  }
  ExpectViewAsWhole("in the first frame");
  GuiTest::SaveScreenshot(dialog_, "viewer_scale_first_frame");
}

TEST_F(ViewerScaleTest, LinesScrolledIntoViewCarryTheirColours) {
  ExpectViewAsWhole("at the top");
  // Far below the first screen nothing is coloured yet: colouring follows the view.
  wxTextCtrl* first = dialog_->sourcePanes[0].text;
  const long farDown = first->XYToPosition(2, kLines / 2);
  EXPECT_FALSE(TextColourAt(first, farDown).IsOk() && TextColourAt(first, farDown) == whole_[0].text[farDown]);

  for (SourcePane& pane : dialog_->sourcePanes) pane.scroller->ScrollLines(kLines);
  Pump();
  ASSERT_GT(dialog_->sourcePanes[0].scroller->FirstVisibleLine(), kLines - 100);
  ExpectViewAsWhole("at the end");
  // The last line's "int" has the keyword colour there.
  const long lastInt = first->XYToPosition(0, kLines - 1) + static_cast<long>(first->GetLineText(kLines - 1).find(wxS("int")));
  EXPECT_TRUE(whole_[0].text[lastInt].IsOk());
  EXPECT_EQ(TextColourAt(first, lastInt), whole_[0].text[lastInt]);
  GuiTest::SaveScreenshot(dialog_, "viewer_scale_end");

  // Page by page back up through the middle: each page is coloured when it shows.
  for (int page = 0; page < 5; ++page) {
    for (SourcePane& pane : dialog_->sourcePanes) pane.scroller->ScrollPages(-7);
    Pump();
    ExpectViewAsWhole("page " + std::to_string(page) + " up");
  }
}

// Lines far from the view give their colours back, and take them again when they return; the
// current line keeps its highlight wherever the view goes.
TEST_F(ViewerScaleTest, ColoursFollowTheViewAndLeaveLinesFarFromIt) {
  dialog_->GoToNextDiff();
  const int current = dialog_->currentLine;
  ASSERT_GE(current, 0);
  ASSERT_LT(current, 100);
  auto scrollTo = [&](int lines) {
    for (SourcePane& pane : dialog_->sourcePanes) pane.scroller->ScrollLines(lines);
    Pump();
  };
  scrollTo(kLines);
  ASSERT_GT(dialog_->sourcePanes[0].scroller->FirstVisibleLine(), kLines - 100);
  ExpectViewAsWhole("at the end");
  for (SourcePane& pane : dialog_->sourcePanes) {
    EXPECT_TRUE(CarriesNoColours(pane.text, 0, current));
    EXPECT_TRUE(CarriesNoColours(pane.text, current + 1, kLines - 3000));
    EXPECT_EQ(BackgroundAt(pane.text, pane.text->XYToPosition(2, current)), wxColour(255, 240, 60));
  }
  // Back to the middle and to the top: coloured again as the whole-file colouring gives it.
  scrollTo(-kLines / 2);
  ExpectViewAsWhole("in the middle");
  scrollTo(-kLines);
  ASSERT_EQ(dialog_->sourcePanes[0].scroller->FirstVisibleLine(), 0);
  ExpectViewAsWhole("back at the top", current);
  for (SourcePane& pane : dialog_->sourcePanes) {
    EXPECT_TRUE(CarriesNoColours(pane.text, 3000, kLines)) << "the end keeps its colours";
    EXPECT_EQ(BackgroundAt(pane.text, pane.text->XYToPosition(2, current)), wxColour(255, 240, 60));
  }
}

TEST_F(ViewerScaleTest, AJumpToAFarDifferenceShowsItsColoursAndGivesThemBack) {
  dialog_->GoToPreviousDiff();  // from none, round to the last difference
  const int line = dialog_->currentLine;
  ASSERT_GT(line, kLines - 300);
  const SourcePane& first = dialog_->sourcePanes[0];
  // GTK scrolls to a far position once it has measured the lines above it; the line ends at
  // the view's lower edge, maybe only partly shown.
  auto inView = [&] {
    const int top = first.scroller->FirstVisibleLine();
    return line >= top && line <= top + first.scroller->VisibleLineCount() + 2;
  };
  ASSERT_TRUE(GuiTest::PumpUntil(inView, std::chrono::seconds(20)))
      << line << " not in view at " << first.scroller->FirstVisibleLine();
  Pump();
  ExpectViewAsWhole("at the last difference", line);
  for (const SourcePane& pane : dialog_->sourcePanes)
    EXPECT_EQ(BackgroundAt(pane.text, pane.text->XYToPosition(2, line)), wxColour(255, 240, 60));
  GuiTest::SaveScreenshot(dialog_, "viewer_scale_jump");

  // The highlight moves on: the line it leaves has every colour of the run back when it shows.
  dialog_->GoToNextDiff();
  GuiTest::PumpUntil([&] { return first.scroller->FirstVisibleLine() < 100; }, std::chrono::seconds(20));
  Pump();
  ExpectViewAsWhole("back at the first difference", dialog_->currentLine);
  for (SourcePane& pane : dialog_->sourcePanes)
    pane.scroller->ScrollLines(line - pane.scroller->FirstVisibleLine() - 5);
  Pump();
  ASSERT_TRUE(inView());
  for (size_t p = 0; p < dialog_->sourcePanes.size(); ++p)
    EXPECT_EQ(DifferingCharacters(dialog_->sourcePanes[p].text, whole_[p], line, line + 1), 0) << "pane " << p;
}

// A minified JSON file of one line of some 130,000 characters; edited, a few values changed.
std::string MinifiedJson(bool edited) {
  std::string text = "{\"items\":[";
  for (int i = 0; i < 3000; ++i)
    text += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i) + ",\"name\":\"" +
            (edited && i % 500 == 7 ? "edited" : "value") + std::to_string(i) + "\",\"ok\":true}";
  return text + "]}";
}

// The window over a minified JSON file and an edited copy, shown and compared.
class ViewerLongLineTest : public ViewerDialogFixture {
 protected:
  void SetUp() override {
    paths_ = {File("1/min.json", MinifiedJson(false)), File("2/min.json", MinifiedJson(true))};
    dialog_ = Build(paths_, "min.json");
    dialog_->SetSize(1280, 800);
    dialog_->options.prettyPrint = false;
    Show(dialog_);
    dialog_->RunComparison();
    Pump();
    whole_ = ColourWhole(*dialog_, paths_);
  }

  // The characters of the long line in view in pane p that differ from the whole-line colouring.
  int DifferingInView(size_t p) {
    SourcePane& pane = dialog_->sourcePanes[p];
    const auto shown = pane.scroller->VisibleCharactersOf(0);
    if (!shown) {
      ADD_FAILURE() << "pane " << p << " shows none of the line";
      return -1;
    }
    EXPECT_GT(shown->second - shown->first, 50);
    int differing = 0;
    for (long i = shown->first; i <= shown->second && i < pane.text->GetLineLength(0); ++i) {
      const bool same = BackgroundAt(pane.text, i) == whole_[p].background[i] &&
                        (!whole_[p].text[i].IsOk() || TextColourAt(pane.text, i) == whole_[p].text[i]);
      differing += same ? 0 : 1;
    }
    return differing;
  }

  std::vector<std::string> paths_;
  NWayDiffViewerDialog* dialog_ = nullptr;
  std::vector<WholeColouring> whole_;
};

GtkAdjustment* HorizontalOf(const SourcePane& pane) {
  auto* scrolled = static_cast<GtkWidget*>(pane.text->GetHandle());
  return gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(gtk_bin_get_child(GTK_BIN(scrolled))));
}

// The part of the long line in view is coloured as the whole line would be, at its start and
// at its end.
TEST_F(ViewerLongLineTest, ALongLineIsColouredWhereItShows) {
  for (bool atTheEnd : {false, true}) {
    for (size_t p = 0; p < dialog_->sourcePanes.size(); ++p) {
      SourcePane& pane = dialog_->sourcePanes[p];
      ASSERT_GT(pane.text->GetLineLength(0), 100000);
      if (atTheEnd) {
        pane.text->SetInsertionPoint(pane.text->GetLineLength(0));
        pane.text->ShowPosition(pane.text->GetLineLength(0));
        // GTK scrolls once the line is laid out, which under load takes more than one pass.
        GuiTest::PumpUntil(
            [&] {
              const auto view = pane.scroller->VisibleCharactersOf(0);
              return view && view->first > 100000;
            },
            std::chrono::seconds(20));
        const auto shown = pane.scroller->VisibleCharactersOf(0);
        ASSERT_TRUE(shown.has_value());
        EXPECT_GT(shown->first, 100000);
      }
      EXPECT_EQ(DifferingInView(p), 0) << "pane " << p << (atTheEnd ? " at the end" : " at the start");
    }
  }
  GuiTest::SaveScreenshot(dialog_, "viewer_scale_long_line");
}

// Scrolling along the line, as a user dragging the scroll bar does, leaves colours only around
// the part in view; what comes back into view is coloured again.
TEST_F(ViewerLongLineTest, ScrollingAlongALongLineLeavesColoursOnlyAroundTheView) {
  constexpr long kFar = 20000;  // characters: many screens' widths
  auto scrollTo = [&](double fraction) {
    for (SourcePane& pane : dialog_->sourcePanes) {
      GtkAdjustment* horizontal = HorizontalOf(pane);
      const double range = gtk_adjustment_get_upper(horizontal) - gtk_adjustment_get_page_size(horizontal);
      gtk_adjustment_set_value(horizontal, range * fraction);
    }
    Pump();
  };
  for (int step = 1; step <= 16; ++step) scrollTo(0.75 * step / 16);
  for (size_t p = 0; p < dialog_->sourcePanes.size(); ++p) {
    SourcePane& pane = dialog_->sourcePanes[p];
    const auto shown = pane.scroller->VisibleCharactersOf(0);
    ASSERT_TRUE(shown.has_value());
    ASSERT_GT(shown->first, 80000) << "pane " << p;
    EXPECT_EQ(DifferingInView(p), 0) << "pane " << p << " far right";
    EXPECT_TRUE(CarriesNoColoursBetween(pane.text, 0, shown->first - kFar)) << "pane " << p;
  }
  GuiTest::SaveScreenshot(dialog_, "viewer_scale_long_line_along");
  scrollTo(0);
  for (size_t p = 0; p < dialog_->sourcePanes.size(); ++p) {
    SourcePane& pane = dialog_->sourcePanes[p];
    EXPECT_EQ(DifferingInView(p), 0) << "pane " << p << " back at the start";
    EXPECT_TRUE(CarriesNoColoursBetween(pane.text, kFar, pane.text->GetLineLength(0))) << "pane " << p;
  }
}

// The long line as the current line shows its highlight wherever the view goes along it; once
// the highlight goes, the part in view has the run's colours though the view did not move.
TEST_F(ViewerLongLineTest, TheCurrentLongLineKeepsItsHighlightAlongIt) {
  dialog_->HighlightCurrentLine(0);
  for (int step = 1; step <= 8; ++step) {
    for (SourcePane& pane : dialog_->sourcePanes) {
      GtkAdjustment* horizontal = HorizontalOf(pane);
      gtk_adjustment_set_value(horizontal, (gtk_adjustment_get_upper(horizontal) - gtk_adjustment_get_page_size(horizontal)) * step / 16);
    }
    Pump();
  }
  for (const SourcePane& pane : dialog_->sourcePanes) {
    const auto shown = pane.scroller->VisibleCharactersOf(0);
    ASSERT_TRUE(shown.has_value());
    ASSERT_GT(shown->first, 50000);
    for (long i = shown->first; i < shown->second; i += 7) ASSERT_EQ(BackgroundAt(pane.text, i), wxColour(255, 240, 60)) << i;
  }
  dialog_->HighlightCurrentLine(-1);
  for (size_t p = 0; p < dialog_->sourcePanes.size(); ++p) EXPECT_EQ(DifferingInView(p), 0) << "pane " << p;
}

// A pane handed an empty text (a view of nothing, as a run leaves a pane it empties) is empty.
TEST_F(ViewerDialogFixture, AnEmptyTextEmptiesAPane) {
  const std::vector<std::string> paths{File("1/a.txt", "one\ntwo\n"), File("2/a.txt", "one\nthree\n")};
  NWayDiffViewerDialog* dialog = Build(paths, "a.txt");
  Show(dialog);
  dialog->RunComparison();
  Pump();
  wxTextCtrl* text = dialog->sourcePanes.at(0).text;
  ASSERT_FALSE(text->GetValue().empty());
  SetPaneText(text, std::string_view());
  EXPECT_TRUE(text->GetValue().empty());
}

}  // namespace
}  // namespace Tarnwell
