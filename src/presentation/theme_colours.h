#pragma once
#include <vector>

#include <wx/colour.h>

namespace Tarnwell {

// Every colour the windows take from the theme. A member's name is its key in the theme file;
// `clusters` is stored there as "cluster0", "cluster1", ...; `movedFrom` and `movedTo` have no
// key. A plain value: no invariant ties the members together, and readers go by the actual
// size of `clusters` (every preset gives six).
struct ThemeColours {
  wxColour winbg;           // windows, other controls, list column headers
  wxColour wintxt;          // text of windows, panels, static texts, check boxes
  wxColour panelbg;         // panels
  wxColour textbg;          // text controls
  wxColour texttxt;         // text of text controls
  wxColour listbg;          // list controls and tree lists
  wxColour listtxt;         // text of lists and of list column headers
  wxColour listalt;         // alternate list rows
  wxColour listsel;         // a selected list row
  wxColour listseltxt;      // text of a selected list row
  wxColour btnbg;           // buttons and choice controls
  wxColour btntxt;          // text of buttons and choice controls
  wxColour identical;       // diff: lines identical in all sources
  wxColour majority;        // diff: the common version where other sources differ
  wxColour absent;          // diff: lines absent from a source (drawn hatched)
  wxColour statbg;          // status bar
  wxColour stattxt;         // text of the status bar
  wxColour accent;          // what a window marks with an accent
  wxColour rowidentical;    // result row: identical in all sources
  wxColour rowmissing;      // result row: missing from some sources
  wxColour rowsizediff;     // result row: sizes differ
  wxColour rowminordiff;    // result row: differs only in whitespace or line endings
  wxColour rowcontentdiff;  // result row: content differs
  std::vector<wxColour> clusters;  // minority variants: entry 0 for A, 1 for B, ...
  wxColour movedFrom;       // diff: a moved block where it was moved from
  wxColour movedTo;         // diff: a moved block where it was moved to

  bool operator==(const ThemeColours&) const = default;
};

// The complete opaque sets of the base themes, each with six `clusters`; every call builds a
// new set.
ThemeColours MakeLightColours();
ThemeColours MakeDarkColours();
ThemeColours MakeColorblindColours();

}  // namespace Tarnwell
