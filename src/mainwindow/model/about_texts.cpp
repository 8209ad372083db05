/*
 * Holds the About box's fixed texts: the feature sections, built once and handed out by reference,
 * and helpers that build an item line, the version line from kProgramVersion and the footer line.
 */
#include "mainwindow/model/about_texts.h"

#include "core/program_version.h"

namespace Tarnwell {

const std::vector<AboutSection>& AboutFeatureSections() {
  // A function-local static is initialized once, on the first call, so every caller gets the same
  // vector and the reference stays valid for the rest of the program; its string_views point at
  // string literals, which live as long.
  static const std::vector<AboutSection> sections = {
      {"Sources",
       {"Local directories, network paths, and drives", "GitHub / Git repos - compare without cloning",
        "FTP / FTPS / SFTP remote servers", "ZIP, TAR, 7Z, RAR, ISO archives", "Live websites vs local files"}},
      {"Comparison",
       {"N-way: compare 2, 3, 4+ sources simultaneously", "Deep SHA-256 content hashing",
        "Perceptual image similarity (dHash / aHash)", "Text / code similarity (Jaccard, line-based)",
        "3-way merge with conflict resolution", "Smart folder alignment"}},
      {"Output",
       {"Inline diff viewer with intra-line highlighting", "Built-in PDF viewer and diff (no dependencies)",
        "Export to CSV, HTML, JSON", "Bookmark management, session save/load",
        "Prev/Next diff navigation, collapse identical lines"}},
  };
  return sections;
}

std::string AboutItemLine(std::string_view item) { return "  * " + std::string(item); }

std::string AboutVersionLine() {
  return "Version " + std::string(kProgramVersion) + "   -   N-way comparison of directory trees";
}

std::string AboutFooterLine() {
  return "Contact: support@example.com  |  Built with C++20 and GCC  |  wxWidgets 3.2";
}

}  // namespace Tarnwell
