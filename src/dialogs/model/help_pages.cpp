/*
 * Builds the plain-text help pages from banners and sections bordered by rules of '=' or '-', and
 * pads each key-table line so its descriptions line up in a column.
 */
#include "dialogs/model/help_pages.h"

#include "dialogs/model/help_page_layout.h"

namespace Tarnwell {
namespace HelpLayout {
namespace {

std::string Rule(char c, size_t length) { return std::string(length, c) + "\n"; }

std::string Body(std::string_view body) {
  std::string text(body);
  // An empty body stays empty, and any other body gains one trailing newline only if it lacks one,
  // so a section never doubles its blank line.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

}  // namespace

std::string Banner(std::string_view heading) { return Rule('=', 63) + std::string(heading) + "\n" + Rule('=', 63) + "\n"; }

std::string Section(std::string_view heading, std::string_view body) {
  return std::string(heading) + "\n" + Rule('-', 64) + "\n" + Body(body) + "\n" + Rule('-', 64) + "\n";
}

std::string Framed(std::string_view heading, std::string_view body) {
  return Rule('=', 64) + std::string(heading) + "\n" + Rule('=', 64) + "\n" + Body(body) + "\n";
}

}  // namespace HelpLayout

std::string HelpKeyLineText(const HelpKeyLine& line) {
  std::string keys(line.keys);
  // Short keys are padded to 20 characters; for example, "Ctrl+S" gains 14 spaces. Longer keys are
  // kept whole and push their description right.
  if (keys.size() < 20) keys.resize(20, ' ');
  return "    " + keys + " " + std::string(line.description);
}

}  // namespace Tarnwell
