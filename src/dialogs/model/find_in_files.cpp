#include "dialogs/model/find_in_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "core/regex_guard.h"
#include "platform/ascii_text.h"
#include "platform/settings_store.h"
#include "platform/utf8.h"

namespace Tarnwell {

namespace {

constexpr size_t kReadBlockBytes = 1 << 20;

// Calls onLine with each line of the file at path, without its line feed; the last line needs
// none, and a file that ends with one has no empty line after it. False when the file cannot
// be opened or is no regular file (a pipe would never end).
bool ForEachLine(const std::string& path, std::vector<char>& block,
                 const std::function<void(std::string_view)>& onLine) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string pending;  // the start of a line that goes on in the next block
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // a read error ends the file like its end
    std::string_view rest(block.data(), static_cast<size_t>(got));
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      if (pending.empty()) {
        onLine(rest.substr(0, end));
      } else {
        pending.append(rest.substr(0, end));
        onLine(pending);
        pending.clear();
      }
    }
    pending.append(rest);
  }
  ::close(fd);
  if (!pending.empty()) onLine(pending);
  return true;
}

// Whether one line, its carriage return already removed, matches.
class LineTest {
 public:
  virtual ~LineTest() = default;
  virtual bool Matches(std::string_view line) = 0;
};

class PlainLineTest : public LineTest {
 public:
  PlainLineTest(const std::string& pattern, bool caseSensitive)
      : caseSensitive_(caseSensitive),
        pattern_(caseSensitive ? pattern : AsciiLower(pattern)),
        searcher_(pattern_.begin(), pattern_.end()) {}

  bool Matches(std::string_view line) override {
    if (pattern_.empty()) return true;  // the searcher finds it nowhere in an empty line
    if (!caseSensitive_) {
      lowered_.assign(line);
      for (char& c : lowered_) c = AsciiLower(c);
      line = lowered_;
    }
    return std::search(line.begin(), line.end(), searcher_) != line.end();
  }

 private:
  bool caseSensitive_;
  std::string pattern_;
  std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
  std::string lowered_;  // kept between lines so that its buffer is reused
};

class RegexLineTest : public LineTest {
 public:
  RegexLineTest(GuardedRegex regex, size_t maxLineBytes) : regex_(std::move(regex)), maxLineBytes_(maxLineBytes) {}

  bool Matches(std::string_view line) override {
    if (line.size() <= maxLineBytes_) return regex_.Search(line);
    return regex_.SearchStart(line.substr(0, maxLineBytes_));
  }

 private:
  GuardedRegex regex_;
  size_t maxLineBytes_;
};

size_t MaxRegexLineBytes() {
  const long long setting =
      SettingsStore::Instance().GetPositiveInt("FindInFiles/MaxRegexLineBytes", kDefaultMaxRegexLineBytes);
  // The expression never looks at a longer text.
  return static_cast<size_t>(std::min<long long>(setting, kMaxRegexTextLength));
}

FindMatch MatchOf(size_t fileIndex, int64_t lineNumber, std::string_view line) {
  FindMatch match;
  match.fileIndex = fileIndex;
  match.lineNumber = lineNumber;
  match.lineCut = line.size() > kShownContentBytes;
  match.lineText = line.substr(0, Utf8PrefixLength(line, kShownContentBytes));
  return match;
}

}  // namespace

const std::string& SearchedFiles::DisplayName(size_t index) const {
  return index < displayNames.size() ? displayNames[index] : paths.at(index);
}

FindOutcome SearchFiles(const SearchedFiles& files, const std::string& pattern, bool useRegex, bool caseSensitive) {
  FindOutcome outcome;
  std::unique_ptr<LineTest> test;
  if (useRegex) {
    std::string error;
    std::optional<GuardedRegex> regex =
        CompileGuardedRegex(pattern, caseSensitive ? RegexCase::Sensitive : RegexCase::Ignore, error);
    if (!regex) {
      outcome.invalidPattern = true;
      return outcome;
    }
    test = std::make_unique<RegexLineTest>(std::move(*regex), MaxRegexLineBytes());
  } else {
    test = std::make_unique<PlainLineTest>(pattern, caseSensitive);
  }

  std::vector<char> block(kReadBlockBytes);
  for (size_t index = 0; index < files.paths.size(); ++index) {
    if (files.paths[index].empty()) continue;
    int64_t lineNumber = 0;
    ForEachLine(files.paths[index], block, [&](std::string_view line) {
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (test->Matches(line)) outcome.matches.push_back(MatchOf(index, lineNumber, line));
    });
  }
  return outcome;
}

std::string ContentCell(const FindMatch& match) { return match.lineCut ? match.lineText + "..." : match.lineText; }

std::string FindSummaryText(const std::vector<FindMatch>& matches, const SearchedFiles& files) {
  std::unordered_set<std::string_view> names;
  for (const FindMatch& match : matches) names.insert(files.DisplayName(match.fileIndex));
  return std::to_string(matches.size()) + " match(es) in " + std::to_string(names.size()) + " file(s)";
}

}  // namespace Tarnwell
