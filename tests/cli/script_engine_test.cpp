/*
 * Tests the script engine mainly through RecordingScriptEngine, which keeps every logged line in
 * order so each test can compare the whole log. LanguageCases runs a table of scripts that never
 * reach a real comparison and checks both the log and the result. Conditions wraps each condition
 * in an IF/ELSE block and checks which branch logged. RunFile covers paths that cannot be opened
 * and a real file, and the last test checks that an engine built without a sink prints prefixed
 * lines to standard output.
 */
#include "cli/script_engine.h"

#include <gtest/gtest.h>

#include "cli/script_test_support.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Lines = std::vector<std::string>;
using TestKit::RecordingScriptEngine;

// One table row: a name printed on failure, the script text, and the exact lines the log must hold
// afterwards.
struct ScriptCase {
  std::string name;
  std::string script;
  Lines log;
};

// Scripts that need no comparison, with everything they log.
TEST(ScriptEngineTest, LanguageCases) {
  // Every row must also end with success, exit code 0, zero differences and an empty message, so
  // errors such as an unknown word or a bad wait are only logged and do not fail the run; for
  // example "wait x" logs its error and stops before "log never", yet result.success stays true.
  const ScriptCase cases[] = {
      {"empty", "", {}},
      {"comments only", "# a\n\n   \t\n# b", {}},
      {"command words ignore case; comment and blanks cut", "Compare   # run\nlog never", {"compare: no sources set"}},
      {"log takes one token",
       "LOG hello\nlog hello world\nlog 'ab'cd\nlog 'a # b'\nlog",
       {"hello", "hello", "ab", "a"}},
      {"variables",
       "var name world\nlog 'hello $name'\nlog ${name}s\nlog $other\nlog ${other}\nvar a 'x y'\nlog $a\nvar x\nlog go",
       {"hello world", "worlds", "$other", "$other", "x y", "var: usage: var name value", "go"}},
      {"unknown words go on", "BoGus x\nlog on", {"Unknown command: bogus", "on"}},
      {"stray markers are ignored", "endif\nelse\nendfor\nlog ok", {"ok"}},
      {"if without endif, holding", "if 1 == 1\nlog a\nlog b", {"a", "b"}},
      {"if without endif, not holding", "if 1 == 2\nlog a\nlog b", {}},
      {"nested if and else",
       "if 1 == 1\n  if 1 == 2\n    log no\n  else\n    log inner-else\n  endif\n  log after-inner\nelse\n"
       "  log outer-else\nendif\nlog end",
       {"inner-else", "after-inner", "end"}},
      {"else runs when the condition fails", "if a == b\nlog then\nelse\nlog else\nendif\nlog end", {"else", "end"}},
      {"end words are interchangeable", "if 1 == 2\nlog no\nendfor\nlog yes", {"yes"}},
      {"a stop ends only the if body", "if 1 == 1\nwait -1\nlog skipped\nendif\nlog after",
       {"wait: seconds must be non-negative", "after"}},
      {"a stop at the top ends the run", "wait x\nlog never", {"wait: invalid seconds value: x"}},
      {"waits", "wait 0\nwait 0.9\nwait\nlog ok", {"Waiting 0 second(s)...", "Waiting 0 second(s)...", "ok"}},
      {"loop over sources",
       "set source1 /p1\nset source2 git:///r@main\nset source3 github://o/r\nfor-each-source\nlog $src\nendfor\n"
       "log $src\nfor-each-source s\nlog '<$s>'\nendfor",
       {"/p1", "/r", "github://o/r", "github://o/r", "</p1>", "</r>", "<github://o/r>"}},
      {"loop without sources", "for-each-source\nlog x\nendfor\nlog done", {"done"}},
      {"set source2 first leaves an empty source 1", "set source2 /b\nfor-each-source\nlog '[$src]'\nendfor",
       {"[]", "[/b]"}},
      {"a stop ends one loop pass",
       "set source1 a\nset source2 b\nfor-each-source\nlog $src\nreport csv x.csv\nlog never\nendfor\nlog end",
       {"a", "report: run compare first", "b", "report: run compare first", "end"}},
      {"nested loop in a condition", "set source1 a\nif 1 == 1\nfor-each-source s\nlog $s\nendfor\nlog in\nendif\nlog out",
       {"a", "in", "out"}},
      {"set",
       "set SOURCE1 /a\nlog $SOURCE1\nset sourcex /a\nlog $sourcex\nset source0 /z\nset source1001 /z\n"
       "for-each-source\nlog $src\nendfor\nset source1\nlog never",
       {"/a", "set: invalid source index in: sourcex", "/a", "set: invalid source index in: source0",
        "set: invalid source index in: source1001", "set: usage: set sourceN <path>"}},
      {"sync needs a comparison", "sync 1 2\nlog never", {"sync: run compare first"}},
      {"copy needs a comparison", "copy 1 2\nlog never", {"sync: run compare first"}},
      {"snapshot needs three operands", "snapshot list x y\nsnapshot take t\nlog never",
       {"snapshot take <label> <path>"}},
      {"report needs a comparison", "report pdf out.pdf\nlog never", {"report: run compare first"}},
      {"if-different without results and short filters do nothing", "if-different exit 2\nfilter exclude\nlog go",
       {"go"}},
  };
  for (const ScriptCase& c : cases) {
    // A fresh engine per row keeps variables and set sources from leaking from one script into the
    // next.
    RecordingScriptEngine engine;
    ScriptResult result = engine.Run(c.script);
    // Streaming c.name tags any failed expectation with the row it came from.
    EXPECT_EQ(engine.Lines(), c.log) << c.name;
    EXPECT_TRUE(result.success) << c.name;
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(result.differenceCount, 0u) << c.name;
    EXPECT_EQ(result.message, "") << c.name;
  }
}

TEST(ScriptEngineTest, Conditions) {
  struct Case {
    std::string condition;
    bool holds;
  };
  // Each row pairs a condition with whether the IF branch should run: "10 > 9" holds but "10 ==
  // 10.0" does not; "diff-count == 0" holds without a comparison while "diff-count >= 0" does not;
  // a quoted condition arrives as one token and does not hold.
  const Case cases[] = {
      {"10 > 9", true},         {"10 == 10.0", false},     {"abc > 5", false},       {"abc == abc", true},
      {"a != b", true},         {"2 >= 2", true},          {"1 <= 0", false},        {"3x < 4", true},
      {"10 == 10 ignored", true}, {"1 ~ 1", false},        {"has-results", false},   {"diff-count == 0", true},
      {"diff-count != 0", false}, {"diff-count < 1", true}, {"diff-count >= 0", false}, {"diff-count == x", false},
      {"x", false},             {"", false},               {"'1 == 1'", false},
  };
  for (const Case& c : cases) {
    RecordingScriptEngine engine;
    // The upper-case IF, ELSE and ENDIF also show that command words ignore case; exactly one of
    // "yes" or "no" must be logged.
    engine.Run("IF " + c.condition + "\nlog yes\nELSE\nlog no\nENDIF");
    EXPECT_EQ(engine.Lines(), Lines{c.holds ? "yes" : "no"}) << c.condition;
  }
}

TEST(ScriptEngineTest, RunFile) {
  TestKit::ScopedTempDir dir;
  RecordingScriptEngine engine;
  // Both a missing file and a directory must fail with the same "Cannot open script: " error and
  // exit code 0, and nothing may be logged, not even the "Running script:" line.
  for (const std::string& path : {dir / "missing.twlscript", dir.Path()}) {
    ScriptResult missing = engine.RunFile(path);
    EXPECT_FALSE(missing.success);
    EXPECT_EQ(missing.error, "Cannot open script: " + path);
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_TRUE(engine.Lines().empty());
  }

  // The comment and the blank line log nothing, so the log is just the "Running script: " line
  // with the path, then "hi".
  TestKit::WriteFile(dir / "s.twlscript", "# nothing but a comment\n\nlog hi");
  ScriptResult result = engine.RunFile(dir / "s.twlscript");
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(engine.Lines(), (Lines{"Running script: " + dir / "s.twlscript", "hi"}));
}

// With no sink, each line goes to standard output with a "[twlscript] " prefix and a newline; the
// quoted 'a b' stays one token.
TEST(ScriptEngineTest, WithoutASinkLinesGoToStandardOutput) {
  ScriptEngine engine;
  testing::internal::CaptureStdout();
  engine.RunText("log hi\nlog 'a b'");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[twlscript] hi\n[twlscript] a b\n");
}

}  // namespace
}  // namespace Tarnwell
