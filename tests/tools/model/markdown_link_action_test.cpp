// What a click on a Markdown link does, for every kind of target.
#include "tools/model/markdown_link_action.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Kind = MarkdownLinkAction::Kind;
using TestKit::ScopedTempDir;
using TestKit::ScopedWorkingDirectory;
using TestKit::WriteFile;

// Builds a docs folder around the document guide.md so that every kind of action has a real
// target: files of both extension cases, a folder, an executable script and a file whose name
// starts with a dash.
TEST(MarkdownLinkAction, EachTargetGetsItsAction) {
  ScopedTempDir dir;
  const std::string docs = dir / "docs";
  WriteFile(docs + "/guide.md", "# Guide");
  WriteFile(docs + "/sub/deeper.md", "x");
  WriteFile(dir / "top.md", "x");
  WriteFile(docs + "/NOTES.MD", "x");
  WriteFile(docs + "/picture.png", "x");
  WriteFile(docs + "/-rf", "x");
  WriteFile(docs + "/run.sh", "#!/bin/sh\n");
  // The owner execute bit makes run.sh executable, and the planner refuses it even though it is an
  // existing file.
  ASSERT_EQ(::chmod((docs + "/run.sh").c_str(), 0744), 0);
  // A folder named like a Markdown file checks that only regular files open in the viewer.
  std::filesystem::create_directory(docs + "/folder.md");
  const std::string document = docs + "/guide.md";
  const std::map<std::string, long> anchors = {{"setup", 42}};

  struct Case {
    std::string target;
    MarkdownLinkAction expected;
  };
  // Only lower-case http and https open as URLs. Anchors must match exactly, so "#Setup" misses
  // "setup". Relative paths resolve against the document's folder and are normalised, so
  // "./sub/../../top.md" climbs out of docs. The viewer takes only the lower-case .md extension;
  // other existing files ask first.
  const Case cases[] = {
      {"https://example.com/a b", {Kind::OpenUrl, "https://example.com/a b"}},
      {"http://example.com/readme.md", {Kind::OpenUrl, "http://example.com/readme.md"}},
      {"#setup", {Kind::ScrollTo, "setup", 42}},
      {"#Setup", {Kind::AnchorNotFound, "Setup"}},
      {"sub/deeper.md", {Kind::OpenViewer, docs + "/sub/deeper.md"}},
      {"./sub/../../top.md", {Kind::OpenViewer, dir / "top.md"}},
      {docs + "/guide.md", {Kind::OpenViewer, docs + "/guide.md"}},
      {"missing.md", {Kind::ViewerFileNotFound, docs + "/missing.md"}},
      {"folder.md", {Kind::ViewerFileNotFound, docs + "/folder.md"}},
      {"NOTES.MD", {Kind::AskToOpenFile, docs + "/NOTES.MD"}},
      {"picture.png", {Kind::AskToOpenFile, docs + "/picture.png"}},
      {"guide.md#setup", {Kind::Refuse, "guide.md#setup"}},
      {"run.sh", {Kind::Refuse, "run.sh"}},
      {"-rf", {Kind::Refuse, "-rf"}},
      {"sub", {Kind::Refuse, "sub"}},
      {"file:///etc/passwd", {Kind::Refuse, "file:///etc/passwd"}},
      {"smb://server/share", {Kind::Refuse, "smb://server/share"}},
      {"vscode:open", {Kind::Refuse, "vscode:open"}},
      {"HTTPS://example.com", {Kind::Refuse, "HTTPS://example.com"}},
      {"javascript:alert(1)", {Kind::Refuse, "javascript:alert(1)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanMarkdownLink(c.target, document, anchors), c.expected) << c.target;
}

// The document path is itself relative, so the result is made absolute from the working folder
// with the target resolved beside the document, picking docs/next.md over the next.md in the
// working folder.
TEST(MarkdownLinkAction, RelativeTargetsFollowTheDocumentNotTheWorkingFolder) {
  ScopedTempDir dir;
  WriteFile(dir / "docs/next.md", "x");
  WriteFile(dir / "next.md", "x");
  ScopedWorkingDirectory inside(dir.Path());
  EXPECT_EQ(PlanMarkdownLink("next.md", "docs/index.md", {}),
            (MarkdownLinkAction{Kind::OpenViewer, std::filesystem::current_path().string() + "/docs/next.md"}));
}

TEST(MarkdownLinkAction, MessageTexts) {
  EXPECT_EQ(AnchorNotFoundText("setup"), "Anchor not found: setup");
  EXPECT_EQ(MarkdownFileNotFoundText("/d/x.md"), "File not found: /d/x.md");
  EXPECT_EQ(LinkNotOpenedText("smb://s"), "Link not opened: smb://s");
  EXPECT_EQ(OpenWithDefaultAppText("/d/a.png"), "Open /d/a.png with its default application?");
}

}  // namespace
}  // namespace Tarnwell
