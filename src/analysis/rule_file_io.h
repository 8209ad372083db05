#pragma once
#include <string>

namespace Tarnwell {

// Reading and writing the saved rule files of the two rule stores.

// Reads a saved rule file into text. False when there is nothing to read: no path, no file
// (unreadable stays false) or a file that cannot be read (unreadable becomes true and a warning
// naming owner is logged).
bool ReadRuleFile(const std::string& path, std::string& text, bool& unreadable, const std::string& owner);

// Replaces the file at path with text atomically, making its folder (mode 0700) first. False,
// after an error naming owner and the path is logged, when path is empty, keepUnread is set (a
// saved file that could not be read is never replaced) or a step fails.
bool WriteRuleFile(const std::string& path, const std::string& text, bool keepUnread, const std::string& owner);

}  // namespace Tarnwell
