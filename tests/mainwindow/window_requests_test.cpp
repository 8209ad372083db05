// What the window reads from the collaboration session and how it answers, without a window.
#include "mainwindow/model/window_requests.h"

#include <gtest/gtest.h>

#include "core/json_reader.h"
#include "records/source_type.h"

namespace Tarnwell {
namespace {

// Each case lists only the fields it expects filled. The trailing string members default to empty,
// so the SET_CONTROL case expects an empty path and request.
TEST(WindowRequestsTest, TheConsolesRequestsAreReadAsTheyAreWritten) {
  struct Case {
    std::string message;
    WindowRequest::Kind kind;
    std::string name, value, path, request;
  };
  using Kind = WindowRequest::Kind;
  // The second case has only an "id" and still reads name "6015". An unhandled type such as
  // COMPARISON_COMPLETE, text that is not JSON, and a JSON array all come back as kOther with
  // every field empty.
  const Case cases[] = {
      {R"({"type":"INVOKE_CMD","name":"toggle_theme","id":"toggle_theme"})", Kind::kInvokeCommand, "toggle_theme"},
      {R"({"type":"INVOKE_CMD","id":"6015"})", Kind::kInvokeCommand, "6015"},
      {R"({"type":"SET_CONTROL","name":"source1","value":"C:\\My Folder"})", Kind::kSetControl, "source1",
       "C:\\My Folder"},
      {R"({"type":"NAVIGATE_TO","path":"src main.cpp"})", Kind::kNavigateTo, "", "", "src main.cpp"},
      {R"({"type":"GET_STATE","req":"cli_get"})", Kind::kGetState, "", "", "", "cli_get"},
      {R"({"type":"COMPARISON_COMPLETE","sender":"GUI"})", Kind::kOther},
      {"not JSON", Kind::kOther},
      {R"(["INVOKE_CMD"])", Kind::kOther},
  };
  for (const Case& c : cases) {
    WindowRequest request = ReadWindowRequest(c.message);
    EXPECT_EQ(request.kind, c.kind) << c.message;
    EXPECT_EQ(request.name, c.name) << c.message;
    EXPECT_EQ(request.value, c.value) << c.message;
    EXPECT_EQ(request.path, c.path) << c.message;
    EXPECT_EQ(request.request, c.request) << c.message;
  }
  // The sources are kept in order and unchanged, including a space, a backslash and a git: prefix.
  WindowRequest run = ReadWindowRequest(R"({"type":"RUN_COMPARISON","sources":["/a","D:\\y z","git:/r@v1"]})");
  EXPECT_EQ(run.kind, Kind::kRunComparison);
  EXPECT_EQ(run.sources, (std::vector<std::string>{"/a", "D:\\y z", "git:/r@v1"}));
}

TEST(WindowRequestsTest, OthersChatAndOpenedFilesAreShownSafely) {
  WindowRequest chat = ReadWindowRequest(R"({"type":"CHAT_MESSAGE","sender":"CLI","ts":"1","text":"hi\u001b[2J"})");
  EXPECT_EQ(CollabNoticeText(chat), "[CLI] hi?[2J");
  // Without a sender the notice names the live session; once sender is set, the notice names the
  // sender instead.
  WindowRequest opened = ReadWindowRequest(R"({"type":"FILE_OPENED","file":"src/a.cpp","ts":"1"})");
  EXPECT_EQ(CollabNoticeText(opened), "Opened in the live session: src/a.cpp");
  opened.sender = "GUI";
  EXPECT_EQ(CollabNoticeText(opened), "GUI opened: src/a.cpp");
  // A request kind that has no notice yields an empty string.
  EXPECT_EQ(CollabNoticeText(ReadWindowRequest(R"({"type":"GET_STATE"})")), "");
}

TEST(WindowRequestsTest, ControlNamesAndValues) {
  // Control names ignore case, as SOURCE4 and Deep_Compare show. sourceN maps to the zero-based
  // index N-1, so SOURCE4 gives 3. source0, source5, source12, a bare "sources" and a partial
  // "deep" are unknown.
  EXPECT_EQ(ReadControlName("source1").control, WindowControl::kSource);
  EXPECT_EQ(ReadControlName("SOURCE4").sourceIndex, 3u);
  for (const char* name : {"source0", "source5", "source12", "sources", "deep", ""})
    EXPECT_EQ(ReadControlName(name).control, WindowControl::kUnknown) << name;
  EXPECT_EQ(ReadControlName("Deep_Compare").control, WindowControl::kDeepCompare);
  EXPECT_EQ(ReadControlName("results_tab").control, WindowControl::kResultsTab);

  // ReadSwitchValue ignores case and returns nullopt for any other text, so a caller can tell an
  // unreadable value from false.
  for (const char* on : {"true", "ON", "yes", "1"}) EXPECT_EQ(ReadSwitchValue(on), true) << on;
  for (const char* off : {"false", "Off", "no", "0"}) EXPECT_EQ(ReadSwitchValue(off), false) << off;
  for (const char* neither : {"", "2", "truthy"}) EXPECT_EQ(ReadSwitchValue(neither), std::nullopt) << neither;
  EXPECT_EQ(ReadWholeNumber("6015"), 6015);
  // ReadWholeNumber refuses a sign, a fraction and trailing letters. It also refuses the ten-digit
  // 1234567890.
  for (const char* bad : {"", "-1", "1.5", "1234567890", "5x"}) EXPECT_EQ(ReadWholeNumber(bad), std::nullopt) << bad;
}

TEST(WindowRequestsTest, RequestTextsNameSourcesAsTheConsoleReadsThem) {
  // The location keeps the text exactly as given. The type follows from its form, and the scheme
  // match ignores case, as HTTPS shows.
  SourceLocation folder = SourceOfRequestText("/data/left");
  EXPECT_EQ(folder.type, LOCAL_PATH);
  EXPECT_EQ(folder.location, "/data/left");
  SourceLocation page = SourceOfRequestText("HTTPS://example.com/page");
  EXPECT_EQ(page.type, WEB_URL);
  EXPECT_EQ(page.location, "HTTPS://example.com/page");
  EXPECT_EQ(SourceOfRequestText("archive:/tmp/x.zip").type, ARCHIVE_FILE);
}

// An entry equal to the whole text wins over earlier entries that merely contain it, so
// "README.md" gives 1 rather than 0. "main.cpp" equals no entry, so the first entry holding it in
// any ASCII case wins: 2, "src/Main.cpp", before 3. An empty fragment matches nothing.
TEST(WindowRequestsTest, NavigationPrefersTheWholePathThenTheFirstThatHoldsTheFragment) {
  const std::vector<std::string> paths = {"docs/README.md.bak", "README.md", "src/Main.cpp", "src/main.cpp"};
  EXPECT_EQ(NavigationTarget(paths, "README.md"), 1u);
  EXPECT_EQ(NavigationTarget(paths, "main.cpp"), 2u) << "ASCII letters in any case";
  EXPECT_EQ(NavigationTarget(paths, "src/main.cpp"), 3u);
  EXPECT_EQ(NavigationTarget(paths, "nothing"), std::nullopt);
  EXPECT_EQ(NavigationTarget(paths, ""), std::nullopt);
}

// StatePayload and ErrorPayload return object members without braces, so the test wraps them in
// braces before parsing. The quotes and backslashes in the strings must survive the escaping.
TEST(WindowRequestsTest, TheAnswersAreJsonThatReadsBack) {
  WindowState state;
  state.sources = {"/a \"quoted\"", "/b"};
  state.deepCompare = true;
  state.alignment = true;
  state.resultsTab = 1;
  // The first count is read back as total, which is 5 here.
  state.counts = {5, 2, 1, 1, 1};
  state.selected = "dir\\x.txt";
  JsonValue answer = ParseJson("{" + StatePayload(state, "cli_get") + "}");
  EXPECT_EQ(answer.Get("req").AsString(), "cli_get");
  ASSERT_EQ(answer.Get("sources").items.size(), 2u);
  EXPECT_EQ(answer.Get("sources").items[0].AsString(), "/a \"quoted\"");
  EXPECT_TRUE(answer.Get("options").Get("deep_compare").boolValue);
  // ignore_case was never set on the state, so it reads back false.
  EXPECT_FALSE(answer.Get("options").Get("ignore_case").boolValue);
  EXPECT_EQ(answer.Get("results_tab").AsInt64(), 1);
  EXPECT_EQ(answer.Get("counts").Get("total").AsInt64(), 5);
  EXPECT_EQ(answer.Get("counts").Get("missing").AsInt64(), 1);
  EXPECT_EQ(answer.Get("selected").AsString(), "dir\\x.txt");

  JsonValue error = ParseJson("{" + ErrorPayload("INVOKE_CMD", "the command \"x\" is disabled") + "}");
  EXPECT_EQ(error.Get("request").AsString(), "INVOKE_CMD");
  EXPECT_EQ(error.Get("reason").AsString(), "the command \"x\" is disabled");
}

}  // namespace
}  // namespace Tarnwell
