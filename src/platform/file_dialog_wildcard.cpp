/*
 * Rewrites a file dialog wildcard for GTK by splitting it on '|', rewriting the pattern fields and
 * joining it back. Each pattern field is split on ';' in turn, so each "*.*" item becomes "*"
 * while other items and all descriptions keep their text.
 */
#include "platform/file_dialog_wildcard.h"

#include <vector>

namespace Tarnwell {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Adjacent or trailing separators give empty parts, so "a;;b" splits into three parts and joins
  // back unchanged.
  for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.emplace_back(text.substr(start, end - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : std::string(1, separator)) + parts[i];
  return text;
}

// One pattern list ("*.txt;*.*"), each "*.*" made "*".
std::string GtkPatterns(const std::string& patterns) {
  std::vector<std::string> items = Split(patterns, ';');
  for (std::string& item : items) {
    if (item == "*.*") item = "*";
  }
  return Join(items, ';');
}

}  // namespace

std::string GtkFileDialogWildcard(std::string_view wildcard) {
  // With two or more parts, the odd indexes hold the patterns: "Text|*.txt|All|*.*" becomes
  // "Text|*.txt|All|*".
  std::vector<std::string> parts = Split(wildcard, '|');
  // A bare pattern, or the pattern of each description|pattern pair.
  for (size_t i = parts.size() == 1 ? 0 : 1; i < parts.size(); i += 2) parts[i] = GtkPatterns(parts[i]);
  return Join(parts, '|');
}

}  // namespace Tarnwell
