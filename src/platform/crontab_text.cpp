/*
 * Writes and reads back the crontab line of a scheduled task. BuildCrontabLine emits five timing
 * fields, three quoted command words and a trailing name marker. ParseCrontabLine undoes those
 * steps from the right: it finds the marker, splits off five fields, undoes cron's percent escape,
 * then splits the sh words. It accepts only the exact shapes the writer produces. ListCrontabTasks
 * and RemoveCrontabTask walk the text line by line through ParseCrontabLine, so a line it rejects
 * is never listed or removed.
 */
#include "platform/crontab_text.h"

#include <cctype>
#include <string_view>

namespace Tarnwell {
namespace {

// The leading blank and the opening quote are part of the match; the name runs from here to the
// line's last character, a quote.
constexpr std::string_view kMarker = " # tarnwell-task '";

bool ReadNumber(const std::string& text, int low, int high, int& value) {
  // At most two digits, so the value cannot overflow. E.g. "07" reads as 7, while "" and "123" are
  // refused.
  if (text.empty() || text.size() > 2) return false;
  value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

// Cron's '%' handling, undone: "\%" is a '%', a bare '%' ends the command (never in our lines).
bool UndoCronPercent(std::string_view command, std::string& out) {
  for (size_t i = 0; i < command.size(); ++i) {
    // QuoteCrontabWord never leaves a bare '%', so a line holding one is not one of ours.
    if (command[i] == '%') return false;
    if (command[i] == '\\' && i + 1 < command.size() && command[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += command[i];
    }
  }
  return true;
}

// Splits the sh words that QuoteCrontabWord writes, joined by single blanks.
bool SplitShellWords(const std::string& command, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < command.size(); ++i) {
    char c = command[i];
    if (c == ' ') {
      // A leading blank or two blanks in a row would mean an empty word, which the writer never
      // makes.
      if (!inWord) return false;
      words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '\'') {
      // A quoted run is copied as it stands up to the next quote. E.g. 'a'\''b' yields a, then the
      // escaped ', then b, giving the single word a'b.
      size_t close = command.find('\'', i + 1);
      if (close == std::string::npos) return false;
      word.append(command, i + 1, close - i - 1);
      i = close;
      inWord = true;
    } else if (c == '\\' && i + 1 < command.size()) {
      word += command[++i];
      inWord = true;
    } else if (c == '%') {  // what cron made of "\%"
      word += c;
      inWord = true;
    } else {
      // Any other unquoted character, such as a tab, means the command was not written by
      // QuoteCrontabWord.
      return false;
    }
  }
  // An empty command, or one ending in a blank, leaves no final word and is refused.
  if (!inWord) return false;
  words.push_back(word);
  return true;
}

// Takes count blank-separated fields off the front. Too few blanks give an empty vector, which the
// caller tests by size. Doubled blanks give empty fields that later fail ReadNumber or the "*"
// checks.
std::vector<std::string> SplitFields(std::string_view text, size_t count, std::string_view& rest) {
  std::vector<std::string> fields;
  while (fields.size() < count) {
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {};
    fields.emplace_back(text.substr(0, blank));
    text.remove_prefix(blank + 1);
  }
  // rest is everything after the last field's blank, i.e. the command words.
  rest = text;
  return fields;
}

// Accepts only comma lists of single numbers 0 to 7; ranges such as "1-5" and steps are refused.
bool ParseWeekdayField(const std::string& field, std::vector<int>& weekdays) {
  size_t start = 0;
  for (;;) {
    size_t comma = field.find(',', start);
    int weekday;
    if (!ReadNumber(field.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 0, 7,
                    weekday))
      return false;
    // Cron accepts 0 and 7 for the same day, so 7 folds to 0 and both read back alike.
    weekdays.push_back(weekday % 7);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool ParseTiming(const std::vector<std::string>& fields, ScheduledTask& task) {
  // Day of month and month must be "*"; only the minute, hour and weekday fields vary between the
  // schedules.
  if (fields[2] != "*" || fields[3] != "*" || !ReadNumber(fields[0], 0, 59, task.minute)) return false;
  if (fields[1] == "*") {
    task.schedule = "HOURLY";
    task.hour = 0;
    // An hourly line must also have "*" weekdays, so "30 * * * 1" is refused.
    return fields[4] == "*";
  }
  if (!ReadNumber(fields[1], 0, 23, task.hour)) return false;
  // E.g. "0 6 * * *" is DAILY at hour 6, minute 0, while "0 6 * * 1,3" goes on as WEEKLY.
  if (fields[4] == "*") {
    task.schedule = "DAILY";
    return true;
  }
  std::vector<int> weekdays;
  if (!ParseWeekdayField(fields[4], weekdays)) return false;
  task.schedule = "WEEKLY";
  task.day = FormatWeekdays(weekdays);
  return true;
}

}  // namespace

// E.g. it's becomes 'it'\''s' and 50% becomes '50'\%''. The quote is closed around each special
// character because sh has no escape inside single quotes.
std::string QuoteCrontabWord(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'')
      out += "'\\''";
    else if (c == '%')
      out += "'\\%'";
    else
      out += c;
  }
  return out + "'";
}

bool BuildCrontabLine(const ScheduledTask& task, const std::string& runnerPath, std::string& line,
                      std::string& error) {
  if (!ValidateTaskForScheduler(task, runnerPath, error)) return false;
  if (task.schedule == "ONCE") {
    error = "The crontab scheduler cannot run a task once; choose DAILY, WEEKLY or HOURLY.";
    return false;
  }
  // HOURLY fires every hour at task.minute, so its hour field is "*" and task.hour is not written.
  std::string hour = task.schedule == "HOURLY" ? "*" : std::to_string(task.hour);
  std::string weekdays = "*";
  if (task.schedule == "WEEKLY") {
    std::vector<int> days;
    // The weekday numbers come from task.day through ParseWeekdays and are joined with commas,
    // e.g. 1,3,5.
    ParseWeekdays(task.day, days);
    weekdays.clear();
    for (int day : days) weekdays += (weekdays.empty() ? "" : ",") + std::to_string(day);
  }
  // The name follows the marker, raw and unquoted, after sh's comment sign. ParseCrontabLine finds
  // it by the marker and the final quote.
  line = std::to_string(task.minute) + " " + hour + " * * " + weekdays + " " + QuoteCrontabWord(runnerPath) + " " +
         QuoteCrontabWord("--script") + " " + QuoteCrontabWord(task.scriptPath) + std::string(kMarker) + task.name +
         "'";
  return true;
}

bool ParseCrontabLine(const std::string& line, ScheduledTask& task, std::string* runnerPath) {
  // Searched from the right, since the marker is written after the command words.
  size_t marker = line.rfind(kMarker);
  // There must be room for the closing quote after the marker, so a line ending right at the
  // marker's own quote is refused.
  if (marker == std::string::npos || line.back() != '\'' || line.size() < marker + kMarker.size() + 1) return false;
  ScheduledTask parsed;
  // E.g. a line ending in "# tarnwell-task 'nightly'" gives the name nightly.
  parsed.name = line.substr(marker + kMarker.size(), line.size() - 1 - marker - kMarker.size());
  if (!IsValidTaskName(parsed)) return false;

  std::string_view command;
  // Only text before the marker is split. E.g. "5 * * * * 'r' '--script' 's'" gives fields
  // 5,*,*,*,* and command "'r' '--script' 's'".
  std::vector<std::string> fields = SplitFields(std::string_view(line).substr(0, marker), 5, command);
  if (fields.size() != 5 || !ParseTiming(fields, parsed)) return false;
  std::string unescaped;
  std::vector<std::string> words;
  // Cron's escape is undone before the words are split, in the same order as cron and then sh read
  // the text.
  if (!UndoCronPercent(command, unescaped) || !SplitShellWords(unescaped, words)) return false;
  // Exactly runner, "--script" and a path; anything else is not a line BuildCrontabLine wrote.
  if (words.size() != 3 || words[1] != "--script") return false;
  parsed.scriptPath = words[2];
  if (runnerPath) *runnerPath = words[0];
  // task is assigned only on success, so a rejected line leaves the caller's task as it was.
  task = parsed;
  return true;
}

std::vector<ScheduledTask> ListCrontabTasks(const std::string& crontab) {
  std::vector<ScheduledTask> tasks;
  size_t start = 0;
  while (start < crontab.size()) {
    size_t end = crontab.find('\n', start);
    if (end == std::string::npos) end = crontab.size();
    ScheduledTask task;
    // A line that parses but whose name lacks the prefix is skipped, like any line that fails to
    // parse.
    if (ParseCrontabLine(crontab.substr(start, end - start), task) && task.name.starts_with(kTaskNamePrefix))
      tasks.push_back(task);
    start = end + 1;
  }
  return tasks;
}

std::string RemoveCrontabTask(const std::string& crontab, const std::string& name, bool* removed) {
  if (removed) *removed = false;
  std::string kept;
  size_t start = 0;
  while (start < crontab.size()) {
    size_t end = crontab.find('\n', start);
    // next lies past the line feed, so a kept line is copied with its own terminator, and a
    // missing final line feed stays missing.
    size_t next = end == std::string::npos ? crontab.size() : end + 1;
    ScheduledTask task;
    std::string line = crontab.substr(start, (end == std::string::npos ? crontab.size() : end) - start);
    // Every line with that name is dropped, not only the first.
    if (ParseCrontabLine(line, task) && task.name == name) {
      if (removed) *removed = true;
    } else {
      kept.append(crontab, start, next - start);
    }
    start = next;
  }
  return kept;
}

std::string AppendCrontabLine(const std::string& crontab, const std::string& line) {
  std::string text = crontab;
  // E.g. "a" with "b" gives "a\nb\n", and "" with "b" gives "b\n".
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + line + "\n";
}

}  // namespace Tarnwell
