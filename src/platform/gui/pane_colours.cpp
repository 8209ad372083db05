#include "platform/gui/pane_colours.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gui/pane_buffer.h"

namespace Tarnwell {
namespace {

// wxTextCtrl::SetStyle names its colour tags with these prefixes and removes every tag so named
// from a range before it colours it; ours are named alike, so either replaces the other.
struct ColourKind {
  const char* tagPrefix;
  const char* property;
  bool background;
};
constexpr ColourKind kBackground{"WXBACKCOLOR", "background-rgba", true};
constexpr ColourKind kForeground{"WXFORECOLOR", "foreground-rgba", false};
// Our own: wxTextCtrl::SetStyle has no whole-line background.
constexpr ColourKind kLineBackground{"TARNWELLLINEBACK", "paragraph-background-rgba", true};

GtkTextTag* ColourTag(GtkTextBuffer* buffer, const ColourKind& kind, const wxColour& colour) {
  char name[64];
  std::snprintf(name, sizeof name, "%s pane %02x%02x%02x", kind.tagPrefix, colour.Red(), colour.Green(),
                colour.Blue());
  if (GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), name)) return tag;
  const GdkRGBA rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
  return gtk_text_buffer_create_tag(buffer, name, kind.property, &rgba, nullptr);
}

// The tag without looks that fences the text a call colours.
GtkTextTag* FenceTag(GtkTextBuffer* buffer) {
  constexpr const char* kName = "tarnwell pane fence";
  if (GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), kName)) return tag;
  return gtk_text_buffer_create_tag(buffer, kName, nullptr);
}

// Whether tag is applied anywhere in [from, to). Asking is cheap; removing a tag that is not
// there still costs a signal emission per range.
bool TagWithin(GtkTextTag* tag, const GtkTextIter& from, const GtkTextIter& to) {
  if (gtk_text_iter_has_tag(&from, tag)) return true;
  GtkTextIter toggle = from;
  return gtk_text_iter_forward_to_tag_toggle(&toggle, tag) && gtk_text_iter_compare(&toggle, &to) < 0;
}

// Every tag of kind that is applied somewhere in the buffer.
std::vector<GtkTextTag*> AppliedColourTags(GtkTextBuffer* buffer, const ColourKind& kind) {
  struct Search {
    const char* prefix;
    std::vector<GtkTextTag*> found;
  } search{kind.tagPrefix, {}};
  gtk_text_tag_table_foreach(
      gtk_text_buffer_get_tag_table(buffer),
      [](GtkTextTag* tag, gpointer data) {
        auto* search = static_cast<Search*>(data);
        gchar* name = nullptr;
        g_object_get(tag, "name", &name, nullptr);
        if (name != nullptr && std::strncmp(name, search->prefix, std::strlen(search->prefix)) == 0)
          search->found.push_back(tag);
        g_free(name);
      },
      &search);
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  std::erase_if(search.found, [&](GtkTextTag* tag) { return !TagWithin(tag, start, end); });
  return search.found;
}

bool Fits(const PaneRange& range, long length) { return range.first >= 0 && range.first < range.second && range.second <= length; }

void RemoveColours(GtkTextBuffer* buffer, const std::vector<GtkTextTag*>& tags, const PaneRange& range) {
  GtkTextIter from, to;
  gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(range.first));
  gtk_text_buffer_get_iter_at_offset(buffer, &to, static_cast<gint>(range.second));
  for (GtkTextTag* tag : tags)
    if (TagWithin(tag, from, to)) gtk_text_buffer_remove_tag(buffer, tag, &from, &to);
}

// The ranges of all runs, sorted, touching and overlapping ones joined.
std::vector<PaneRange> CoveredRanges(const std::vector<PaneColourRuns>& runs, long length) {
  std::vector<PaneRange> covered;
  for (const PaneColourRuns& run : runs)
    for (const PaneRange& range : run.ranges)
      if (Fits(range, length)) covered.push_back(range);
  std::sort(covered.begin(), covered.end());
  std::vector<PaneRange> joined;
  for (const PaneRange& range : covered) {
    if (!joined.empty() && range.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, range.second);
    else
      joined.push_back(range);
  }
  return joined;
}

void SetPaneColours(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs, const ColourKind& kind) {
  GtkTextBuffer* buffer = PaneBuffer(pane);
  if (buffer == nullptr && &kind == &kLineBackground) return;  // the toolkit has no such call
  if (buffer == nullptr) {  // a pane frozen before it was ever coloured: the toolkit's own call
    const long length = pane->GetLastPosition();
    for (const PaneColourRuns& run : runs) {
      const wxTextAttr style(kind.background ? wxNullColour : run.colour, kind.background ? run.colour : wxNullColour);
      for (const PaneRange& range : run.ranges)
        if (Fits(range, length)) pane->SetStyle(range.first, range.second, style);
    }
    return;
  }
  const long length = gtk_text_buffer_get_char_count(buffer);
  // Earlier colours go first, where they are: a text just set has none, so this costs nothing then.
  const std::vector<GtkTextTag*> applied = AppliedColourTags(buffer, kind);
  if (!applied.empty())
    for (const PaneRange& range : CoveredRanges(runs, length)) RemoveColours(buffer, applied, range);
  // Last range first: finding an offset walks the line's pieces before it, and every tag
  // splits a line into more pieces, so tagging a long line from its start would cost the
  // square of its ranges; from its end, the part before each range is still one piece.
  std::vector<std::pair<PaneRange, GtkTextTag*>> tagged;
  for (const PaneColourRuns& run : runs) {
    GtkTextTag* tag = ColourTag(buffer, kind, run.colour);
    for (const PaneRange& range : run.ranges)
      if (Fits(range, length)) tagged.emplace_back(range, tag);
  }
  std::sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) { return a.first.first > b.first.first; });
  if (tagged.empty()) return;
  // Cutting a piece of text costs the piece's length: a tag without looks over all the ranges
  // first cuts a long line there, so the ranges after it cut only what lies between.
  GtkTextIter from, to;
  gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(tagged.back().first.first));
  gtk_text_buffer_get_iter_at_offset(buffer, &to, static_cast<gint>(tagged.front().first.second));
  gtk_text_buffer_apply_tag(buffer, FenceTag(buffer), &from, &to);
  for (const auto& [range, tag] : tagged) {
    gtk_text_buffer_get_iter_at_offset(buffer, &from, static_cast<gint>(range.first));
    gtk_text_buffer_get_iter_at_offset(buffer, &to, static_cast<gint>(range.second));
    gtk_text_buffer_apply_tag(buffer, tag, &from, &to);
  }
}

}  // namespace

void SetPaneBackgrounds(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs) {
  SetPaneColours(pane, runs, kBackground);
}

void SetPaneBackgrounds(wxTextCtrl* pane, const std::vector<PaneRange>& ranges, const wxColour& colour) {
  SetPaneColours(pane, {{colour, ranges}}, kBackground);
}

void SetPaneForegrounds(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs) {
  SetPaneColours(pane, runs, kForeground);
}

void SetPaneLineBackgrounds(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs) {
  SetPaneColours(pane, runs, kLineBackground);
}

void ClearPaneColours(wxTextCtrl* pane) {
  GtkTextBuffer* buffer = PaneBuffer(pane);
  if (buffer == nullptr) return;
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  for (const ColourKind* kind : {&kBackground, &kForeground, &kLineBackground})
    for (GtkTextTag* tag : AppliedColourTags(buffer, *kind)) gtk_text_buffer_remove_tag(buffer, tag, &start, &end);
}

void ClearPaneColours(wxTextCtrl* pane, const PaneRange& range) {
  GtkTextBuffer* buffer = PaneBuffer(pane);
  if (buffer == nullptr || !Fits(range, gtk_text_buffer_get_char_count(buffer))) return;
  for (const ColourKind* kind : {&kBackground, &kForeground}) RemoveColours(buffer, AppliedColourTags(buffer, *kind), range);
  RemoveColours(buffer, {FenceTag(buffer)}, range);  // so GTK can join the text's pieces again
}

void ClearPaneBackground(wxTextCtrl* pane, const PaneRange& range) {
  GtkTextBuffer* buffer = PaneBuffer(pane);
  if (buffer == nullptr || !Fits(range, gtk_text_buffer_get_char_count(buffer))) return;
  RemoveColours(buffer, AppliedColourTags(buffer, kBackground), range);
}

}  // namespace Tarnwell
