/*
 * Builds and reads back the two unit files of a scheduled task. Each builder has a parser that
 * accepts only what the builder writes. SystemdUnescapeUnitName checks itself by escaping again,
 * ParseOnCalendar recognises the four schedule shapes BuildOnCalendar writes, and
 * ParseSystemdServiceUnit splits the quoted ExecStart words and undoes the doubled '%' and '$'.
 * The scheduler's List depends on these round trips to rebuild tasks from the files alone.
 */
#include "platform/systemd_units.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/hex.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kExecStart = "ExecStart=";
constexpr std::string_view kOnCalendar = "OnCalendar=";

// Indexed by the weekday numbers that ParseWeekdays gives to BuildOnCalendar, and
// ParseTitleWeekdays returns the same indexes.
const char* kTitleDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool KeepsInUnitName(char c, bool first) {
  unsigned char u = static_cast<unsigned char>(c);
  // The u < 128 test comes before isalnum, so bytes above ASCII are always escaped whatever the
  // locale's isalnum says. A leading '.' is escaped, so ".x" becomes "\x2ex".
  return u < 128 && (std::isalnum(u) || c == ':' || c == '_' || (c == '.' && !first));
}

std::string TwoDigits(int value) {
  char text[8];
  // Pads hours and minutes to two digits, so 5 gives "05".
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The value of the first line of text that begins with key, or false.
bool FindLineValue(const std::string& text, std::string_view key, std::string& value) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a line break is still examined.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // The key must stand at the very start of the line, so " ExecStart=" does not match.
    if (line.starts_with(key)) {
      value = std::string(line.substr(key.size()));
      return true;
    }
    start = end + 1;
  }
  return false;
}

// Splits the double-quoted words that QuoteSystemdExecWord writes, undoing the backslash
// escapes; the doubled '%' and '$' are left for UndoDoubling.
bool SplitExecWords(const std::string& line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    // Every word must open with a double quote; any unquoted text refuses the whole line.
    if (line[i] != '"') return false;
    std::string word;
    for (++i;; ++i) {
      if (i >= line.size()) return false;
      if (line[i] == '"') break;
      // A backslash takes the next character as it is. A backslash at the end of the line refuses
      // it.
      if (line[i] == '\\' && ++i >= line.size()) return false;
      word += line[i];
    }
    words.push_back(word);
    ++i;
    // Words must be separated by exactly one blank, which i++ steps over. For example, "\"a\"
    // \"b\"" gives {a, b}, while two blanks fail at the next opening-quote check.
    if (i < line.size() && line[i++] != ' ') return false;
  }
  return !words.empty();
}

// word with every doubled c made single again; false when c stands alone.
bool UndoDoubling(const std::string& word, char c, std::string& out) {
  out.clear();
  for (size_t i = 0; i < word.size(); ++i) {
    // For example, "50%%" gives "50%", while "50%" and "%x" give false because the '%' has no
    // partner.
    if (word[i] == c && (i + 1 >= word.size() || word[++i] != c)) return false;
    out += word[i];
  }
  return true;
}

bool ReadTwoDigits(std::string_view text, int high, int& value) {
  if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
      !std::isdigit(static_cast<unsigned char>(text[1])))
    return false;
  // The value can be up to 99 here; the range is checked against high only afterwards.
  value = (text[0] - '0') * 10 + (text[1] - '0');
  return value <= high;
}

// "HH:MM:00" or, with hourly, "*:MM:00".
bool ParseClock(std::string_view clock, bool hourly, ScheduledTask& task) {
  size_t colon = clock.find(':');
  // For example, "07:30:00" has its colon at 2 and ends in ":00", so hour is "07" and minute is
  // substr(3, 8-2-4 = 2), which is "30".
  if (colon == std::string_view::npos || clock.substr(clock.size() < 3 ? 0 : clock.size() - 3) != ":00") return false;
  std::string_view hour = clock.substr(0, colon);
  std::string_view minute = clock.substr(colon + 1, clock.size() - colon - 4);
  if (!ReadTwoDigits(minute, 59, task.minute)) return false;
  if (hourly) {
    // An hourly clock leaves hour at 0 and needs "*" as its hour text.
    task.hour = 0;
    return hour == "*";
  }
  return ReadTwoDigits(hour, 23, task.hour);
}

bool ParseTitleWeekdays(std::string_view text, std::vector<int>& weekdays) {
  for (;;) {
    size_t comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    int found = -1;
    // Names are compared exactly, case included, so "mon" is refused.
    for (int day = 0; day < 7; ++day)
      if (name == kTitleDayNames[day]) found = day;
    if (found < 0) return false;
    weekdays.push_back(found);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool IsDate(std::string_view text) {
  // Only the positions of digits and dashes are checked, not whether the month or day is in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

std::string SystemdEscapeUnitName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // '/' becomes '-'. A literal '-' is not kept by KeepsInUnitName, so it is escaped as "\x2d",
    // which keeps the reverse unambiguous.
    if (c == '/') {
      out += '-';
    } else if (KeepsInUnitName(c, i == 0)) {
      out += c;
    } else {
      const auto byte = static_cast<uint8_t>(c);
      out += "\\x" + HexEncode(&byte, 1);
    }
  }
  return out;
}

bool SystemdUnescapeUnitName(const std::string& escaped, std::string& name) {
  name.clear();
  for (size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    if (c == '-') {
      name += '/';
    } else if (c == '\\') {
      // The check needs three more characters after the backslash, 'x' and two hex digits, all
      // inside the text.
      if (i + 3 >= escaped.size() || escaped[i + 1] != 'x') return false;
      int high = HexDigitValue(escaped[i + 2]), low = HexDigitValue(escaped[i + 3]);
      if (high < 0 || low < 0) return false;
      name += static_cast<char>(high * 16 + low);
      i += 3;
    } else if (KeepsInUnitName(c, i == 0)) {
      name += c;
    } else {
      return false;
    }
  }
  // Escaping again refuses forms the escaper never writes. For example, "\x61" decodes to 'a', but
  // 'a' escapes to itself, so the comparison fails.
  return SystemdEscapeUnitName(name) == escaped;
}

std::string QuoteSystemdExecWord(const std::string& argument, bool expandVariables) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '\\' || c == '"')
      out += '\\';
    else if (c == '%' || (c == '$' && expandVariables))
      out += c;
    out += c;
  }
  return out + "\"";
}

std::string BuildOnCalendar(const ScheduledTask& task, std::time_t now) {
  std::string clock = TwoDigits(task.hour) + ":" + TwoDigits(task.minute) + ":00";
  // An hourly value uses only the minute; task.hour is ignored.
  if (task.schedule == "HOURLY") return "*-*-* *:" + TwoDigits(task.minute) + ":00";
  if (task.schedule == "WEEKLY") {
    std::vector<int> weekdays;
    ParseWeekdays(task.day, weekdays);
    std::string names;
    for (int day : weekdays) names += (names.empty() ? "" : ",") + std::string(kTitleDayNames[day]);
    return names + " *-*-* " + clock;
  }
  if (task.schedule == "ONCE") {
    std::tm local{};
    localtime_r(&now, &local);
    // The date moves to tomorrow when the target minute has come. For example, at 14:30 a task at
    // 14:30 moves to tomorrow, and at 14:29 it stays today.
    bool passed = local.tm_hour > task.hour || (local.tm_hour == task.hour && local.tm_min >= task.minute);
    local.tm_mday += passed ? 1 : 0;
    local.tm_hour = 12;  // a clock time that every day has, whatever the daylight-saving change
    local.tm_isdst = -1;
    // mktime normalises a day past the month's end into the next month; tm_isdst -1 lets it choose
    // daylight saving. localtime_r then reads the normalised year, month and day.
    std::time_t day = std::mktime(&local);
    localtime_r(&day, &local);
    char date[48];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return std::string(date) + " " + clock;
  }
  return "*-*-* " + clock;
}

bool ParseOnCalendar(const std::string& value, ScheduledTask& task) {
  std::string_view text(value);
  // The last blank separates the clock, because a weekly date itself contains a blank, as in
  // "Mon,Wed *-*-* 09:00:00".
  size_t blank = text.rfind(' ');
  if (blank == std::string_view::npos) return false;
  std::string_view clock = text.substr(blank + 1);
  std::string_view date = text.substr(0, blank);
  // Works on a copy, so task is left unchanged when parsing fails.
  ScheduledTask parsed = task;
  parsed.day.clear();
  if (date == "*-*-*") {
    // For example, "*-*-* *:15:00" gives HOURLY with minute 15 and hour 0.
    bool hourly = clock.substr(0, 2) == "*:";
    parsed.schedule = hourly ? "HOURLY" : "DAILY";
    if (!ParseClock(clock, hourly, parsed)) return false;
  } else if (IsDate(date)) {
    parsed.schedule = "ONCE";
    if (!ParseClock(clock, false, parsed)) return false;
  } else {
    size_t dayEnd = date.find(' ');
    std::vector<int> weekdays;
    // For example, "Mon,Wed *-*-*" has dayEnd 7, names "Mon,Wed" and the rest "*-*-*"; any other
    // rest is refused.
    if (dayEnd == std::string_view::npos || date.substr(dayEnd + 1) != "*-*-*" ||
        !ParseTitleWeekdays(date.substr(0, dayEnd), weekdays) || !ParseClock(clock, false, parsed))
      return false;
    parsed.schedule = "WEEKLY";
    // Stores the weekdays in the task's own day format, the form BuildOnCalendar reads back
    // through ParseWeekdays.
    parsed.day = FormatWeekdays(weekdays);
  }
  task = parsed;
  return true;
}

std::string BuildSystemdServiceUnit(const ScheduledTask& task, const std::string& runnerPath) {
  return "[Unit]\n"
         "Description=Tarnwell scheduled script " + task.name + "\n"
         "\n"
         "[Service]\n"
         "Type=exec\n" +
         std::string(kExecStart) + QuoteSystemdExecWord(runnerPath, false) + " " +
         QuoteSystemdExecWord("--script", true) + " " + QuoteSystemdExecWord(task.scriptPath, true) + "\n";
}

std::string BuildSystemdTimerUnit(const ScheduledTask& task, const std::string& onCalendar) {
  return "[Unit]\n"
         "Description=Schedule of the Tarnwell script " + task.name + "\n"
         "\n"
         "[Timer]\n" +
         std::string(kOnCalendar) + onCalendar + "\n"
         "\n"
         "[Install]\n"
         "WantedBy=timers.target\n";
}

bool ParseSystemdServiceUnit(const std::string& unitText, std::string& scriptPath) {
  std::string line;
  std::vector<std::string> words;
  // Only the first ExecStart line is read.
  if (!FindLineValue(unitText, kExecStart, line) || !SplitExecWords(line, words)) return false;
  std::string withoutPercent;
  // The line must hold exactly the three words that BuildSystemdServiceUnit writes. Undoing both
  // doublings turns a written word "a%%$$b" back into "a%$b".
  if (words.size() != 3 || words[1] != "--script" || !UndoDoubling(words[2], '%', withoutPercent)) return false;
  return UndoDoubling(withoutPercent, '$', scriptPath);
}

bool FindTimerOnCalendar(const std::string& unitText, std::string& onCalendar) {
  // Only the first OnCalendar line counts.
  return FindLineValue(unitText, kOnCalendar, onCalendar);
}

}  // namespace Tarnwell
