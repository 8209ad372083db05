#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/hex.h"
#include "platform/hmac_sha256.h"
#include "sources/s3_file_provider.h"

namespace Tarnwell {
namespace {

using std::chrono::system_clock;

system_clock::time_point UtcTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) + seconds(second);
}

const system_clock::time_point kExampleTime = UtcTime(2013, 5, 24, 0, 0, 0);

SigV4Headers SignExample(const std::string& query = "max-keys=2&prefix=J",
                         system_clock::time_point when = kExampleTime, const std::string& region = "us-east-1",
                         const std::string& secret = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY") {
  return S3FileProvider::SignRequest("GET", "examplebucket.s3.amazonaws.com", "/", query, region,
                                     "AKIAIOSFODNN7EXAMPLE", secret, when);
}

std::string SignatureOf(const SigV4Headers& headers) {
  return headers.authorization.substr(headers.authorization.find("Signature=") + 10);
}

TEST(S3SigningTest, ReproducesTheAwsListObjectsExample) {
  SigV4Headers headers = SignExample();
  EXPECT_EQ(headers.authorization,
            "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
            "SignedHeaders=host;x-amz-content-sha256;x-amz-date,"
            "Signature=34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7");
  EXPECT_EQ(headers.amzDate, "20130524T000000Z");
  EXPECT_EQ(headers.contentSha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(headers.host, "examplebucket.s3.amazonaws.com");
  EXPECT_EQ(std::count(headers.authorization.begin(), headers.authorization.end(), ' '), 1);
}

TEST(S3SigningTest, EveryInputChangesTheSignature) {
  const std::string reference = SignatureOf(SignExample());
  EXPECT_EQ(SignatureOf(SignExample()), reference);
  const std::string changed[] = {
      SignatureOf(SignExample("max-keys=3&prefix=J")),
      SignatureOf(SignExample("max-keys=2&prefix=J", kExampleTime + std::chrono::seconds(1))),
      SignatureOf(SignExample("max-keys=2&prefix=J", kExampleTime + std::chrono::hours(24))),
      SignatureOf(SignExample("max-keys=2&prefix=J", kExampleTime, "eu-west-1")),
      SignatureOf(SignExample("max-keys=2&prefix=J", kExampleTime, "us-east-1", "another secret")),
      SignatureOf(S3FileProvider::SignRequest("GET", "otherbucket.s3.amazonaws.com", "/", "max-keys=2&prefix=J",
                                              "us-east-1", "AKIAIOSFODNN7EXAMPLE",
                                              "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", kExampleTime)),
      SignatureOf(S3FileProvider::SignRequest("GET", "examplebucket.s3.amazonaws.com", "/photos", "max-keys=2&prefix=J",
                                              "us-east-1", "AKIAIOSFODNN7EXAMPLE",
                                              "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", kExampleTime)),
  };
  for (const std::string& signature : changed) {
    EXPECT_EQ(signature.size(), 64u);
    EXPECT_NE(signature, reference);
  }
}

TEST(S3SigningTest, DateStampAndRequestTimeComeFromOneReading) {
  SigV4Headers headers = SignExample("", UtcTime(2024, 2, 29, 23, 59, 59) + std::chrono::milliseconds(999));
  EXPECT_EQ(headers.amzDate, "20240229T235959Z");
  EXPECT_NE(headers.authorization.find("Credential=AKIAIOSFODNN7EXAMPLE/20240229/"), std::string::npos);
}

TEST(S3SigningTest, Encoders) {
  EXPECT_EQ(UriEncode("a b/c~d"), "a%20b%2Fc~d");
  EXPECT_EQ(UriEncode("x+y=z"), "x%2By%3Dz");
  EXPECT_EQ(UriEncode("\xC3\xA9"), "%C3%A9");
  EXPECT_EQ(UriEncode(""), "");
  EXPECT_EQ(UriEncode("AZaz09-._~&?#%"), "AZaz09-._~%26%3F%23%25");
  EXPECT_EQ(PercentEncodePath("docs/a b+c&d (1).txt"), "docs/a%20b%2Bc%26d%20%281%29.txt");
  EXPECT_EQ(PercentEncodePath("a//b/"), "a//b/");

  const uint8_t bytes[] = {0, 10, 255};
  EXPECT_EQ(HexEncode(bytes, 3), "000aff");
  EXPECT_EQ(HexEncode(bytes, 0), "");

  // RFC 4231, test case 2.
  std::vector<uint8_t> mac = HmacSha256({'J', 'e', 'f', 'e'}, "what do ya want for nothing?");
  EXPECT_EQ(HexEncode(mac.data(), mac.size()), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

}  // namespace
}  // namespace Tarnwell
