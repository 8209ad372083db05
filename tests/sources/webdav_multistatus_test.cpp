#include <gtest/gtest.h>

#include <stdexcept>

#include "sources/webdav_provider.h"

namespace Tarnwell {
namespace {

// What Apache's mod_dav answers: the DAV namespace bound to D and to lp1, the collection's
// own response first, a 404 propstat for a property it lacks.
const char* const kApacheAnswer = R"(<?xml version="1.0" encoding="utf-8"?>
<D:multistatus xmlns:D="DAV:" xmlns:ns0="DAV:">
<D:response xmlns:lp1="DAV:" xmlns:lp2="http://apache.org/dav/props/">
<D:href>/dav/</D:href>
<D:propstat><D:prop><lp1:resourcetype><D:collection/></lp1:resourcetype></D:prop>
<D:status>HTTP/1.1 200 OK</D:status></D:propstat>
<D:propstat><D:prop><lp1:getcontentlength/></D:prop><D:status>HTTP/1.1 404 Not Found</D:status></D:propstat>
</D:response>
<D:response xmlns:lp1="DAV:">
<D:href>/dav/a%20b&amp;c.txt</D:href>
<D:propstat><D:prop><lp1:resourcetype/><lp1:getcontentlength>
  1234</lp1:getcontentlength><lp1:getlastmodified>Mon, 01 Jan 2024 00:00:00 GMT</lp1:getlastmodified></D:prop>
<D:status>HTTP/1.1 200 OK</D:status></D:propstat>
</D:response>
<D:response xmlns:lp1="DAV:">
<D:href>/dav/sub/</D:href>
<D:propstat><D:prop><lp1:resourcetype><D:collection/></lp1:resourcetype></D:prop>
<D:status>HTTP/1.1 200 OK</D:status></D:propstat>
</D:response>
</D:multistatus>)";

TEST(WebDavMultistatusTest, ReadsApacheAnswers) {
  std::vector<DavEntry> entries = WebDavProvider::ParseMultistatus(kApacheAnswer);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].href, "/dav/");
  EXPECT_TRUE(entries[0].isCollection);
  EXPECT_EQ(entries[0].size, 0);
  EXPECT_EQ(entries[1].href, "/dav/a%20b&c.txt");
  EXPECT_FALSE(entries[1].isCollection);
  EXPECT_EQ(entries[1].size, 1234);
  EXPECT_EQ(entries[2].href, "/dav/sub/");
  EXPECT_TRUE(entries[2].isCollection);
}

TEST(WebDavMultistatusTest, KnowsTheNamespaceNotThePrefix) {
  const std::string answer =
      "<multistatus xmlns=\"DAV:\"><RESPONSE><href> https://h/x/f.txt\r\n</href><propstat><prop>"
      "<getContentLength>7</getContentLength><ResourceType/></prop></propstat></RESPONSE>"
      "<response><propstat><prop><resourcetype><collection/></resourcetype></prop></propstat></response>"
      "<response><href>/x/g</href><z:propstat xmlns:z=\"DAV:\"><z:prop><z:resourcetype><z:collection/>"
      "</z:resourcetype></z:prop><z:status>HTTP/1.1 200 OK</z:status></z:propstat></response></multistatus>"
      "<!-- trailing comment -->";
  std::vector<DavEntry> entries = WebDavProvider::ParseMultistatus(answer);
  ASSERT_EQ(entries.size(), 2u);  // the response without an href is skipped
  EXPECT_EQ(entries[0].href, "https://h/x/f.txt");
  EXPECT_EQ(entries[0].size, 7);
  EXPECT_FALSE(entries[0].isCollection);
  EXPECT_EQ(entries[1].href, "/x/g");
  EXPECT_TRUE(entries[1].isCollection);

  // D: bound to another namespace is not DAV.
  EXPECT_TRUE(WebDavProvider::ParseMultistatus(
                  "<D:multistatus xmlns:D=\"urn:not-dav\"><D:response><D:href>/x</D:href></D:response>"
                  "</D:multistatus>")
                  .empty());
  // An href inside a property (a lock owner) is not the response's href.
  std::vector<DavEntry> owner = WebDavProvider::ParseMultistatus(
      "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:propstat><D:prop><D:lockdiscovery><D:owner>"
      "<D:href>mailto:a</D:href></D:owner></D:lockdiscovery></D:prop></D:propstat><D:href>/real</D:href>"
      "</D:response></D:multistatus>");
  ASSERT_EQ(owner.size(), 1u);
  EXPECT_EQ(owner[0].href, "/real");
}

TEST(WebDavMultistatusTest, OddLengthsGiveZeroAndBrokenXmlThrows) {
  for (const char* length : {"-5", "12abc", "", "99999999999999999999999"}) {
    std::string answer = std::string("<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/f</D:href><D:propstat>"
                                     "<D:prop><D:getcontentlength>") +
                         length + "</D:getcontentlength></D:prop></D:propstat></D:response></D:multistatus>";
    std::vector<DavEntry> entries = WebDavProvider::ParseMultistatus(answer);
    ASSERT_EQ(entries.size(), 1u) << length;
    EXPECT_EQ(entries[0].size, 0) << length;
  }
  EXPECT_THROW(WebDavProvider::ParseMultistatus("<D:multistatus xmlns:D=\"DAV:\"><D:response>"), std::runtime_error);
  EXPECT_TRUE(WebDavProvider::ParseMultistatus("").empty());
}

}  // namespace
}  // namespace Tarnwell
