// The structural merge strategy: which inserted blocks it accepts, checked on real merges.
#include <gtest/gtest.h>

#include "analysis/code_scope.h"
#include "analysis/merge_nway.h"
#include "analysis/merged_text.h"
#include "analysis/smart_structural_merge.h"
#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

using TestKit::JoinLines;

// Language codes handed to SmartStructuralMerge: C++ and Python cases can be resolved, while
// TypeScript falls to ScopeKind::Unknown and resolves nothing. The codes 0 and 28 below are
// expected to get no handling at all.
constexpr int32_t kCpp = 1;
constexpr int32_t kPython = 3;
constexpr int32_t kTypeScript = 5;

// Merges [base, base + insertion] against the first source and clears the resolutions, as
// the merge pane does before a strategy.
MergeResult ClearedMerge(const std::vector<std::string>& texts) {
  // The default merge can already resolve a one-sided insertion (the git comparison below builds a
  // full merged text from one). Clearing is what lets a test see only what the strategy itself
  // accepted.
  MergeResult result = MergeNWayTexts(texts, MergeOptions{});
  result.ClearResolutions();
  return result;
}

// Returns the first hunk whose state is not Unchanged, or nullptr when every hunk is unchanged.
// Each insertion case has exactly one changed hunk, so this is the inserted block.
const MergeHunk* FirstChangedHunk(const MergeResult& result) {
  for (const MergeHunk& hunk : result.hunks) {
    if (hunk.state != MergeHunkState::Unchanged) return &hunk;
  }
  return nullptr;
}

// The base is context followed by trailer, and the second source puts block between them, so the
// only change is a pure insertion right after context. resolved is whether the strategy is
// expected to accept it.
struct InsertionCase {
  std::string name;
  int32_t language;
  std::vector<std::string> context, block, trailer;
  bool resolved;
};

TEST(SmartStructuralMerge, ResolvesOnlySelfContainedInsertionsAtTypeOrTopLevel) {
  const std::vector<std::string> function = {"  void g() {", "    f(1);", "  }"};
  // A false entry names a block that must stay unresolved: a statement in a function body, a block
  // holding return, unbalanced braces or parentheses, a type whose brace sits on its own line, a
  // Python def inside a def, a Python line that is no definition, and anything in TypeScript.
  const std::vector<InsertionCase> cases = {
      {"start of file", kCpp, {}, function, {"int last;"}, true},
      {"namespace", kCpp, {"namespace x {"}, function, {"}  // namespace x"}, true},
      {"member after member", kCpp, {"class A {", "  int y;"}, {"  int z;"}, {"};"}, true},
      {"struct header", kCpp, {"struct S {"}, function, {"};"}, true},
      {"function body", kCpp, {"void f() {"}, {"  int z;"}, {"}"}, false},
      {"control flow line", kCpp, {"class A {"}, {"  void g() {", "    return;", "  }"}, {"};"}, false},
      {"unbalanced braces", kCpp, {"class A {"}, {"  void g() {"}, {"};"}, false},
      {"unbalanced parentheses", kCpp, {"class A {"}, {"  int z = (1;"}, {"};"}, false},
      {"brace on its own line", kCpp, {"class A", "{"}, {"  int z;"}, {"};"}, false},
      {"braces and slashes in strings", kCpp, {"const char* s = \"{ // {\";"},
       {"void g() {", "  f(\"}(\", '{');", "}"}, {"int last;"}, true},
      {"closing brace before else", kCpp, {}, {"void g(int a) {", "  x = a;", "} else {", "}"}, {"int last;"}, true},
      {"else leads", kCpp, {}, {"void g() {", "else x = 1;", "}"}, {"int last;"}, false},
      {"python under class", kPython, {"class A:", "    x = 1"}, {"    def g(self):", "        pass"}, {"y = 2"}, true},
      {"python under def", kPython, {"def f():", "    x = 1"}, {"    def g():", "        pass"}, {"y = 2"}, false},
      {"python module level", kPython, {"import os", ""}, {"def g():", "    pass"}, {"y = 2"}, true},
      {"python block not a definition", kPython, {}, {"x = 1"}, {"y = 2"}, false},
      {"typescript", kTypeScript, {}, function, {"let last = 1;"}, false},
  };
  for (const InsertionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // For "member after member" the base is "class A {", "  int y;", "};" and the inserted text
    // adds "  int z;" before "};".
    std::vector<std::string> inserted = c.context;
    inserted.insert(inserted.end(), c.block.begin(), c.block.end());
    inserted.insert(inserted.end(), c.trailer.begin(), c.trailer.end());
    std::vector<std::string> base = c.context;
    base.insert(base.end(), c.trailer.begin(), c.trailer.end());
    const std::vector<std::string> texts = {JoinLines(base), JoinLines(inserted)};

    MergeResult result = ClearedMerge(texts);
    SmartStructuralMerge(result, texts, c.language);

    const MergeHunk* hunk = FirstChangedHunk(result);
    ASSERT_NE(hunk, nullptr);
    // An empty base slot confirms the diff aligned the case as a pure insertion, not as a
    // replacement of a trailer line.
    ASSERT_EQ(hunk->versions[0].size(), 0u);
    EXPECT_EQ(hunk->resolved, c.resolved);
    if (c.resolved) {
      EXPECT_EQ(hunk->chosenSource, 1);
      // The merged text equals source 1 exactly, so accepting the hunk took the inserted lines
      // whole and in place.
      EXPECT_EQ(BuildMergedText(result.hunks, true), texts[1]);
    }
  }
}

TEST(SmartStructuralMerge, LeavesEverythingButPureInsertionsAlone) {
  // Source 1 replaces a base line (AutoMerged, base slot not empty), sources 1 and 2 agree on
  // a new function (Consensus) and disagree on another (Conflict).
  const std::string base = JoinLines({"int a;", "int b;", "int c;"});
  const std::string one = JoinLines({"int a2;", "int b;", "void g() {", "}", "int c;", "void h() {", "}"});
  const std::string two = JoinLines({"int a;", "int b;", "void g() {", "}", "int c;", "void k() {", "}"});
  const std::vector<std::string> texts = {base, one, two};
  MergeOptions options;
  // Keeps the Consensus hunk from being resolved by the merge itself.
  options.autoResolveConsensus = false;
  MergeResult result = MergeNWayTexts(texts, options);
  result.ClearResolutions();
  SmartStructuralMerge(result, texts, kCpp);
  for (const MergeHunk& hunk : result.hunks) {
    // None of the three kinds is a pure insertion. The state is streamed so that a failure shows
    // which hunk was resolved.
    if (hunk.state != MergeHunkState::Unchanged) EXPECT_FALSE(hunk.resolved) << static_cast<int>(hunk.state);
  }
  // The conflict is still open after the strategy ran.
  EXPECT_TRUE(result.hasUnresolvedConflicts);
}

TEST(SmartStructuralMerge, NoLanguageTouchesNothingNotEvenTheCounters) {
  const std::vector<std::string> texts = {"int a;\n", "int a;\nint b;\n"};
  // Neither 0 nor 28 is a language the strategy handles.
  for (int32_t language : {0, 28}) {
    MergeResult result = ClearedMerge(texts);
    result.autoMergedCount = 77;  // a counter a recount would change
    SmartStructuralMerge(result, texts, language);
    EXPECT_EQ(result.autoMergedCount, 77u);
    // The insertion that C++ would accept stays unresolved.
    EXPECT_FALSE(FirstChangedHunk(result)->resolved);
  }
}

TEST(SmartStructuralMerge, ResolvesLessThanGitMergeFile) {
  const std::vector<std::string> baseLines = {"namespace x {", "", "void f() {", "  a();", "  b();", "}", "",
                                              "}  // namespace x"};
  std::vector<std::string> withFunction = baseLines;
  // A inserts function g at namespace scope, right after "namespace x {" and its blank line. B
  // inserts a statement inside f's body, before "  b();".
  withFunction.insert(withFunction.begin() + 2, {"void g() {", "  c();", "}", ""});
  std::vector<std::string> withStatement = baseLines;
  withStatement.insert(withStatement.begin() + 4, "  inserted();");
  const std::string base = JoinLines(baseLines), a = JoinLines(withFunction), b = JoinLines(withStatement);

  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "base", base);
  TestKit::WriteFile(dir / "A", a);
  TestKit::WriteFile(dir / "B", b);
  const auto git = TestKit::RunShell("git merge-file -p " + TestKit::ShellQuote(dir / "A") + " " +
                                     TestKit::ShellQuote(dir / "base") + " " + TestKit::ShellQuote(dir / "B"));
  // Exit code 0 from git merge-file -p means no conflict markers were written.
  ASSERT_EQ(git.exitCode, 0) << "git merges both insertions cleanly";

  const std::vector<std::string> texts = {base, a, b};
  MergeResult result = MergeNWayTexts(texts, MergeOptions{});
  // With resolutions intact, the default merge reproduces git's result, so both hunks were
  // resolvable without the strategy.
  ASSERT_EQ(BuildMergedText(result.hunks, true), git.out);
  result.ClearResolutions();
  SmartStructuralMerge(result, texts, kCpp);

  std::vector<int32_t> resolvedBy;
  for (const MergeHunk& hunk : result.hunks) {
    if (hunk.state != MergeHunkState::Unchanged && hunk.resolved) resolvedBy.push_back(hunk.chosenSource);
  }
  // B's statement lies in a function body and stays unresolved. chosenSource 1 is texts[1], the
  // text with g.
  EXPECT_EQ(resolvedBy, std::vector<int32_t>{1}) << "only A's function at namespace scope";
}

TEST(CodeScope, LexicalHelpers) {
  EXPECT_EQ(BraceDepthDelta(""), 0);
  // The brace inside the string literal is skipped, the escaped quote does not end the string, and
  // the brace after // is a comment. Only the bare "{" counts, for +1.
  EXPECT_EQ(BraceDepthDelta("f(\"\\\"{\"); { // }"), 1);
  // The quoted '}' is skipped, and the two bare closing braces give -2.
  EXPECT_EQ(BraceDepthDelta("'}' }}"), -2);
  // Leading modifiers such as public, static and virtual are stepped over to reach the keyword. A
  // lone "static" is returned as is, and a line starting with } has none.
  EXPECT_EQ(LeadingKeyword("public static class Foo"), "class");
  EXPECT_EQ(LeadingKeyword("\tvirtual void f() {"), "void");
  EXPECT_EQ(LeadingKeyword("} else {"), "");
  EXPECT_EQ(LeadingKeyword("static"), "static");
  // "class A {" reaches depth 1 first. "void f() {" reaches it again after "};", but the earlier
  // line wins.
  EXPECT_EQ(FindScopeHeaderKeyword({"class A {", "};", "void f() {"}, 1), "class")
      << "the first line that reaches the depth decides";
  EXPECT_EQ(FindScopeHeaderKeyword({"class A {"}, 0), "");
  EXPECT_EQ(ScopeKindAtEnd({"class A {"}, kTypeScript), ScopeKind::Unknown);
  // Lines that only close braces still end at top level.
  EXPECT_EQ(ScopeKindAtEnd({"}", "}"}, kCpp), ScopeKind::TopLevel);
}

}  // namespace
}  // namespace Tarnwell
