/*
 * Converts text between its stored form and the form shown in a pane, using one three-row table.
 * One generic single-pass replacer reads either column of the table as "from" and the other as
 * "to". A membership test, also driven by a column, answers whether text needs substitution and
 * whether it is ambiguous.
 */
#include "platform/pane_text.h"

#include <array>

namespace Tarnwell {
namespace {

struct Substitution {
  std::string_view raw;
  std::string_view symbol;
};

constexpr std::array<Substitution, 3> kSubstitutions = {{
    {std::string_view("\0", 1), "\xE2\x90\x80"},  // U+2400
    {"\r", "\xE2\x90\x8D"},                        // U+240D
    {"\xE2\x80\xA9", "\xE2\x90\xA4"},              // U+2029 -> U+2424
}};

// text with every `from` of the table replaced by its `to`, in one pass.
template <typename From, typename To>
std::string Replace(std::string_view text, From from, To to) {
  std::string out;
  // Each NUL or CR grows from 1 to 3 bytes and U+2029 stays at 3, so the extra 8 bytes only cover
  // a few substitutions before the string reallocates.
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& s : kSubstitutions) {
      // Comparing only the first byte is a cheap filter; U+2029 and all three symbols start with
      // 0xE2, so the full compare below still decides.
      if (from(s).front() != text[i]) continue;
      std::string_view f = from(s);
      // Output is never scanned again, so a symbol written for a CR is not replaced a second time;
      // "a\rb" (3 bytes) becomes "a", E2 90 8D, "b" (5 bytes) with the same character count.
      if (text.compare(i, f.size(), f) == 0) {
        out.append(to(s));
        i += f.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

// member picks the table column, raw or symbol, to search for.
bool HoldsAny(std::string_view text, std::string_view Substitution::*member) {
  for (const auto& s : kSubstitutions) {
    if (text.find(s.*member) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string PaneText::ToPane(std::string_view utf8) {
  return Replace(utf8, [](const Substitution& s) { return s.raw; },
                 [](const Substitution& s) { return s.symbol; });
}

std::string PaneText::FromPane(std::string_view paneText) {
  return Replace(paneText, [](const Substitution& s) { return s.symbol; },
                 [](const Substitution& s) { return s.raw; });
}

bool PaneText::NeedsSubstitution(std::string_view utf8) { return HoldsAny(utf8, &Substitution::raw); }

bool PaneText::IsAmbiguous(std::string_view utf8) {
  return NeedsSubstitution(utf8) && HoldsAny(utf8, &Substitution::symbol);
}

}  // namespace Tarnwell
