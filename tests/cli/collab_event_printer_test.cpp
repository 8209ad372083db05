#include "cli/collab_event_printer.h"

#include <gtest/gtest.h>

#include "cli/terminal_text.h"

namespace Tarnwell {
namespace {

// A COMPARISON_COMPLETE as CollabSession::SendComparisonComplete writes it, with rows
// r0, r1, ... of status "different" and then the given extra rows.
std::string Complete(int rows, const std::string& extra = "") {
  std::string results;
  for (int i = 0; i < rows; ++i) results += (results.empty() ? "" : ",") + ("{\"f\":\"r" + std::to_string(i) + "\",\"s\":\"different\"}");
  if (!extra.empty()) results += (results.empty() ? "" : ",") + extra;
  return "{\"type\":\"COMPARISON_COMPLETE\",\"sender\":\"GUI\",\"ts\":\"10:00:00\",\"sources\":[\"/a\",\"/b\"],"
         "\"stats\":{\"identical\":7,\"different\":3,\"missing\":1},\"results_inline\":true,\"results\":[" +
         results + "]}";
}

std::string Rows(int from, int to) {
  std::string rows;
  for (int i = from; i < to; ++i) rows += "  r" + std::to_string(i) + "  [different]\n";
  return rows;
}

TEST(CollabEventPrinterTest, EachKindHasItsLine) {
  struct Case {
    std::string message;
    std::string line;  // after "\r[ts] ", before "\n> "
  } cases[] = {
      {R"({"type":"CHAT_MESSAGE","sender":"GUI","ts":"09:15:02","text":"hi there"})", "[GUI] hi there"},
      {R"({"type":"CHAT_MESSAGE","sender":"GUI","ts":"09:15:02","text":"say \"x\"\nnext"})", "[GUI] say \"x\"?next"},
      {R"({"type":"COMPARISON_STARTED","ts":"09:15:02","sources":["/a","/b"],"deep_compare":true,"recursive":true})",
       ">> Comparison started: /a... [deep]"},
      {R"({"type":"COMPARISON_STARTED","ts":"09:15:02","sources":["/a"],"deep_compare":false})",
       ">> Comparison started: /a..."},
      {R"({"type":"COMPARISON_STARTED","ts":"09:15:02","sources":[],"deep_compare": true})",
       ">> Comparison started [deep]"},
      {R"({"type":"FILE_OPENED","ts":"09:15:02","file":"src/a.cpp","diff":"..."})", ">> Opened: src/a.cpp"},
      {R"({"type":"PARTICIPANT_JOINED","ts":"09:15:02","role":"GUI"})", "** GUI connected"},
      {R"({"type":"PARTICIPANT_LEFT","ts":"09:15:02","role":"CLI"})", "** CLI disconnected"},
      {R"({"type":"BROKER_SHUTDOWN","ts":"09:15:02"})", "** Session ended"},
      {R"({"type":"FILTER_CHANGED","filter":"pattern","value":"updated","after": 12})",
       ">> Filter: pattern=updated (12 items)"},
      {R"({"type":"BOOKMARK_CHANGED","action":"add","filename":"b.json","ts":"09:15:02"})", ">> Bookmark add: b.json"},
      {R"({"type":"SESSION_LOADED","name":"nightly","ts":"09:15:02"})", ">> Session loaded: nightly"},
      {R"({"type":"NAVIGATION_CHANGED","filename":"x/y.txt","position":4,"ts":"09:15:02"})",
       ">> Navigate [4]: x/y.txt"},
      {R"({"type":"OPTIONS_CHANGED","ts":"09:15:02","deep_compare":"true","ignore_case":"false"})",
       ">> Options: deep=true ignore-case=false"},
      // A window's answers to the window commands.
      {R"({"type":"ERROR","sender":"GUI","ts":"09:15:02","request":"INVOKE_CMD","reason":"the command stop (6001) is disabled now"})",
       ">> GUI could not do INVOKE_CMD: the command stop (6001) is disabled now"},
      {R"({"type":"STATE","sender":"GUI","ts":"09:15:02","req":"cli_get","sources":["/a","/b"],)"
       R"("options":{"deep_compare":true,"ignore_case":false,"alignment":true,"filter_identical":false},)"
       R"("results_tab":1,"running":false,"counts":{"total":3,"identical":1,"different":1,"minor":0,"missing":1},)"
       R"("selected":"x.txt"})",
       ">> State of GUI: sources /a, /b?; 3 rows: 1 identical, 1 different, 1 missing; deep on, ignore case off, "
       "alignment on, hide identical off; selected: x.txt"},
      {R"({"type":"STATE","sender":"GUI","ts":"09:15:02","sources":["",""],"running":true,"selected":""})",
       ">> State of GUI: sources (none); 0 rows: 0 identical, 0 different, 0 missing (comparing); deep off, ignore case "
       "off, alignment off, hide identical off"},
  };
  for (const Case& c : cases) {
    std::string ts = ExtractCollabString(c.message, "ts");
    EXPECT_EQ(FormatCollabEvent(c.message), "\r[" + ts + "] " + c.line + "\n> ") << c.message;
  }
  // A kind of its own, such as a request for the window instance, shows its start.
  std::string request = R"({"type":"RUN_COMPARISON","sources":["/a","/b"],"padding":")" + std::string(100, 'p') + "\"}";
  EXPECT_EQ(FormatCollabEvent(request), "\r[] [RUN_COMPARISON] " + request.substr(0, 100) + "\n> ");
}

TEST(CollabEventPrinterTest, SessionBookkeepingPrintsNothing) {
  for (const char* type : {"WELCOME", "HISTORY_START", "HISTORY_END", "SESSION_STARTED"})
    EXPECT_EQ(FormatCollabEvent(std::string("{\"type\":\"") + type + "\",\"ts\":\"1\"}"), "") << type;
  EXPECT_EQ(FormatCollabEvent("{\"type\":\"welcome\"}"), "\r[] [welcome] {\"type\":\"welcome\"}\n> ")
      << "kinds are compared exactly";
}

TEST(CollabEventPrinterTest, CompletionShowsAtMostFiftyRows) {
  const std::string done = "\r[10:00:00] >> Done \u2014 3 different, 1 missing, 7 identical\n";
  EXPECT_EQ(FormatCollabEvent(Complete(60)), done + Rows(0, 50) + "  ... (showing first 50)\n> ");
  EXPECT_EQ(FormatCollabEvent(Complete(50)), done + Rows(0, 50) + "  ... (showing first 50)\n> ");
  EXPECT_EQ(FormatCollabEvent(Complete(49)), done + Rows(0, 49) + "> ");
  const std::string cutThenLast = R"({"f":"...","s":"truncated"},{"f":"last"})";
  EXPECT_EQ(FormatCollabEvent(Complete(48, cutThenLast)), done + Rows(0, 48) + "  ... (truncated)\n  last\n> ")
      << "a row without a status shows none";
  EXPECT_EQ(FormatCollabEvent(Complete(49, cutThenLast)),
            done + Rows(0, 49) + "  ... (truncated)\n  last\n  ... (showing first 50)\n> ")
      << "the cut marker is not counted";
  std::string noRows = R"({"type":"COMPARISON_COMPLETE","ts":"10:00:00","stats":{"identical":0,"different":0,"missing":0},"results_inline":false})";
  EXPECT_EQ(FormatCollabEvent(noRows), "\r[10:00:00] >> Done \u2014 0 different, 0 missing, 0 identical\n> ");
}

TEST(CollabEventPrinterTest, ReadersTakeTheFirstMemberAsWritten) {
  EXPECT_EQ(ExtractCollabString(R"({"a":"x\\y\"z\u00e9\/","a":"second"})", "a"), "x\\y\"z\xc3\xa9/");
  EXPECT_EQ(ExtractCollabString(R"({"a": "blank before"})", "a"), "");
  EXPECT_EQ(ExtractCollabString(R"({"a":"open)", "a"), "open");
  EXPECT_EQ(ExtractCollabNumber(R"({"n":   -42,"m":1})", "n"), "-42");
  EXPECT_EQ(ExtractCollabNumber(R"({"n":"7"})", "n"), "");
  EXPECT_EQ(ExtractCollabNumber(R"({"m":1})", "n"), "");
  EXPECT_EQ(FormatCollabEvent(R"({"type":"BROKER_SHUTDOWN"})"), "\r[] ** Session ended\n> ");
}

TEST(CollabEventPrinterTest, NoControlSequenceOfAnotherParticipantReachesTheTerminal) {
  std::string chat = "{\"type\":\"CHAT_MESSAGE\",\"sender\":\"G\x1b[31mUI\",\"ts\":\"1\",\"text\":\"a\x1b]0;title\x07"
                     "b\tc\x7f\xc2\x9b" "2J\xff\"}";
  EXPECT_EQ(FormatCollabEvent(chat), "\r[1] [G?[31mUI] a?]0;title?b\tc??2J\xef\xbf\xbd\n> ");
  std::string row = Complete(0, "{\"f\":\"x\x1b[2Jy\",\"s\":\"d\x08\"}");
  EXPECT_NE(FormatCollabEvent(row).find("  x?[2Jy  [d?]\n"), std::string::npos);
  std::string unknown = "{\"type\":\"X\x1b\",\"raw\":\"\x1b[2J\"}";
  EXPECT_EQ(FormatCollabEvent(unknown), "\r[] [X?] {\"type\":\"X?\",\"raw\":\"?[2J\"}\n> ");
  std::string escaped = R"({"type":"CHAT_MESSAGE","sender":"GUI","text":"\u001b[2J\r\tx"})";
  EXPECT_EQ(FormatCollabEvent(escaped), "\r[] [GUI] ?[2J?\tx\n> ") << "escaped control bytes too";
  EXPECT_EQ(TerminalSafeText("caf\xc3\xa9 \xe2\x80\x94 \xc2\xa0"), "caf\xc3\xa9 \xe2\x80\x94 \xc2\xa0")
      << "printable UTF-8 stays";
}

}  // namespace
}  // namespace Tarnwell
