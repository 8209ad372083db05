#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// Scores how alike two local files are, from 0.0 (nothing in common) to 1.0 (alike), by one
// method suited to one family of files. Matchers hold only their settings, so one matcher
// may score many pairs on several threads at once. They never throw for missing, unreadable
// or undecodable files: such a file scores 0.0 (after an ERROR line in the log).
class SimilarityMatcher {
 public:
  virtual ~SimilarityMatcher() = default;

  virtual double Similarity(const std::string& path1, const std::string& path2) const = 0;
  virtual std::string GetName() const = 0;
  // True when extension (lower case, with its dot) is one of GetExtensions, byte for byte.
  bool CanHandle(const std::string& extension) const;
  // The lower-case extensions, with their leading dot, that this matcher takes.
  virtual std::vector<std::string> GetExtensions() const = 0;
  virtual std::string GetDescription() const = 0;

  // True when path names an existing regular file (symbolic links followed).
  static bool IsRegularFile(const std::string& path);
  // The file's whole content as raw bytes; false (after a log line) when it can't be read.
  static bool ReadFileText(const std::string& path, std::string& text);
};

}  // namespace Tarnwell
