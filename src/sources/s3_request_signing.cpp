/*
 * Signs bodyless S3 requests with AWS Signature Version 4 and sends them. SignRequest builds the
 * canonical request from method, path, query and the three signed headers, hashes it into the
 * string to sign, and signs that with a key derived from the secret through date, region, service
 * and terminator. SignedClient sets the same values as headers, and SignedGet joins both for one
 * GET.
 */
#include <ctime>

#include "platform/hex.h"
#include "platform/hmac_sha256.h"
#include "platform/sha256.h"
#include "sources/s3_file_provider.h"

namespace Tarnwell {
namespace {

constexpr const char* kAlgorithm = "AWS4-HMAC-SHA256";
constexpr const char* kService = "s3";
constexpr const char* kScopeTerminator = "aws4_request";
constexpr const char* kSignedHeaders = "host;x-amz-content-sha256;x-amz-date";

std::string FormatUtc(std::time_t seconds, const char* format) {
  std::tm utc{};
  // gmtime_r fills the caller's own struct, so several threads can sign at once.
  gmtime_r(&seconds, &utc);
  char text[32];
  // Both formats need 16 characters at most; strftime would return 0, and so an empty text, only
  // if the result did not fit in 32.
  size_t length = std::strftime(text, sizeof text, format, &utc);
  return std::string(text, length);
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

SigV4Headers S3FileProvider::SignRequest(const std::string& method, const std::string& host,
                                         const std::string& canonicalUri, const std::string& canonicalQuery,
                                         const std::string& region, const std::string& accessKeyId,
                                         const std::string& secretAccessKey,
                                         std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const std::string dateStamp = FormatUtc(seconds, "%Y%m%d");
  const std::string requestTime = FormatUtc(seconds, "%Y%m%dT%H%M%SZ");
  // No request signed here has a body, so the payload hash is always that of the empty text.
  const std::string payloadHash = Sha256Hex("");

  const std::string canonicalHeaders =
      "host:" + host + "\n" + "x-amz-content-sha256:" + payloadHash + "\n" + "x-amz-date:" + requestTime + "\n";
  // The blank line after the headers comes from canonicalHeaders ending in "\n" plus the
  // separator; the server rebuilds this text from the request, so any byte of difference fails the
  // signature.
  const std::string canonicalRequest = method + "\n" + canonicalUri + "\n" + canonicalQuery + "\n" +
                                       canonicalHeaders + "\n" + kSignedHeaders + "\n" + payloadHash;
  const std::string scope = dateStamp + "/" + region + "/" + kService + "/" + kScopeTerminator;
  const std::string stringToSign =
      std::string(kAlgorithm) + "\n" + requestTime + "\n" + scope + "\n" + Sha256Hex(canonicalRequest);

  std::vector<uint8_t> key = Bytes("AWS4" + secretAccessKey);
  // Order matters: each HMAC is keyed with the previous result, starting from "AWS4" + secret,
  // over date, region, service and terminator in turn.
  for (const std::string& part : {dateStamp, region, std::string(kService), std::string(kScopeTerminator)})
    key = HmacSha256(key, part);
  std::vector<uint8_t> signature = HmacSha256(key, stringToSign);

  SigV4Headers headers;
  headers.authorization = std::string(kAlgorithm) + " Credential=" + accessKeyId + "/" + scope +
                          ",SignedHeaders=" + kSignedHeaders +
                          ",Signature=" + HexEncode(signature.data(), signature.size());
  headers.amzDate = requestTime;
  headers.contentSha256 = payloadHash;
  headers.host = host;
  return headers;
}

HttpClient S3FileProvider::SignedClient(const SigV4Headers& headers) {
  HttpClient client;
  // The four values that were signed; a Host other than the signed host would fail the signature.
  client.SetHeader("Host", headers.host);
  client.SetHeader("x-amz-date", headers.amzDate);
  client.SetHeader("x-amz-content-sha256", headers.contentSha256);
  client.SetHeader("Authorization", headers.authorization);
  return client;
}

HttpResponse S3FileProvider::SignedGet(const std::string& host, const std::string& canonicalUri,
                                       const std::string& query, const std::string& region,
                                       const std::string& accessKeyId, const std::string& secretAccessKey) {
  SigV4Headers headers = SignRequest("GET", host, canonicalUri, query, region, accessKeyId, secretAccessKey);
  // The query is signed and sent as one string, so what the server sees equals what was signed.
  return SignedClient(headers).Get("https://" + host + canonicalUri + (query.empty() ? "" : "?" + query));
}

}  // namespace Tarnwell
